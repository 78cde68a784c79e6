#pragma once

// The user's steps through the test wizard, as the tests of its screens drive them.

#include "ProgramScreenNames.h"
#include "ScreenHarness.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace fitxes::testing {

// The letter of answer row index, from 0: "A" to "E".
inline QString answerLetter(qsizetype index) {
    return QString(QChar(static_cast<char16_t>(u'A' + index)));
}

// Replaces the whole text of a box the way a user does: select all, then type.
inline void retype(ScreenHarness &harness, const QString &name, const QString &text) {
    auto *box = harness.control<QLineEdit>(name);
    if (QTest::currentTestFailed()) // no such control
        return;
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        FITXES_STEP(typeInto(box, text));
}

inline void chooseEntry(ScreenHarness &harness, const QString &listName, const QString &entry) {
    auto *list = harness.control<QComboBox>(listName);
    if (QTest::currentTestFailed()) // no such control
        return;
    const int index = list->findText(entry);
    QVERIFY2(index >= 0, qPrintable(entry));
    list->setCurrentIndex(index);
}

// Clicks an option on its round mark, which every caption leaves room for.
inline void chooseOption(ScreenHarness &harness, const QString &name) {
    auto *option = harness.control<QRadioButton>(name);
    if (QTest::currentTestFailed()) // no such control
        return;
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
    QVERIFY2(option->isChecked(), qPrintable(name));
}

struct GeneralData {
    QString title;
    QString rightSound;
    QString wrongSound;
    QString fileName = QStringLiteral("Test1.html");
};

// From the menu through the general data screen to the size screen.
inline void startTest(ScreenHarness &harness, const GeneralData &general) {
    FITXES_STEP(harness.show(screens::MenuPrincipal));
    FITXES_STEP(harness.click(QStringLiteral("Command2")));
    QCOMPARE(harness.current(), screens::EntrarGeneralTest);
    FITXES_STEP(harness.type(QStringLiteral("Text2"), general.title));
    FITXES_STEP(harness.type(QStringLiteral("Text3"), general.rightSound));
    FITXES_STEP(harness.type(QStringLiteral("Text4"), general.wrongSound));
    FITXES_STEP(retype(harness, QStringLiteral("Text1"), general.fileName));
    FITXES_STEP(harness.click(QStringLiteral("BotoContinuar")));
    QCOMPARE(harness.current(), screens::ElegirTipusTest);
}

inline void chooseSize(ScreenHarness &harness, int questions, int answers) {
    for (int n = 1; n < questions; ++n)
        FITXES_STEP(harness.click(QStringLiteral("SSCommand1")));
    FITXES_STEP(chooseEntry(harness, QStringLiteral("NRespostes"), QString::number(answers)));
    FITXES_STEP(harness.click(QStringLiteral("BotoContinuar")));
    QCOMPARE(harness.current(), screens::EntrarTipusPreguntaTest);
}

// The options by name, e.g. "Imatge1" and "so2".
inline void chooseFormat(ScreenHarness &harness, const QString &questionOption,
                         const QString &answersOption) {
    QCOMPARE(harness.current(), screens::EntrarTipusPreguntaTest);
    FITXES_STEP(chooseOption(harness, questionOption));
    FITXES_STEP(chooseOption(harness, answersOption));
    FITXES_STEP(harness.click(QStringLiteral("BotoContinuar")));
    QCOMPARE(harness.current(), screens::EntrarDadesTest);
}

// Types the question's text and its answers A, B, … and chooses the right one.
inline void fillQuestion(ScreenHarness &harness, const QString &text, const QStringList &answers,
                         const QString &right) {
    FITXES_STEP(retype(harness, QStringLiteral("Text5"), text));
    for (qsizetype i = 0; i < answers.size(); ++i) {
        if (!answers[i].isNull())
            FITXES_STEP(harness.type(QStringLiteral("texte") + answerLetter(i), answers[i]));
    }
    FITXES_STEP(chooseEntry(harness, QStringLiteral("RespostaCorrecta"), right));
}

} // namespace fitxes::testing
