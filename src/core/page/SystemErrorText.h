#pragma once

#include <QString>

namespace fitxes {

// A system error as the user reads it: our own Catalan for the errors a save can meet, since
// Qt's Catalan translation covers only some; the system's own text for the rest.
QString systemErrorText(int code);

} // namespace fitxes
