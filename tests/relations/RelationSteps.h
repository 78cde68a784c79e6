/*
 * Drives the screens of a relation sheet through the harness as a user would, with clicks, typed
 * text and a picked count. enterGeneralData ends on the kind screen, chooseKinds starts there and
 * ends on the pair screen, and enterPair then serves one pair per call. Called in another order, a
 * step would look for its controls on the wrong screen.
 */
#pragma once

// Steps of the relation road shared by the relation tests.

#include "ProgramScreenNames.h"
#include "ScreenHarness.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace fitxes::testing {

// With 2 the question begins "Vols crear una 2a fitxa": the "a" of the ordinal opens the second
// literal.
inline QString copyQuestion(int number) {
    return QStringLiteral("Vols crear una ") + QString::number(number) +
           QStringLiteral("a fitxa amb les mateixes dades però amb un ordre diferent?");
}

// Menu "1", then the general data: title, the right-answer and end sounds, the file name.
inline void enterGeneralData(ScreenHarness &harness, const QString &fileName) {
    FITXES_STEP(harness.show(screens::MenuPrincipal));
    FITXES_STEP(harness.click(QStringLiteral("Command1")));
    QCOMPARE(harness.current(), screens::EntrarGeneralRelacions);
    FITXES_STEP(harness.type(QStringLiteral("Text2"), QStringLiteral("Països i capitals")));
    FITXES_STEP(harness.type(QStringLiteral("Text3"), QStringLiteral("bo.au")));
    FITXES_STEP(harness.type(QStringLiteral("Text5"), QStringLiteral("fi.au")));
    // Emptied first, so that the typed name replaces whatever the box held.
    harness.control<QLineEdit>(QStringLiteral("Text1"))->clear();
    FITXES_STEP(harness.type(QStringLiteral("Text1"), fileName));
    FITXES_STEP(harness.click(QStringLiteral("BotoContinuar")));
    QCOMPARE(harness.current(), screens::ElegirTipusRelacions);
}

// A count that is not in the list gives index -1, which leaves nothing chosen.
inline void chooseCount(ScreenHarness &harness, const QString &count) {
    auto *list = harness.control<QComboBox>(QStringLiteral("NBotons"));
    if (QTest::currentTestFailed()) // no such control
        return;
    list->setCurrentIndex(list->findText(count));
}

inline void chooseKinds(ScreenHarness &harness, const QString &count, const QString &leftOption,
                        const QString &rightOption) {
    FITXES_STEP(chooseCount(harness, count));
    FITXES_STEP(harness.click(leftOption));
    FITXES_STEP(harness.click(rightOption));
    FITXES_STEP(harness.click(QStringLiteral("BotoContinuar")));
    QCOMPARE(harness.current(), screens::EntrarDadesRelacions);
}

// Checks no screen afterwards, because the last pair leads on to dialogs, whose answers must be
// queued before the call.
inline void enterPair(ScreenHarness &harness, const QString &left, const QString &right) {
    FITXES_STEP(harness.type(QStringLiteral("texteesquerra"), left));
    FITXES_STEP(harness.type(QStringLiteral("textedreta"), right));
    FITXES_STEP(harness.click(QStringLiteral("BotoContinuar")));
}

} // namespace fitxes::testing
