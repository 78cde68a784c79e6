// The keyboard alone drives every screen: Enter presses the focused push button as Space does,
// once however long it is held, and Enter in a text box stays the box's own; the menu's digits
// press its choices, Tab goes through the controls as they are read, and the focused one is ringed.

#include "DesignColours.h"
#include "HiddenWordRule.h"
#include "ScreenStates.h"
#include "SheetSharing.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace fitxes::testing {

namespace {

// Delivers one key press flagged as auto-repeat, with no release after it, as it arrives while a
// key stays down. QTest::keyClick sends a fresh press and a release instead, so it cannot stand
// for a held key. sendEvent returns once the widget has handled the event, so the event may live
// on the stack.
void pressHeld(QWidget *widget, Qt::Key key) {
    QKeyEvent held(QEvent::KeyPress, key, Qt::NoModifier, QString(), /*autorep=*/true);
    QApplication::sendEvent(widget, &held);
}

// Every control Tab reaches from the focus, until it comes round to it again.
QList<QWidget *> tabRound(ScreenHarness &harness) {
    // Walks by real Tab presses, so it follows the focus chain as a user would. The starting
    // control is listed once, not again when the focus returns to it. The limit of 100 ends the
    // walk when Tab falls into a loop that leaves the start out, and a lost focus ends it through
    // the null check.
    QList<QWidget *> round;
    QWidget *start = harness.focused();
    for (QWidget *at = start; at && round.size() < 100;) {
        round.append(at);
        QTest::keyClick(at, Qt::Key_Tab);
        at = harness.focused();
        if (at == start)
            break;
    }
    return round;
}

// Where a round leaves the order of reading, top to bottom and then left to right, taken
// from the control that stands first; empty when it keeps it.
QString outOfReadingOrder(const QList<QWidget *> &round) {
    // Positions are taken in the window, since controls in different frames have different parents
    // and their own coordinates could not be compared. The pair holds y before x, so (y 10, x 300)
    // comes before (y 40, x 0).
    const auto place = [](const QWidget *w) {
        const QPoint at = w->mapTo(w->window(), QPoint(0, 0));
        return std::pair(at.y(), at.x());
    };
    // The walk may begin in the middle of the screen, so the round is turned until its topmost
    // control leads: B, C, A with A highest becomes A, B, C. For an empty round min_element gives
    // end(), both halves are empty and no fault is reported.
    const auto first = std::min_element(round.begin(), round.end(),
                                        [&](auto *a, auto *b) { return place(a) < place(b); });
    QList<QWidget *> read(first, round.end());
    read.append(QList<QWidget *>(round.begin(), first));
    QStringList names;
    for (const QWidget *w : read)
        names.append(w->objectName());
    // One step backwards is enough for a fault, and the names of the whole round are returned so
    // that the failure message shows the order found. Two controls at the very same place are no
    // fault, as the comparison is strict.
    for (qsizetype i = 1; i < read.size(); ++i) {
        if (place(read[i]) < place(read[i - 1]))
            return names.join(u", "_s);
    }
    return {};
}

// The controls Tab must reach: shown, enabled and taking Tab; of a frame's options, the chosen
// one, as the arrows choose among them.
QList<QWidget *> tabStops(Screen *screen) {
    // The list comes in the order of the child tree, not of Tab, so callers may use it as a set
    // but not as the expected order. An option group with nothing chosen adds no stop.
    QList<QWidget *> stops;
    for (QWidget *w : screen->findChildren<QWidget *>()) {
        const auto *option = qobject_cast<QRadioButton *>(w);
        // isVisibleTo(screen) asks whether the control would show when the screen does. The focus
        // policy is tested as a bit because StrongFocus, for one, contains TabFocus together with
        // ClickFocus.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(screen) &&
            (!option || option->isChecked()))
            stops.append(w);
    }
    return stops;
}

// What stands at the top level of the screen for a control: itself, or the frame holding it.
QWidget *unitOf(QWidget *control, Screen *screen) {
    // control must lie somewhere below screen, and not be the screen itself: the climb stops at
    // the widget whose direct parent is the screen. A control placed straight on the screen is
    // returned unchanged.
    while (control->parentWidget() != screen)
        control = control->parentWidget();
    return control;
}

// The rectangle is in the screen's coordinates, the same ones geometry() uses for a direct child
// of the screen, so the two kinds can be compared with each other.
QRect placeOnScreen(QWidget *control, Screen *screen) {
    return {control->mapTo(screen, QPoint(0, 0)), control->size()};
}

// Whether b may follow a when the screen is read line by line, left to right: b's middle is on
// a's line and b is further right, or b's middle is below a's line.
bool readsAfter(QRect a, QRect b) {
    // Using b's middle lets controls of different heights share a line. With a covering rows 100
    // to 129 and b covering 110 to 129, b's middle is 119, so b is on a's line and has to start
    // further right. A middle above a's top gives false.
    const int middle = b.center().y();
    if (middle >= a.top() && middle <= a.bottom())
        return b.left() > a.left();
    return middle > a.bottom();
}

// The ring's colour where it passes over the middle of the control's top edge.
QColor ringAbove(QWidget *control, Screen *screen) {
    // The ring lies outside the control, so the screen is grabbed and not the control, whose own
    // picture would not contain it. For a control whose top is at row 100 the probe is row 98. The
    // grab is one pixel in size and goes through QImage, as a QPixmap gives no access to its
    // pixels.
    const QRect place = placeOnScreen(control, screen);
    const QPoint probe(place.center().x(), place.top() - 2);
    const QImage image = screen->grab(QRect(probe, QSize(1, 1))).toImage();
    return image.pixelColor(0, 0);
}

QColor ringColour(Screen *screen) {
    // The ring's expected colour follows the background. Lightness runs from 0 to 255, so a window
    // of grey 48 expects BannerText and a white one, at 255, expects FocusRing.
    return screen->palette().color(QPalette::Window).lightness() < 96 ? look::BannerText
                                                                      : look::FocusRing;
}

} // namespace

// Qt Test runs a slot once for each row filled in by the slot of the same name ending in _data.
// The harness is built afresh inside the test body, so no row sees the screens, dialogs or data
// left by another.
class KeyboardTest final : public QObject {
    Q_OBJECT

private slots:
    void enterOnEveryButton_pressesItOnce_data();
    void enterOnEveryButton_pressesItOnce();
    void enterInEveryTextBox_leavesTheScreenAsked_data();
    void enterInEveryTextBox_leavesTheScreenAsked();
    void enterOnButtons_runTheirHandlers_data();
    void enterOnButtons_runTheirHandlers();
    void tab_goesRoundInReadingOrder_data();
    void tab_goesRoundInReadingOrder();
    void menuDigit_pressesItsChoice_data();
    void menuDigit_pressesItsChoice();
    void tab_visitsEveryControlOnceInReadingOrder_data();
    void tab_visitsEveryControlOnceInReadingOrder();
    void focusedControl_ringedOthersNot_data();
    void focusedControl_ringedOthersNot();
};

void KeyboardTest::enterOnEveryButton_pressesItOnce_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("key");
    const QList<ScreenState> states = screenStates();
    // A row carries the index of a state, not the state itself, and the test looks it up in a new
    // call of screenStates(). That list therefore has to come in the same order each time. The
    // casts to int match the declared column type, which Qt Test checks when a value is streamed
    // in.
    for (qsizetype i = 0; i < states.size(); ++i) {
        QTest::addRow("%s, Return", qPrintable(states[i].row)) << int(i) << int(Qt::Key_Return);
        QTest::addRow("%s, keypad Enter", qPrintable(states[i].row))
            << int(i) << int(Qt::Key_Enter);
    }
}

void KeyboardTest::enterOnEveryButton_pressesItOnce() {
    QFETCH(int, state);
    QFETCH(int, key);
    // Taken by value because the list it comes from is a temporary.
    const ScreenState shown = screenStates().at(state);
    ScreenHarness harness;
    // The state is prepared before the screen is shown, so that the screen is built and loaded
    // with it already in place.
    shown.prepare(harness);
    Screen *screen = harness.show(shown.screen);
    QVERIFY2(screen, qPrintable(shown.screen));
    int pressed = 0;
    // Hidden and disabled buttons are passed over, since they could not take the focus that the
    // checks below rely on.
    for (QPushButton *button : screen->findChildren<QPushButton *>()) {
        if (!button->isVisibleTo(screen) || !button->isEnabled())
            continue;
        // The press alone is looked at: the handlers stay out, and the screen with them.
        QObject::disconnect(button, &QPushButton::clicked, nullptr, nullptr);
        // The spy has to be made after the disconnect, which cuts all receivers of clicked and
        // would cut the spy as well.
        QSignalSpy clicks(button, &QPushButton::clicked);
        button->setFocus();
        QVERIFY2(button->hasFocus(), qPrintable(button->objectName()));
        // The count is followed through three steps on one spy: 0 after the repeated press, 1
        // after a full press of Enter, 2 after Space. A button that reacted to both the press and
        // the release of Enter would show 2 too early.
        pressHeld(button, Qt::Key(key));
        QVERIFY2(clicks.isEmpty(), qPrintable(button->objectName() + u": held"_s));
        QTest::keyClick(button, Qt::Key(key));
        QVERIFY2(clicks.size() == 1, qPrintable(button->objectName()));
        QTest::keyClick(button, Qt::Key_Space);
        QVERIFY2(clicks.size() == 2, qPrintable(button->objectName() + u": Space"_s));
        ++pressed;
    }
    // The title screen has pictures, not push buttons; its keys are the navigation tests'.
    QVERIFY(pressed > 0 || shown.screen == screens::Titol);
    // With the handlers cut off, none of the presses may have led to another screen.
    QCOMPARE(harness.current(), shown.screen);
}

void KeyboardTest::enterInEveryTextBox_leavesTheScreenAsked_data() {
    // Borrows the same table, states crossed with the two Enter keys. The columns go to whichever
    // test is being set up, so the call serves this one too.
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
        // The text is noted after the focus is set, so that what the box does on gaining focus is
        // not blamed on Enter. The screen is checked after settle(), when a change of screen put
        // off until the handler returned would have come through.
        box->setFocus();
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
        // The break must land in the box itself: "ab", Enter, "cd" makes two blocks, provided the
        // box held a single line before. Focus that moved away on Enter fails the last check.
        text->setFocus();
        QTest::keyClicks(text, u"ab"_s);
        QTest::keyClick(text, Qt::Key(key));
        QTest::keyClicks(text, u"cd"_s);
        QCOMPARE(text->document()->blockCount(), 2);
        QVERIFY(text->hasFocus());
    }
    // Covers all the boxes above at once: no Enter among them may have raised a dialog.
    QVERIFY(harness.dialogs.calls().isEmpty());
}

// An empty message means that no dialog is expected. The rows whose screen stays the same are told
// apart from a press that did nothing by the message they expect.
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
    // The expected text is asked of hiddenWordMessage, so this row follows a change of wording,
    // while the literal texts in the other rows have to be changed by hand.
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
    // The screen is opened directly, without the ones that normally lead to it, so its fields have
    // nothing typed in them; the row that is refused for lack of a title depends on that.
    FITXES_STEP(harness.show(screen));
    auto *pressed = harness.control<QPushButton>(button);
    pressed->setFocus();
    // The press may unload the screen and destroy the button with it, so the pointer is not used
    // after this line.
    QTest::keyClick(pressed, Qt::Key_Return);
    FITXES_STEP(harness.settle());
    QCOMPARE(harness.current(), next);
    // Compares the whole list, so a second message or an unexpected one fails as well as a missing
    // one.
    QCOMPARE(harness.dialogs.messages(), message.isEmpty() ? QStringList() : QStringList{message});
}

void KeyboardTest::tab_goesRoundInReadingOrder_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("savedSheet");
    QTest::addColumn<QStringList>("mediaThere");
    QTest::addColumn<QString>("focusedFirst");
    QTest::addColumn<int>("controls");
    // With a single control the first Tab comes straight back to it, and tabRound gives a list of
    // one.
    QTest::newRow("title") << screens::Titol << false << QStringList() << u"Picture2"_s << 1;
    QTest::newRow("menu") << screens::MenuPrincipal << false << QStringList() << u"Command1"_s << 6;
    // The line of the sheet saved stands above "1", so Tab comes to it from "6".
    QTest::newRow("menu, a sheet saved")
        << screens::MenuPrincipal << true << QStringList() << u"Command1"_s << 9;
    // One stop more is expected while media are missing (5) than when they are all there (4).
    QTest::newRow("share, media missing")
        << screens::CompartirFitxa << false << QStringList() << u"BotoProvar"_s << 5;
    QTest::newRow("share, every medium there")
        << screens::CompartirFitxa << false << QStringList{u"be.au"_s, u"mal.au"_s}
        << u"BotoProvar"_s << 4;
}

void KeyboardTest::tab_goesRoundInReadingOrder() {
    QFETCH(QString, screen);
    QFETCH(bool, savedSheet);
    QFETCH(QStringList, mediaThere);
    QFETCH(QString, focusedFirst);
    QFETCH(int, controls);
    ScreenHarness harness;
    // Set before the screen is shown, as the menu's extra line depends on it. The path is enough
    // here; no file is written for it.
    if (savedSheet)
        harness.context.savedSheet = harness.pathOf(u"Relacio1.html"_s);
    if (screen == screens::CompartirFitxa) {
        const QString sheet = harness.pathOf(u"fitxa.htm"_s);
        // The order matters: the sheet and the media that should be found are on disk before
        // choose() is called, and the choice is made before the screen is shown.
        QVERIFY(writeBytes(sheet, fixtureBytes(u"hiddentext-road.htm"_s)));
        for (const QString &medium : mediaThere)
            QVERIFY(writeBytes(harness.pathOf(medium), mediumBytes(medium, "so")));
        QVERIFY(harness.sharing.choose(sheet));
    }
    FITXES_STEP(harness.show(screen));
    QCOMPARE(harness.focusedName(), focusedFirst);
    const QList<QWidget *> round = tabRound(harness);
    // The count comes first because a round that skips a control can still be in perfect reading
    // order.
    QCOMPARE(round.size(), controls);
    const QString fault = outOfReadingOrder(round);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void KeyboardTest::menuDigit_pressesItsChoice_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("next"); // the screen left current
    QTest::addColumn<int>("fileDialogs");
    const int keypad = Qt::KeypadModifier;
    QTest::newRow("1") << int(Qt::Key_1) << 0 << screens::EntrarGeneralRelacions << 0;
    QTest::newRow("2, keypad") << int(Qt::Key_2) << keypad << screens::EntrarGeneralTest << 0;
    QTest::newRow("3 is Command4") << int(Qt::Key_3) << 0 << screens::EntrarGeneralText << 0;
    // An empty next stands for no screen left, and the test expects the program to have ended in
    // exactly that case.
    QTest::newRow("4 ends") << int(Qt::Key_4) << 0 << QString() << 0;
    // Stays on the menu because the file dialog it opens is cancelled; the dialog count is what
    // shows that the digit worked.
    QTest::newRow("5 opens a sheet") << int(Qt::Key_5) << keypad << screens::MenuPrincipal << 1;
    QTest::newRow("6 shares one") << int(Qt::Key_6) << 0 << screens::MenuPrincipal << 1;
    QTest::newRow("7 is no choice") << int(Qt::Key_7) << 0 << screens::MenuPrincipal << 0;
    QTest::newRow("Ctrl+1 is none")
        << int(Qt::Key_1) << int(Qt::ControlModifier) << screens::MenuPrincipal << 0;
}

void KeyboardTest::menuDigit_pressesItsChoice() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, next);
    QFETCH(int, fileDialogs);
    ScreenHarness harness;
    FITXES_STEP(harness.show(screens::MenuPrincipal));
    // The answers are laid ready before the key is pressed, as the dialog asks for one while the
    // press is being handled. One is given for each dialog the row expects.
    for (int i = 0; i < fileDialogs; ++i)
        harness.dialogs.cancelFile();
    // A digit held down from before presses nothing.
    QKeyEvent held(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QString(), true);
    // Sent by hand and not through pressHeld, which has no way to pass the row's modifiers.
    QApplication::sendEvent(harness.focused(), &held);
    FITXES_STEP(harness.settle());
    // The menu must still be untouched here, so that whatever is found below comes from the real
    // press.
    QCOMPARE(harness.dialogs.calls().size(), 0);
    QCOMPARE(harness.current(), screens::MenuPrincipal);
    QTest::keyClick(harness.focused(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    FITXES_STEP(harness.settle());
    QCOMPARE(harness.current(), next);
    QCOMPARE(harness.ended(), next.isEmpty());
    QCOMPARE(harness.dialogs.calls().size(), fileDialogs);
}

void KeyboardTest::tab_visitsEveryControlOnceInReadingOrder_data() {
    QTest::addColumn<int>("state");
    const QList<ScreenState> states = screenStates();
    for (qsizetype i = 0; i < states.size(); ++i)
        QTest::addRow("%s", qPrintable(states[i].row)) << int(i);
}

void KeyboardTest::tab_visitsEveryControlOnceInReadingOrder() {
    QFETCH(int, state);
    const ScreenState shown = screenStates().at(state);
    ScreenHarness harness;
    shown.prepare(harness);
    Screen *screen = harness.show(shown.screen);
    QVERIFY2(screen, qPrintable(shown.screen));
    // Gathered before the first Tab, as a state of the screen. The checks below compare the walk
    // with this list in both number and content.
    const QList<QWidget *> stops = tabStops(screen);
    QWidget *first = harness.focused();
    QVERIFY(first);
    QList<QWidget *> visited{first};
    // As many presses as there are stops: with A, B and C the list becomes A, B, C, A. The last
    // entry has to equal the first, and is then dropped.
    for (qsizetype press = 0; press < stops.size(); ++press) {
        QTest::keyClick(harness.focused(), Qt::Key_Tab);
        visited.append(harness.focused());
    }
    // Round once, back to the first.
    QCOMPARE(visited.constLast(), first);
    visited.removeLast();
    // As many different controls as stops means that none was visited twice; finding each stop
    // among them then makes the two sets equal.
    QCOMPARE(QSet<QWidget *>(visited.cbegin(), visited.cend()).size(), stops.size());
    for (QWidget *stop : stops)
        QVERIFY2(visited.contains(stop), qPrintable(stop->objectName()));
    // Nothing is turned round here, unlike in outOfReadingOrder, so the control focused when the
    // screen opens has to be the first one read. The step from the last back to the first is not
    // compared.
    for (qsizetype i = 1; i < visited.size(); ++i) {
        QWidget *a = visited[i - 1];
        QWidget *b = visited[i];
        QWidget *unitA = unitOf(a, screen);
        QWidget *unitB = unitOf(b, screen);
        // Controls in one frame are compared by their own places, others by their frames. Going
        // from the bottom of a left frame to the top of a right one is a step up between controls
        // but a step to the right between frames, and so is accepted.
        const bool sameFrame = unitA == unitB;
        const QRect placeA = sameFrame ? placeOnScreen(a, screen) : unitA->geometry();
        const QRect placeB = sameFrame ? placeOnScreen(b, screen) : unitB->geometry();
        QVERIFY2(readsAfter(placeA, placeB),
                 qPrintable(a->objectName() + u" then "_s + b->objectName()));
    }
}

void KeyboardTest::focusedControl_ringedOthersNot_data() {
    tab_visitsEveryControlOnceInReadingOrder_data();
}

void KeyboardTest::focusedControl_ringedOthersNot() {
    QFETCH(int, state);
    const ScreenState shown = screenStates().at(state);
    ScreenHarness harness;
    shown.prepare(harness);
    Screen *screen = harness.show(shown.screen);
    QVERIFY2(screen, qPrintable(shown.screen));
    const QColor ring = ringColour(screen);
    const QList<QWidget *> stops = tabStops(screen);
    QVERIFY(!stops.isEmpty());
    for (QWidget *control : stops) {
        // Focus is given with the reason Tab would give, since a widget can tell from the reason
        // how the focus reached it.
        control->setFocus(Qt::TabFocusReason);
        QVERIFY2(control->hasFocus(), qPrintable(control->objectName()));
        QCOMPARE(ringAbove(control, screen), ring);
        // Another control focused: the ring has gone with it.
        if (QWidget *other = stops.constFirst() != control ? stops.constFirst() : stops.constLast();
            other != control) {
            other->setFocus(Qt::TabFocusReason);
            QVERIFY2(ringAbove(control, screen) != ring, qPrintable(control->objectName()));
        }
    }
}

} // namespace fitxes::testing

// Makes the QApplication that widgets need and runs the slots. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(fitxes::testing::KeyboardTest)
#include "tst_keyboard.moc"
