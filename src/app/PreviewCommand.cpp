#include "PreviewCommand.h"

#include "PlayerLocation.h"
#include "SheetPreview.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

void printError(const QString &text) {
    std::fputs((text + u'\n').toLocal8Bit().constData(), stderr);
}

} // namespace

int runPreview(const QString &sheet, const QString &programFolder, WebBrowser &browser) {
    const Result<QString> player = findPlayer(programFolder);
    if (!player) {
        printError(player.error().reason);
        return 1;
    }
    QString error;
    const std::unique_ptr<QTemporaryDir> folder = makePrivateFolder(error);
    if (!folder) {
        printError(error);
        return 1;
    }
    const ShareOutcome outcome = previewSheet(sheet, *player, folder->path(), browser);
    for (const QString &warning : outcome.warnings)
        printError(u"Avís: "_s + warning);
    if (!outcome.ok) {
        printError(outcome.error);
        // A page written stays for the user to open by hand: the reason names it.
        folder->setAutoRemove(outcome.path.isEmpty() || !QFileInfo::exists(outcome.path));
        return 1;
    }
    folder->setAutoRemove(false);
    // Where it stays, for a script or a user to remove.
    std::fputs((outcome.path + u'\n').toLocal8Bit().constData(), stdout);
    return 0;
}

} // namespace fitxes
