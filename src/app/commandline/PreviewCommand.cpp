#include "PreviewCommand.h"

#include "Console.h"
#include "PlayerLocation.h"
#include "ShareCommand.h"
#include "SheetPreview.h"
#include "WebBrowser.h"

#include <QFileInfo>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

// The folder is new and private, so a file of it that exists is the page written into it.
bool holdsPage(const QTemporaryDir &folder, const QString &named) {
    const QFileInfo file(named);
    return !named.isEmpty() && file.exists() &&
           QFileInfo(file.absolutePath()).canonicalFilePath() ==
               QFileInfo(folder.path()).canonicalFilePath();
}

} // namespace

int runPreview(const QString &sheet, const QString &programFolder, WebBrowser &browser) {
    const Result<QString> player = findPlayer(programFolder);
    if (!player) {
        printError(player.error().reason);
        return 1;
    }
    const Result<std::unique_ptr<QTemporaryDir>> made = makePrivateFolder();
    if (!made) {
        printError(made.error().reason);
        return 1;
    }
    QTemporaryDir &folder = **made;
    const ShareOutcome outcome = previewSheet(sheet, *player, folder.path(), browser.opener());
    if (!printOutcome(outcome)) {
        // A page written stays for the user to open by hand: the reason names it.
        folder.setAutoRemove(!holdsPage(folder, outcome.written.error().fileName));
        return 1;
    }
    folder.setAutoRemove(false);
    // Where it stays, for a script or a user to remove.
    printOut(*outcome.written);
    return 0;
}

} // namespace fitxes
