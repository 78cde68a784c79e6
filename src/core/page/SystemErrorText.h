#pragma once

#include <QString>

namespace fitxes {

// A system error as the user reads it: our own Catalan for the errors a save can meet, since
// Qt's Catalan translation covers only some; the system's own text for the rest.
QString systemErrorText(int code);

// Why a path of this file type (st_mode) is no file to read or replace: a folder, a device, a
// FIFO or a socket, in the same words for opening and for saving.
QString notARegularFileText(unsigned int mode);

// Why a file of /proc or /sys is not read: it is the system's, not the user's.
QString systemFileText();

} // namespace fitxes
