// The wait cursor: the guard itself, and the test question's "Continuar", which holds it while it
// works and never while it asks.

#include "BusyCursor.h"
#include "ContentKind.h"
#include "OverrideCursor.h"
#include "ProgramScreenNames.h"
#include "ScreenHarness.h"

#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QTest>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;
using namespace fitxes;
using namespace fitxes::testing;

// Reads the application's override cursor by name at chosen moments and compares it with what the
// guard should leave there. Two tests use BusyCursor directly, through nested scopes and a thrown
// exception. The data-driven test fills in the EntrarDadesTest screen, clicks BotoContinuar and
// samples the cursor while the name prompt is open, when the next screen appears and after the
// click. The override cursor is shared by the whole process, so each test has to end with "none"
// or it would spoil the next.
class BusyCursorTest final : public QObject {
    Q_OBJECT

private slots:
    void guard_waitsWhileAliveAndGivesBackTheCursorBefore();
    void guard_leftByAnException_givesTheCursorBack();
    void questionContinuar_waitsWhileWorkingNeverOverAQuestion_data();
    void questionContinuar_waitsWhileWorkingNeverOverAQuestion();
};

void BusyCursorTest::guard_waitsWhileAliveAndGivesBackTheCursorBefore() {
    QCOMPARE(overrideCursorName(), u"none"_s);
    {
        const BusyCursor outer;
        QCOMPARE(overrideCursorName(), u"wait"_s);
        {
            // Qt keeps override cursors on a stack, so this adds a second entry; when it goes, the
            // outer guard's entry must still be in force.
            const BusyCursor inner;
            QCOMPARE(overrideCursorName(), u"wait"_s);
        }
        QCOMPARE(overrideCursorName(), u"wait"_s);
    }
    QCOMPARE(overrideCursorName(), u"none"_s);

    // A cursor someone else set stays theirs.
    QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
    {
        const BusyCursor busy;
        QCOMPARE(overrideCursorName(), u"wait"_s);
    }
    QCOMPARE(overrideCursorName(), u"cross"_s);
    // Takes off the cross cursor this test set itself, which the guard leaves in place.
    QGuiApplication::restoreOverrideCursor();
    QCOMPARE(overrideCursorName(), u"none"_s);
}

void BusyCursorTest::guard_leftByAnException_givesTheCursorBack() {
    try {
        // Unwinding destroys the guard before the handler's body runs, so the check in the handler
        // already sees the cursor given back.
        const BusyCursor busy;
        throw std::runtime_error("failed");
    } catch (const std::runtime_error &) {
        QCOMPARE(overrideCursorName(), u"none"_s);
        return;
    }
    QFAIL("no exception");
}

void BusyCursorTest::questionContinuar_waitsWhileWorkingNeverOverAQuestion_data() {
    // The row's question is the current one out of two. A null newName means no prompt is
    // expected, and a null next means the screen stays on EntrarDadesTest.
    QTest::addColumn<int>("question");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("atQuestion");

    QTest::newRow("to the next question")
        << 1 << u"Test1.html"_s << QString() << screens::EntrarTipusPreguntaTest << QString();
    QTest::newRow("last, written")
        << 2 << u"Test1.html"_s << QString() << screens::MenuPrincipal << QString();
    QTest::newRow("last, failed and given up")
        << 2 << u"falta/Test1.html"_s << u""_s << QString() << u"none"_s;
    QTest::newRow("last, failed and written under a new name")
        << 2 << u"falta/Test1.html"_s << u"Test2.html"_s << screens::MenuPrincipal << u"none"_s;
}

void BusyCursorTest::questionContinuar_waitsWhileWorkingNeverOverAQuestion() {
    QFETCH(int, question);
    QFETCH(QString, fileName);
    QFETCH(QString, newName);
    QFETCH(QString, next);
    QFETCH(QString, atQuestion);

    ScreenHarness h;
    h.data.NomFitxer = fileName;
    h.data.NumPreguntes = 2;
    h.data.NumRespostes = 3;
    h.data.ElementActual = static_cast<qint16>(question);
    for (int i = 1; i <= 2; ++i) {
        h.data.FormatPreguntes[i] = ContentKind::Texte;
        h.data.FormatRespostes[i] = ContentKind::Texte;
    }
    FITXES_STEP(h.show(screens::EntrarDadesTest));
    for (const QString &box : {u"texteA"_s, u"texteB"_s, u"texteC"_s})
        FITXES_STEP(h.type(box, u"resposta"_s));
    h.control<QComboBox>(u"RespostaCorrecta"_s)->setCurrentIndex(0);
    QString seenAtQuestion;
    if (!newName.isNull()) {
        h.dialogs.onNextQuestion([&seenAtQuestion] { seenAtQuestion = overrideCursorName(); });
        h.dialogs.answerText(newName);
    }
    // Must exist before the click, as it records the cursor at the moment each screen is shown.
    const CursorAtShow shown;
    FITXES_STEP(h.click(u"BotoContinuar"_s));

    QVERIFY(h.dialogs.allAnswered());
    QVERIFY(h.dialogs.errors().isEmpty());
    QCOMPARE(seenAtQuestion, atQuestion);
    QCOMPARE(h.current(), next.isNull() ? screens::EntrarDadesTest : next);
    if (!next.isNull())
        QCOMPARE(shown.seen.value(next), u"wait"_s);
    QCOMPARE(overrideCursorName(), u"none"_s);
}

QTEST_MAIN(BusyCursorTest)
#include "tst_busycursor.moc"
