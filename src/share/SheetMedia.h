#pragma once

#include "MediaTypes.h"
#include "RegularFile.h"
#include "SheetReader.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace fitxes {

// Every image and sound the sheet names, as written in it, once each, in page order; blank
// names are none.
QStringList mediaNamedBy(const OpenedSheet &sheet);

// Where a medium named by a sheet in sheetFolder is on this machine, found as the player finds
// it next to the sheet: a relative path ("\" or "/") against the sheet's folder; an absolute
// Windows or UNC path by its base name next to the sheet; an absolute Unix path at that path
// when it is there, else by its base name next to the sheet. A name that differs only in case
// is taken, as on the teacher's Windows machine. Nothing when there is no such file.
std::optional<QString> locateMedium(const QString &written, const QString &sheetFolder);

// Where beside a sheet a medium it names is to be put so that locateMedium, and the player,
// find it there: a relative path as it is, "/" between names; an absolute path by its base
// name. Nothing for a name that would climb out of the sheet's folder, or that is no image or
// sound: nothing is written outside the folder, nor a file of another kind.
std::optional<QString> placeBesideSheet(const QString &written);

// A medium as a page may take it, looked at before a byte of it goes anywhere.
struct CheckedMedium final {
    enum class Verdict {
        // An image or a sound, opened, its first bytes read.
        Shareable,
        // Nothing of that name next to the sheet.
        Missing,
        // There, but never put in a page: no image or sound of the player's, or no user file.
        Refused,
    };
    Verdict verdict = Verdict::Missing;
    // The file found, its links resolved; empty when missing.
    QString found;
    // Found outside the sheet's folder and the folders below it.
    bool outside = false;
    // For a refused medium, the warning, naming it.
    QString refusal;
    // For a shareable one: the file, read up to head, and its first bytes.
    std::optional<RegularFile> file;
    QByteArray head;
};

// Finds the medium and looks at it: a regular file after its links are resolved, outside
// /proc, /dev and /sys, whose first bytes are those of an image or sound of the kind its name
// says. No other file goes into a page: a sheet from elsewhere must not carry the teacher's
// own files off.
CheckedMedium checkMedium(const QString &written, const QString &sheetFolder);

// A name as a warning shows it: on one line, whole, a NUL or another control character as an
// escape ("\0", "\x1B") rather than a cut.
QString shownName(const QString &written);

} // namespace fitxes
