#pragma once

#include "SheetShare.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QTemporaryDir;

namespace fitxes {

class WebBrowser;

// A new temporary folder that only this user may enter, or the reason in Catalan when none can
// be made.
Result<std::unique_ptr<QTemporaryDir>> makePrivateFolder();

// Shows an export's warnings and returns once the user has read them.
using WarningsShown = std::function<void(const QStringList &)>;

// The sheet's one-file page written into folder, then opened in the browser. A browser that
// cannot be started is a failure too, whose fileName is the page written. Given showWarnings,
// the warnings go there before the browser opens, which would hide them, and not in the outcome.
ShareOutcome previewSheet(const QString &sheet, const QString &playerFolder, const QString &folder,
                          WebBrowser &browser, const WarningsShown &showWarnings = {});

} // namespace fitxes
