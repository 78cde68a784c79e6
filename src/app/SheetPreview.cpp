/*
 * Prepares a private folder and shows a sheet from it in the browser. The caller owns the folder
 * and must keep it while the page is needed, since QTemporaryDir by default deletes its contents
 * when destroyed.
 */
#include "SheetPreview.h"

#include "WebBrowser.h"

#include <QFile>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

Result<std::unique_ptr<QTemporaryDir>> makePrivateFolder() {
    auto folder = std::make_unique<QTemporaryDir>();
    // Only this user reads what the sheets hold, whatever the umask.
    if (!folder->isValid() ||
        !QFile::setPermissions(folder->path(),
                               QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        return Failure{u"No s'ha pogut crear una carpeta temporal per provar la fitxa: "_s +
                           folder->errorString(),
                       FailureKind::File, folder->path()};
    }
    return folder;
}

ShareOutcome previewSheet(const QString &sheet, const QString &playerFolder, const QString &folder,
                          WebBrowser &browser, const WarningsShown &showWarnings) {
    ShareOutcome outcome = writePreviewPage(sheet, playerFolder, folder);
    if (!outcome.written)
        return outcome;
    // Warnings already shown are cleared so the caller does not repeat them; without a callback
    // they stay in the outcome.
    if (showWarnings && !outcome.warnings.isEmpty()) {
        showWarnings(outcome.warnings);
        outcome.warnings.clear();
    }
    // Copied first, because a browser failure overwrites written, which holds the path.
    const QString page = *outcome.written;
    if (const std::optional<QString> failure = browser.openPage(page))
        outcome.written = Failure{*failure, FailureKind::File, page};
    return outcome;
}

} // namespace fitxes
