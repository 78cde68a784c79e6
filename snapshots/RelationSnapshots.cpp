/*
 * Appends snapshots of the two relation screens: the one where kinds are chosen, untouched and
 * filled in, and the one where a pair is entered, in three combinations of kinds and positions.
 * For the pair screen the stage's record stands in for the choices of the earlier screen, so no
 * snapshot has to walk through both. Each function works on the stage it is given and shares
 * nothing with the others.
 */
#include "ProgramScreenNames.h"
#include "SnapshotStage.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

using namespace Qt::Literals::StringLiterals;

namespace fitxes::snapshots {

namespace {

// The pair screen as the kind screen leaves it for pair `pair` of `pairs`.
void showPair(SnapshotStage &stage, int pair, int pairs, ContentKind left, ContentKind right) {
    // The record is filled before the screen is shown, so the values are in place when it starts.
    // Pairs count from 1: the callers pass 1 of 3, 3 of 3 and 2 of 4.
    stage.data.NumBotons = pairs;
    stage.data.ElementActual = static_cast<qint16>(pair);
    stage.data.ContingutEsquerra = left;
    stage.data.ContingutDreta = right;
    stage.show(screens::EntrarDadesRelacions);
}

} // namespace

void addRelationSnapshots(SnapshotList &list) {
    list.append({screens::ElegirTipusRelacions,
                 [](SnapshotStage &stage) { stage.show(screens::ElegirTipusRelacions); }});
    list.append({screens::ElegirTipusRelacions + u"_chosen"_s, [](SnapshotStage &stage) {
                     stage.show(screens::ElegirTipusRelacions);
                     stage.control<QRadioButton>(u"Imatge1"_s)->setChecked(true);
                     stage.control<QRadioButton>(u"So2"_s)->setChecked(true);
                     // Indexes start at 0, so this picks the third entry.
                     stage.control<QComboBox>(u"NBotons"_s)->setCurrentIndex(2);
                 }});
    list.append({screens::EntrarDadesRelacions + u"_text"_s, [](SnapshotStage &stage) {
                     showPair(stage, 1, 3, ContentKind::Texte, ContentKind::Texte);
                     stage.control<QLineEdit>(u"texteesquerra"_s)->setText(u"França"_s);
                     stage.control<QLineEdit>(u"textedreta"_s)->setText(u"París"_s);
                 }});
    list.append(
        {screens::EntrarDadesRelacions + u"_files_last"_s, [](SnapshotStage &stage) {
             showPair(stage, 3, 3, ContentKind::Imatge, ContentKind::So);
             // Both paths are only text put in the fields; no file is created for them here.
             stage.control<QLineEdit>(u"texteesquerra"_s)
                 ->setText(u"/home/mestra/fotos/gat negre.jpg"_s);
             stage.control<QLineEdit>(u"textedreta"_s)->setText(u"/home/mestra/sons/miol.au"_s);
         }});
    list.append({screens::EntrarDadesRelacions + u"_text_sound"_s, [](SnapshotStage &stage) {
                     // A middle pair with mixed kinds, its fields left as the screen sets them.
                     showPair(stage, 2, 4, ContentKind::Texte, ContentKind::So);
                 }});
}

} // namespace fitxes::snapshots
