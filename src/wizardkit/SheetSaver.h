#pragma once

#include "SheetWriteError.h"

#include <QString>
#include <functional>
#include <optional>

namespace fitxes {

class Dialogs;
struct ScreenContext;

using SheetWriter = std::function<WriteResult(const QString &fileName)>;

// Runs a writer for a wizard. On failure the user is told why and asked for another name,
// which is tried in its place. Gives the name written, or nothing when the user gave up.
std::optional<QString> saveSheet(Dialogs &dialogs, const QString &fileName,
                                 const SheetWriter &write);
// The same for a screen, through its dialogs; the full path of a sheet written is kept in the
// context, for the menu to offer it.
std::optional<QString> saveSheet(ScreenContext &context, const QString &fileName,
                                 const SheetWriter &write);

} // namespace fitxes
