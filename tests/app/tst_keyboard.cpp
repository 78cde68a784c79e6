// The keyboard alone drives every screen: Enter presses the focused push button as Space does,
// once however long it is held, and Enter in a text box stays the box's own.

#include "HiddenWordRule.h"
#include "ScreenStates.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace fitxes::testing {

namespace {

// Sends a lone key press with the auto-repeat flag set, which QTest::keyClick has no way to ask
// for, and no release after it. sendEvent() delivers at once and leaves the event with the caller,
// so it can live on the stack and the result can be checked on the next line.
void pressHeld(QWidget *widget, Qt::Key key) {
    QKeyEvent held(QEvent::KeyPress, key, Qt::NoModifier, QString(), /*autorep=*/true);
    QApplication::sendEvent(widget, &held);
}

} // namespace

// QTest runs the private slots as test functions and calls the slot with the same name plus _data
// first, to fill the rows. The test functions build their own ScreenHarness, so no screen, dialog
// record or focus passes from one row to the next.
class KeyboardTest final : public QObject {
    Q_OBJECT

private slots:
    void enterOnEveryButton_pressesItOnce_data();
    void enterOnEveryButton_pressesItOnce();
    void enterInEveryTextBox_leavesTheScreenAsked_data();
    void enterInEveryTextBox_leavesTheScreenAsked();
    void enterOnButtons_runTheirHandlers_data();
    void enterOnButtons_runTheirHandlers();
};

// Gives two rows to a state, one per Enter key, so three states would make six rows. The row
// carries an index that the test looks up in a new screenStates() list, so that function must
// return the same states in the same order every time.
void KeyboardTest::enterOnEveryButton_pressesItOnce_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("key");
    const QList<ScreenState> states = screenStates();
    for (qsizetype i = 0; i < states.size(); ++i) {
        QTest::addRow("%s, Return", qPrintable(states[i].row)) << int(i) << int(Qt::Key_Return);
        QTest::addRow("%s, keypad Enter", qPrintable(states[i].row))
            << int(i) << int(Qt::Key_Enter);
    }
}

void KeyboardTest::enterOnEveryButton_pressesItOnce() {
    QFETCH(int, state);
    QFETCH(int, key);
    const ScreenState shown = screenStates().at(state);
    ScreenHarness harness;
    shown.prepare(harness);
    Screen *screen = harness.show(shown.screen);
    QVERIFY2(screen, qPrintable(shown.screen));
    // Counts the buttons really tried, so that a screen on which the loop skips everything fails
    // instead of passing unseen.
    int pressed = 0;
    for (QPushButton *button : screen->findChildren<QPushButton *>()) {
        if (!button->isVisibleTo(screen) || !button->isEnabled())
            continue;
        // The press alone is looked at: the handlers stay out, and the screen with them.
        QObject::disconnect(button, &QPushButton::clicked, nullptr, nullptr);
        // The spy must be made after the disconnect above, which cuts every connection of clicked
        // and would take the spy's own with it.
        QSignalSpy clicks(button, &QPushButton::clicked);
        button->setFocus();
        QVERIFY2(button->hasFocus(), qPrintable(button->objectName()));
        // The repeat goes first, while the count is still 0, so a click from a held key can't be
        // mistaken for the one that the real press makes.
        pressHeld(button, Qt::Key(key));
        QVERIFY2(clicks.isEmpty(), qPrintable(button->objectName() + u": held"_s));
        QTest::keyClick(button, Qt::Key(key));
        QVERIFY2(clicks.size() == 1, qPrintable(button->objectName()));
        // The spy is not cleared between keys: Enter brings the count to 1 and Space to 2, so
        // either key clicking twice or not at all is caught.
        QTest::keyClick(button, Qt::Key_Space);
        QVERIFY2(clicks.size() == 2, qPrintable(button->objectName() + u": Space"_s));
        ++pressed;
    }
    // The title screen has pictures, not push buttons; its keys are the navigation tests'.
    QVERIFY(pressed > 0 || shown.screen == screens::Titol);
    QCOMPARE(harness.current(), shown.screen);
}

// Both tests fetch the same two columns, so a state added to screenStates() is covered by both.
void KeyboardTest::enterInEveryTextBox_leavesTheScreenAsked_data() {
    enterOnEveryButton_pressesItOnce_data();
}

void KeyboardTest::enterInEveryTextBox_leavesTheScreenAsked() {
    QFETCH(int, state);
    QFETCH(int, key);
    const ScreenState shown = screenStates().at(state);
    ScreenHarness harness;
    shown.prepare(harness);
    Screen *screen = harness.show(shown.screen);
    QVERIFY2(screen, qPrintable(shown.screen));
    for (QLineEdit *box : screen->findChildren<QLineEdit *>()) {
        if (!box->isVisibleTo(screen) || !box->isEnabled() || box->focusPolicy() == Qt::NoFocus)
            continue;
        box->setFocus();
        // Read after the focus has been given and before the key, so the later comparison shows
        // what Enter alone did to the text.
        const QString text = box->text();
        QTest::keyClick(box, Qt::Key(key));
        FITXES_STEP(harness.settle());
        QCOMPARE(harness.current(), shown.screen);
        QCOMPARE(box->text(), text);
        // A chained box hands the focus on; none gives it to a push button.
        QVERIFY2(!qobject_cast<QPushButton *>(QApplication::focusWidget()),
                 qPrintable(box->objectName()));
    }
    // The multi-line box keeps its line break.
    if (auto *text = screen->findChild<QPlainTextEdit *>(u"Text"_s)) {
        // Typing ab, Enter, cd leaves two blocks, "ab" and "cd". The count of 2 also relies on the
        // box holding no line break of its own in the prepared state.
        text->setFocus();
        QTest::keyClicks(text, u"ab"_s);
        QTest::keyClick(text, Qt::Key(key));
        QTest::keyClicks(text, u"cd"_s);
        QCOMPARE(text->document()->blockCount(), 2);
        QVERIFY(text->hasFocus());
    }
    // Checked once at the end, so it covers the keys sent to the line boxes as well as those sent
    // to the multi-line one.
    QVERIFY(harness.dialogs.calls().isEmpty());
}

// A row proves that the handler ran by a change of screen or by a message. Where next equals
// screen, as in "continue refused", "Amagar" and "Treure", the message is the sole proof, so it
// must not be empty there.
void KeyboardTest::enterOnButtons_runTheirHandlers_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("next"); // the screen left current
    QTest::addColumn<QString>("message");
    QTest::newRow("menu 3") << screens::MenuPrincipal << u"Command4"_s << screens::EntrarGeneralText
                            << QString();
    QTest::newRow("continue refused")
        << screens::EntrarGeneralTest << u"BotoContinuar"_s << screens::EntrarGeneralTest
        << u"És obligatori escriure el títol de la fitxa!!!"_s;
    QTest::newRow("cancel") << screens::ElegirTipusRelacions << u"Command1"_s
                            << screens::MenuPrincipal << QString();
    QTest::newRow("Amagar") << screens::EntrarText << u"Seleccionar"_s << screens::EntrarText
                            << hiddenWordMessage(HiddenWordVerdict::NoSelection);
    QTest::newRow("Treure") << screens::EntrarText << u"Treure"_s << screens::EntrarText
                            << u"Selecciona a la llista la paraula que vols treure!!"_s;
}

void KeyboardTest::enterOnButtons_runTheirHandlers() {
    QFETCH(QString, screen);
    QFETCH(QString, button);
    QFETCH(QString, next);
    QFETCH(QString, message);
    ScreenHarness harness;
    FITXES_STEP(harness.show(screen));
    auto *pressed = harness.control<QPushButton>(button);
    pressed->setFocus();
    QTest::keyClick(pressed, Qt::Key_Return);
    FITXES_STEP(harness.settle());
    QCOMPARE(harness.current(), next);
    // The whole list is compared, so a second message fails too. An empty message has to become an
    // empty list, since a list holding one empty string would not equal it.
    QCOMPARE(harness.dialogs.messages(), message.isEmpty() ? QStringList() : QStringList{message});
}

} // namespace fitxes::testing

QTEST_MAIN(fitxes::testing::KeyboardTest)
#include "tst_keyboard.moc"
