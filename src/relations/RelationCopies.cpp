#include "RelationCopies.h"

#include "Dialogs.h"
#include "MenuScreenName.h"
#include "Navigator.h"
#include "RelationSheetWriter.h"
#include "RelationWizard.h"
#include "ScreenContext.h"
#include "SheetSaver.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

bool askForCopy(Dialogs &dialogs, int number) {
    return dialogs.askYesNo(u"Vols crear una "_s + QString::number(number) +
                                u"a fitxa amb les mateixes dades però amb un ordre diferent?"_s,
                            u"REPETIR"_s);
}

// A copy goes beside the first sheet, so the media it names are found when it is played; the
// working folder is left out of the names, as before.
QString copiesFolder(const QString &firstSheet) {
    const QString folder = QFileInfo(firstSheet).absolutePath();
    return folder == QDir::currentPath() ? QString() : folder;
}

} // namespace

void offerRelationCopies(ScreenContext &context) {
    // The sheet already written is the first.
    int number = 2;
    const QString folder = copiesFolder(context.data.NomFitxer);
    while (askForCopy(context.dialogs, number)) {
        const std::optional<QString> name = context.dialogs.askText(
            u"Quin nom vols donar al fitxer de la nova fitxa?"_s, u"DEMANAR NOM"_s,
            u"Relacio"_s + QString::number(number) + u".htm"_s);
        // Cancel and a cleared name alike write nothing; the offer comes back.
        if (!name || name->isEmpty())
            continue;
        const auto written = saveSheet(
            context, *name,
            [&context](const QString &fileName) {
                return writeRelationSheet(context.data, fileName, context.random);
            },
            folder);
        // A copy the user gave up on keeps its number for the next offer.
        if (written)
            ++number;
    }
    // The sheet is saved: its road ends with nothing left to lose.
    context.sheetChanged = false;
    context.navigator.unload(screens::EntrarDadesRelacions);
    context.navigator.show(screens::MenuPrincipal);
}

} // namespace fitxes
