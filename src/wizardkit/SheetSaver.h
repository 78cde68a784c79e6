#pragma once

#include "SheetWriteError.h"

#include <QString>
#include <functional>
#include <optional>

namespace fitxes {

class Dialogs;

using SheetWriter = std::function<WriteResult(const QString &fileName)>;

// Runs a writer for a wizard. On failure the user is told why and asked for another name,
// which is tried in its place. Gives the name written, or nothing when the user gave up.
std::optional<QString> saveSheet(Dialogs &dialogs, const QString &fileName,
                                 const SheetWriter &write);

} // namespace fitxes
