#pragma once

// Steps of the relation road shared by the relation tests.

#include "ScreenHarness.h"
#include "shell/ScreenNames.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace fitxes::testing {

// Types text key by key, letters outside ASCII included (QTest::keyClicks refuses those).
inline void typeText(ScreenHarness &harness, const QString &name, const QString &text) {
    QWidget *box = harness.control(name);
    QVERIFY2(box, qPrintable(QStringLiteral("no control ") + name));
    box->setFocus();
    for (const QChar letter : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(letter), Qt::NoModifier);
}

inline QString copyQuestion(int number) {
    return QStringLiteral("Vols crear una ") + QString::number(number) +
           QStringLiteral("ª fitxa amb les mateixes dades però amb un ordre diferent ?");
}

// Menu "1", then the general data: title, the right-answer and end sounds, the file name.
inline void enterGeneralData(ScreenHarness &harness, const QString &fileName) {
    harness.show(screens::MenuPrincipal);
    harness.click(QStringLiteral("Command1"));
    QCOMPARE(harness.current(), screens::EntrarGeneralRelacions);
    typeText(harness, QStringLiteral("Text2"), QStringLiteral("Països i capitals"));
    typeText(harness, QStringLiteral("Text3"), QStringLiteral("bo.au"));
    typeText(harness, QStringLiteral("Text5"), QStringLiteral("fi.au"));
    harness.control<QLineEdit>(QStringLiteral("Text1"))->clear();
    typeText(harness, QStringLiteral("Text1"), fileName);
    harness.click(QStringLiteral("BotoContinuar"));
    QCOMPARE(harness.current(), screens::ElegirTipusRelacions);
}

inline void chooseCount(ScreenHarness &harness, const QString &count) {
    auto *list = harness.control<QComboBox>(QStringLiteral("NBotons"));
    QVERIFY(list);
    list->setCurrentIndex(list->findText(count));
}

inline void chooseKinds(ScreenHarness &harness, const QString &count, const QString &leftOption,
                        const QString &rightOption) {
    chooseCount(harness, count);
    harness.click(leftOption);
    harness.click(rightOption);
    harness.click(QStringLiteral("BotoContinuar"));
    QCOMPARE(harness.current(), screens::EntrarDadesRelacions);
}

inline void enterPair(ScreenHarness &harness, const QString &left, const QString &right) {
    typeText(harness, QStringLiteral("texteesquerra"), left);
    typeText(harness, QStringLiteral("textedreta"), right);
    harness.click(QStringLiteral("BotoContinuar"));
}

} // namespace fitxes::testing
