/*
 * Makes a folder closed to other users, and writes a sheet's page into a given folder and has it
 * opened. previewSheet removes nothing; the QTemporaryDir deletes its folder when destroyed, so
 * its owner must keep it while the browser needs the page.
 */
#include "SheetPreview.h"

#include "RegularFile.h"
#include "SystemErrorText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

Result<std::unique_ptr<QTemporaryDir>> makePrivateFolder() {
    // Cleared so that an older error is not given as the reason; if it stays 0, the message gives
    // none.
    errno = 0;
    auto folder = std::make_unique<QTemporaryDir>();
    // Only this user reads what the sheets hold, whatever the umask.
    const bool made = folder->isValid() &&
                      QFile::setPermissions(folder->path(),
                                            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Saved at once, as the calls that build the message may change errno.
    if (!made) {
        // The system's own reason, in our words: Qt's would come in English.
        const int code = errno;
        const QString place = shownPath(QDir::tempPath());
        return Failure{
            u"No s'ha pogut crear una carpeta temporal per provar la fitxa a «%1»%2."_s.arg(
                place, code != 0 ? u": "_s + systemErrorText(code) : QString()),
            FailureKind::File, QDir::tempPath()};
    }
    return folder;
}

ShareOutcome previewSheet(const QString &sheet, const QString &playerFolder, const QString &folder,
                          const PageOpener &open, const WarningsShown &showWarnings) {
    ShareOutcome outcome = writePreviewPage(sheet, playerFolder, folder);
    if (!outcome.written)
        return outcome;
    if (showWarnings && !outcome.warnings.isEmpty()) {
        showWarnings(outcome.warnings);
        outcome.warnings.clear();
    }
    // Copied, because a failure below replaces the path held in outcome.written.
    const QString page = *outcome.written;
    if (const Result<void> opened = open(page); !opened)
        outcome.written = Failure{opened.error().reason, FailureKind::File, page};
    return outcome;
}

} // namespace fitxes
