#pragma once

#include "SheetWriteError.h"

#include <QString>
#include <functional>
#include <optional>

namespace fitxes {

class Dialogs;

using SheetWriter = std::function<WriteResult(const QString &fileName)>;

struct SaveOptions final {
    // The file of the sheet opened for editing: saving it back under that name asks nothing.
    QString editedFile;
    // Where a relative name is taken from; the working folder when empty.
    QString folder;
};

// The path a name stands for: a relative one from the folder given, or the working folder.
QString sheetPath(const QString &name, const QString &folder = QString());

// Runs a writer for a wizard. A file that exists is replaced only once the user says so; No, a
// failure too, asks for another name, which is tried in its place. Gives the name written, or
// nothing when the user gave up.
std::optional<QString> saveSheet(Dialogs &dialogs, const QString &fileName,
                                 const SheetWriter &write, const SaveOptions &options = {});

} // namespace fitxes
