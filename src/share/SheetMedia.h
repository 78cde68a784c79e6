#pragma once

#include "SheetReader.h"

#include <QString>
#include <QStringList>

namespace fitxes {

// Every image and sound the sheet names, as written in it, once each, in page order; blank
// names are none.
QStringList mediaNamedBy(const OpenedSheet &sheet);

// Whether written names a kind of file the player shows or plays, by its extension. No other
// file goes into a page: a sheet from elsewhere must not carry the teacher's own files off.
bool isShareableMedium(const QString &written);

// Where a medium named by a sheet in sheetFolder is on this machine, found as the player finds
// it next to the sheet: a relative path ("\" or "/") against the sheet's folder; an absolute
// Windows or UNC path by its base name next to the sheet; an absolute Unix path at that path
// when it is there, else by its base name next to the sheet. A name that differs only in case
// is taken, as on the teacher's Windows machine. Empty when there is no such file.
QString locateMedium(const QString &written, const QString &sheetFolder);

// Where beside a sheet a medium it names is to be put so that locateMedium, and the player,
// find it there: a relative path as it is, "/" between names; an absolute path by its base
// name. Empty for a name that would climb out of the sheet's folder, or that is no image or
// sound: nothing is written outside the folder, nor a file of another kind.
QString placeBesideSheet(const QString &written);

} // namespace fitxes
