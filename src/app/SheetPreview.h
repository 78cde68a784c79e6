#pragma once

#include "SheetShare.h"

#include <QString>
#include <memory>

class QTemporaryDir;

namespace fitxes {

class WebBrowser;

// A new temporary folder that only this user may enter; nothing and the reason in Catalan
// when none can be made.
std::unique_ptr<QTemporaryDir> makePrivateFolder(QString &error);

// The sheet's one-file page written into folder, then opened in the browser. On failure error
// says why; a browser that cannot be started is a failure too, naming the page written.
ShareOutcome previewSheet(const QString &sheet, const QString &playerFolder, const QString &folder,
                          WebBrowser &browser);

} // namespace fitxes
