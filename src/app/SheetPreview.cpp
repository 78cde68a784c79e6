#include "SheetPreview.h"

#include "WebBrowser.h"

#include <QFile>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

std::unique_ptr<QTemporaryDir> makePrivateFolder(QString &error) {
    auto folder = std::make_unique<QTemporaryDir>();
    // Only this user reads what the sheets hold, whatever the umask.
    if (!folder->isValid() ||
        !QFile::setPermissions(folder->path(),
                               QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        error = u"No s'ha pogut crear una carpeta temporal per provar la fitxa: "_s +
                folder->errorString();
        return nullptr;
    }
    return folder;
}

ShareOutcome previewSheet(const QString &sheet, const QString &playerFolder, const QString &folder,
                          WebBrowser &browser) {
    ShareOutcome outcome = writePreviewPage(sheet, playerFolder, folder);
    if (!outcome.ok)
        return outcome;
    if (const std::optional<QString> failure = browser.openPage(outcome.path)) {
        outcome.ok = false;
        outcome.error = *failure;
    }
    return outcome;
}

} // namespace fitxes
