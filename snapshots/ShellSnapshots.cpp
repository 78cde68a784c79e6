/*
 * Appends the snapshots of the title, main menu and sharing screens, and of three general data
 * screens, each of these both untouched and filled in. State that a screen depends on, such as the
 * saved sheet's path or the chosen sheet, is put on the stage before the screen is shown; text
 * typed into fields comes after, because the controls are found in the shown screen.
 */
#include "ProgramScreenNames.h"
#include "SheetSharing.h"
#include "SnapshotStage.h"
#include "TestSheetWriter.h"

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace fitxes::snapshots {

void addShellSnapshots(SnapshotList &list) {
    list.append({u"TITOL"_s, [](SnapshotStage &stage) { stage.show(screens::Titol); }});
    list.append(
        {u"MENU_PRINCIPAL"_s, [](SnapshotStage &stage) { stage.show(screens::MenuPrincipal); }});
    list.append({u"MENU_PRINCIPAL_saved"_s, [](SnapshotStage &stage) {
                     stage.context.savedSheet =
                         u"/home/mestra/Documents/fitxes/Els animals de la granja.html"_s;
                     stage.show(screens::MenuPrincipal);
                 }});
    list.append({u"COMPARTIR_FITXA"_s, [](SnapshotStage &stage) {
                     // A one-question test whose sounds are not beside it.
                     const QTemporaryDir folder;
                     // The folder and the sheet in it are deleted when this function returns, so
                     // choosing the sheet and showing the screen both happen inside it.
                     SheetData sheet;
                     sheet.TitolFitxa = u"Els animals de la granja"_s;
                     // One sound has a relative path with a backslash, the other an absolute path
                     // with slashes, so both forms are present.
                     sheet.SoCorrecte = u"sons\\be.au"_s;
                     sheet.SoIncorrecte = u"/home/mestra/sons/malament.wav"_s;
                     sheet.NumPreguntes = 1;
                     sheet.NumRespostes = 3;
                     // Questions are indexed from 1, so the single question fills entry 1 of every
                     // array, and its right answer "A" is "La vaca".
                     sheet.FormatPreguntes[1] = ContentKind::Texte;
                     sheet.FormatRespostes[1] = ContentKind::Texte;
                     sheet.ContingutPreguntes[1] = u"Quin animal fa «mu»?"_s;
                     sheet.ContingutRespostesA[1] = u"La vaca"_s;
                     sheet.ContingutRespostesB[1] = u"El gat"_s;
                     sheet.ContingutRespostesC[1] = u"El gos"_s;
                     sheet.RespostaBona[1] = u"A"_s;
                     const QString path = QDir(folder.path()).filePath(u"Granja.html"_s);
                     if (!writeTestSheet(sheet, path))
                         stage.sharing.choose(path);
                     stage.show(screens::CompartirFitxa);
                 }});
    for (const QString &name : {screens::EntrarGeneralRelacions, screens::EntrarGeneralTest,
                                screens::EntrarGeneralText}) {
        // The name is captured by value: the function runs after the loop, when the list that the
        // reference points into is gone. Three names with two entries each add six snapshots.
        list.append({name, [name](SnapshotStage &stage) { stage.show(name); }});
        list.append(
            {name + u"_filled"_s, [name](SnapshotStage &stage) {
                 stage.show(name);
                 stage.control<QLineEdit>(u"Text2"_s)->setText(u"Els animals de la granja"_s);
                 stage.control<QLineEdit>(u"Text5"_s)->setText(u"/home/mestra/sons/fi.au"_s);
             }});
    }
}

} // namespace fitxes::snapshots
