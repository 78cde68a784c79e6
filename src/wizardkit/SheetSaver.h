#pragma once

#include "Result.h"

#include <QString>
#include <functional>
#include <optional>

namespace fitxes {

class Dialogs;
struct ScreenContext;

using SheetWriter = std::function<Result<void>(const QString &fileName)>;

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
// The same for a screen, through its dialogs: the file of the sheet opened for editing is
// saved back without a question. A relative name is taken from folder, if one is given. The
// full path of a sheet written is kept in the context, for the menu to offer it. The media that
// came with a sheet out of a one-file page are put beside it then.
std::optional<QString> saveSheet(ScreenContext &context, const QString &fileName,
                                 const SheetWriter &write, const QString &folder = QString());

} // namespace fitxes
