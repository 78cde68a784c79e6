#pragma once

#include "SheetShare.h"

#include <QString>
#include <memory>

class QTemporaryDir;

namespace fitxes {

class WebBrowser;

// A new temporary folder that only this user may enter, or the reason in Catalan when none can
// be made.
Result<std::unique_ptr<QTemporaryDir>> makePrivateFolder();

// The sheet's one-file page written into folder, then opened in the browser. A browser that
// cannot be started is a failure too, whose fileName is the page written.
ShareOutcome previewSheet(const QString &sheet, const QString &playerFolder, const QString &folder,
                          WebBrowser &browser);

} // namespace fitxes
