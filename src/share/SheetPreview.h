#pragma once

#include "SheetShare.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QTemporaryDir;

namespace fitxes {

// A new temporary folder that only this user may enter, or the reason in Catalan when none can
// be made.
Result<std::unique_ptr<QTemporaryDir>> makePrivateFolder();

// Shows an export's warnings and returns once the user has read them.
using WarningsShown = std::function<void(const QStringList &)>;

// Opens a page written in the browser, or says why it cannot, in Catalan.
using PageOpener = std::function<Result<void>(const QString &page)>;

// The sheet's one-file page written into folder, then opened by open. A page that cannot be
// opened is a failure too, whose fileName is the page written. Given showWarnings, the warnings
// go there before the browser opens, which would hide them, and not in the outcome.
ShareOutcome previewSheet(const QString &sheet, const QString &playerFolder, const QString &folder,
                          const PageOpener &open, const WarningsShown &showWarnings = {});

} // namespace fitxes
