// Showing and unloading screens, the title screen, the main menu and the end of the program.

#include "ProgramScreenNames.h"
#include "ScreenHarness.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleHints>

using namespace Qt::Literals::StringLiterals;
using namespace fitxes;
using namespace fitxes::testing;

namespace {

// Registered anew in the navigator of each test that uses it, since a harness starts without it.
const QString Probe = u"PROVA"_s;

// A screen whose controls are created in another order than their tab order, and whose load
// step hides the first of that order and marks the second.
class ProbeScreen final : public Screen {
public:
    explicit ProbeScreen(ScreenContext &context)
        : Screen(context, Probe, u"Prova"_s) {
        // Creation order is Third, First, Second, while Tab goes First, Second, Third. A focus
        // that followed creation would land on Third, which is how the tests tell the two orders
        // apart.
        m_third = addButton(u"Third"_s, u"3"_s, {0, 0, 600, 300}, font());
        m_first = addButton(u"First"_s, u"1"_s, {0, 600, 600, 300}, font());
        m_second = addButton(u"Second"_s, u"2"_s, {0, 1200, 600, 300}, font());
        setTabOrder({m_first, m_second, m_third});
        // Unloads this screen and shows a fresh copy of it in one handler.
        connect(m_third, &QPushButton::clicked, this, [this] {
            // The navigator is fetched before unloadSelf(), while this screen is certainly still
            // there. The show() that follows asks for the name just unloaded, so it has to build a
            // new copy and not bring back the old one.
            Navigator &nav = navigator();
            unloadSelf();
            nav.show(Probe);
        });
    }

    // Unloads this screen, then holds the handler in a nested event loop as a modal dialog
    // does, then shows next (or nothing when next is empty). The loop may delete this screen
    // (a test runs outside any event loop), so only locals are used after it.
    void unloadAskThenShow(const QString &next) {
        // Everything needed after the loop is copied out of the members first. next is a
        // reference, so its string has to belong to the caller and not to this screen.
        Navigator &nav = navigator();
        QSignalSpy *endSpy = m_endSpy;
        bool *endedDuringDialog = m_endedDuringDialog;
        unloadSelf();
        QEventLoop dialog;
        // The quit is queued, not called: exec() has to be running when it arrives, as a quit
        // before exec() would be lost and the loop would not return. Events already queued, among
        // them any put off by unloadSelf(), get their turn before it.
        QMetaObject::invokeMethod(&dialog, &QEventLoop::quit, Qt::QueuedConnection);
        dialog.exec();
        // Looks at the spy while the dialog has only just closed and before the next screen is
        // shown, which is the moment when an end declared too early would be seen.
        if (endedDuringDialog)
            *endedDuringDialog = endSpy && endSpy->count() > 0;
        if (!next.isEmpty())
            nav.show(next);
    }

    // Both pointers belong to the test, which sets them before calling unloadAskThenShow and keeps
    // their targets alive through it. Left null, they switch the recording off.
    QSignalSpy *m_endSpy = nullptr;
    bool *m_endedDuringDialog = nullptr;

    // Leaves two traces a test can see from outside: the changed caption shows that the load step
    // ran, and the hidden button shows that the focus was chosen after it.
    void load() override {
        m_first->hide();
        m_second->setText(u"loaded"_s);
    }

private:
    QPushButton *m_first;
    QPushButton *m_second;
    QPushButton *m_third;
};

// A press and a release at given event times, as the window system stamps them.
void clickAt(QWidget *button, quint64 pressedAt) {
    // The release follows the press by 60 ms, so a click at 1000 is released at 1060. The times
    // are given by the caller, which lets a test place two clicks any distance apart without
    // waiting.
    const QPointF centre = QRectF(button->rect()).center();
    for (const auto &[type, at] : {std::pair{QEvent::MouseButtonPress, pressedAt},
                                   std::pair{QEvent::MouseButtonRelease, pressedAt + 60}}) {
        // The last button argument is the state after the event: the left button is down after the
        // press, and none is after the release.
        QMouseEvent event(type, centre, button->mapToGlobal(centre), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        event.setTimestamp(at);
        QApplication::sendEvent(button, &event);
    }
}

// Hidden entries are asked for as well, since a left-over dot file would otherwise go unnoticed.
// The entries "." and ".." are left out because they would make any folder look filled.
bool folderIsEmpty(const ScreenHarness &harness) {
    return QDir(harness.folder()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace

// A harness is built in each test body or row, so the navigator, the dialogs and the folder start
// fresh. Most tests look at the list of loaded screens or at the current one after letting the
// put-off work finish.
class NavigationTest final : public QObject {
    Q_OBJECT

private slots:
    void show_buildsLoadsMaximisesAndFocusesFirstOfTabOrder();
    void unload_destroysScreenAndEndsWhenNoneLeft();
    void showThenUnloadOwnScreen_goesOn();
    void unloadThenShowSameScreen_goesOnWithFreshCopy();
    void unloadThenDialog_neverEndsDuringItButOnceNothingFollows_data();
    void unloadThenDialog_neverEndsDuringItButOnceNothingFollows();
    void platformClose_unloadsAndEndsWithNothingWritten_data();
    void platformClose_unloadsAndEndsWithNothingWritten();

    void title_clickAnywhere_showsMenuAndUnloadsTitle_data();
    void title_clickAnywhere_showsMenuAndUnloadsTitle();
    void title_anyKey_showsMenu_data();
    void title_anyKey_showsMenu();

    void menu_captionsAndFocus();
    void menu_numberedButton_opensGeneralScreen_data();
    void menu_numberedButton_opensGeneralScreen();
    void menu_four_endsProgramAtOnce();
    void menu_tabGoesDownTheChoices();
    void menu_enterOrSpacePressesFocusedButton_escapeDoesNothing_data();
    void menu_enterOrSpacePressesFocusedButton_escapeDoesNothing();
    void doubleClickThatLeavesScreen_doesNotPressTheNextScreen();
};

void NavigationTest::show_buildsLoadsMaximisesAndFocusesFirstOfTabOrder() {
    ScreenHarness harness;
    // The factory keeps a reference to the harness, so it must not be called once the harness is
    // gone; both live until the end of the test.
    harness.navigator.registerScreen(
        Probe, [&] { return std::make_unique<ProbeScreen>(harness.context); });
    Screen *screen = harness.show(Probe);
    QVERIFY(screen);
    QCOMPARE(harness.navigator.loadedScreens(), QStringList{Probe});
    QVERIFY(screen->isVisible());
    // Tested as a flag, because the window state can hold others beside it.
    QVERIFY(screen->windowState() & Qt::WindowMaximized);
    QCOMPARE(harness.control<QPushButton>(u"Second"_s)->text(), u"loaded"_s);
    // "First" is hidden by the load step, so the focus goes to the next of the tab order,
    // not to "Third", which was created first.
    QCOMPARE(harness.focusedName(), u"Second"_s);
}

void NavigationTest::unload_destroysScreenAndEndsWhenNoneLeft() {
    ScreenHarness harness;
    QPointer<Screen> menu = harness.show(screens::MenuPrincipal);
    QVERIFY(menu);
    // Unloading has two stages. The name leaves the list of loaded screens at once, while the
    // object's destruction and the end of the program are looked for after settle(). The QPointer
    // turns null when the screen is destroyed, which a plain pointer could not show.
    harness.navigator.unload(screens::MenuPrincipal);
    QVERIFY(!harness.navigator.isLoaded(screens::MenuPrincipal));
    QVERIFY(!harness.ended()); // only once the running handler has returned
    FITXES_STEP(harness.settle());
    QVERIFY(menu.isNull());
    QVERIFY(harness.ended());
}

void NavigationTest::showThenUnloadOwnScreen_goesOn() {
    ScreenHarness harness;
    QPointer<Screen> menu = harness.show(screens::MenuPrincipal);
    QVERIFY(menu);
    // The menu's handler both brings up the next screen and unloads its own. The menu has to be
    // really destroyed, and the program must not take its going for the end.
    FITXES_STEP(harness.click(u"Command2"_s));
    QCOMPARE(harness.current(), screens::EntrarGeneralTest);
    QVERIFY(menu.isNull());
    QVERIFY(!harness.ended());
}

void NavigationTest::unloadThenShowSameScreen_goesOnWithFreshCopy() {
    ScreenHarness harness;
    harness.navigator.registerScreen(
        Probe, [&] { return std::make_unique<ProbeScreen>(harness.context); });
    QPointer<Screen> first = harness.show(Probe);
    QVERIFY(first);
    // Counts the signal itself, so even a short moment between unload and show that was taken for
    // the end is caught, although a screen is current again afterwards.
    QSignalSpy ended(&harness.navigator, &Navigator::allUnloaded);
    FITXES_STEP(harness.click(u"Third"_s));
    FITXES_STEP(harness.settle());
    QCOMPARE(harness.current(), Probe);
    // The current name is the same before and after, so it is the destroyed first object that
    // proves the screen shown is a new one.
    QVERIFY(first.isNull());
    QVERIFY(harness.navigator.screen(Probe)->isVisible());
    QCOMPARE(ended.count(), 0);
    QVERIFY(!harness.ended());
}

void NavigationTest::unloadThenDialog_neverEndsDuringItButOnceNothingFollows_data() {
    // The screen shown once the dialog is answered; none ends the program.
    QTest::addColumn<QString>("next");
    QTest::newRow("then the menu") << screens::MenuPrincipal;
    QTest::newRow("then nothing") << QString();
}

void NavigationTest::unloadThenDialog_neverEndsDuringItButOnceNothingFollows() {
    QFETCH(QString, next);
    // An empty next means that nothing is shown after the dialog, and then the end is expected
    // once.
    const bool ends = next.isEmpty();
    ScreenHarness harness;
    harness.navigator.registerScreen(
        Probe, [&] { return std::make_unique<ProbeScreen>(harness.context); });
    // The cast holds because the factory registered just above makes a ProbeScreen under this
    // name. A null result stays null through it and is caught by the next check.
    auto *probe = static_cast<ProbeScreen *>(harness.show(Probe));
    QVERIFY(probe);
    QSignalSpy ended(&harness.navigator, &Navigator::allUnloaded);
    probe->m_endSpy = &ended;
    // Starts as true so that the check below fails if unloadAskThenShow does not get as far as
    // writing it.
    bool endedDuringDialog = true;
    probe->m_endedDuringDialog = &endedDuringDialog;
    // The nested loop may destroy the probe during this call, so the pointer is not used after it.
    probe->unloadAskThenShow(next);
    QVERIFY(!endedDuringDialog);
    FITXES_STEP(harness.settle());
    QCOMPARE(harness.current(), next);
    // The signal may come a little after settle(), so the count is waited for and not read once.
    QTRY_COMPARE(ended.count(), ends ? 1 : 0);
    QCOMPARE(harness.ended(), ends);
}

// Two screens with nothing to fill in, and three that are closed with a title half typed.
void NavigationTest::platformClose_unloadsAndEndsWithNothingWritten_data() {
    QTest::addColumn<QString>("screen");
    QTest::newRow("title") << screens::Titol;
    QTest::newRow("menu") << screens::MenuPrincipal;
    QTest::newRow("relations, half filled") << screens::EntrarGeneralRelacions;
    QTest::newRow("test, half filled") << screens::EntrarGeneralTest;
    QTest::newRow("hidden text, half filled") << screens::EntrarGeneralText;
}

void NavigationTest::platformClose_unloadsAndEndsWithNothingWritten() {
    QFETCH(QString, screen);
    ScreenHarness harness;
    QPointer<Screen> shown = harness.show(screen);
    QVERIFY(shown);
    // Text2 serves as the test for a screen that can be filled in; a screen without it is closed
    // as it stands.
    if (harness.findControl<QLineEdit>(u"Text2"_s))
        FITXES_STEP(harness.type(u"Text2"_s, u"Mig fet"_s));

    // Either answer will do: the close was accepted, or it was declined but the screen has gone
    // from view. When close() returns true the pointer is not looked at again, so the screen may
    // already be destroyed by then.
    QVERIFY(shown->close() || !shown->isVisible());
    FITXES_STEP(harness.settle());

    QVERIFY(shown.isNull());
    QVERIFY(harness.navigator.loadedScreens().isEmpty());
    QVERIFY(harness.ended());
    // The half-typed title must not have reached the shared data, nothing may have been asked of
    // the user, and no file may be left in the harness's folder.
    QVERIFY(harness.data.TitolFitxa.isEmpty());
    QVERIFY(harness.dialogs.calls().isEmpty());
    QVERIFY(folderIsEmpty(harness));
}

void NavigationTest::title_clickAnywhere_showsMenuAndUnloadsTitle_data() {
    QTest::addColumn<QString>("control");
    // The row names are the control names, so a failure tells which part of the title did not take
    // the click.
    for (const QString &name :
         {u"Label1"_s, u"Label2"_s, u"Label3"_s, u"Label4"_s, u"Picture1"_s, u"Picture2"_s})
        QTest::newRow(qPrintable(name)) << name;
    QTest::newRow("the screen itself") << QString();
}

void NavigationTest::title_clickAnywhere_showsMenuAndUnloadsTitle() {
    QFETCH(QString, control);
    ScreenHarness harness;
    Screen *title = harness.show(screens::Titol);
    QVERIFY(title);
    QCOMPARE(title->windowTitle(), u"GENERACIÓ DE FITXES HTML"_s);
    if (control.isEmpty()) {
        // The screen has no control name to give to harness.click(), so it is clicked directly at
        // a point near its corner, and the waiting is done by hand.
        QTest::mouseClick(title, Qt::LeftButton, {}, QPoint(20, 20));
        FITXES_STEP(harness.settle());
    } else {
        FITXES_STEP(harness.click(control));
    }
    // Comparing the whole list checks two things at once: the menu is there, and the title is not
    // there beside it.
    QCOMPARE(harness.navigator.loadedScreens(), QStringList{screens::MenuPrincipal});
    QVERIFY(!harness.ended());
}

void NavigationTest::title_anyKey_showsMenu_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("onSmallPicture");
    QTest::addColumn<bool>("leadsOn");
    // Eight keys on two targets make sixteen rows. The same key is tried both ways because a
    // focused picture receives it first, whereas without one the screen has to deal with it.
    for (const bool onPicture : {true, false}) {
        const char *where = onPicture ? "small picture" : "screen";
        QTest::addRow("Return, %s", where) << int(Qt::Key_Return) << 0 << onPicture << true;
        QTest::addRow("keypad Enter, %s", where) << int(Qt::Key_Enter) << 0 << onPicture << true;
        QTest::addRow("Space, %s", where) << int(Qt::Key_Space) << 0 << onPicture << true;
        // The screen says any key.
        QTest::addRow("a letter, %s", where) << int(Qt::Key_A) << 0 << onPicture << true;
        QTest::addRow("Escape, %s", where) << int(Qt::Key_Escape) << 0 << onPicture << true;
        // But not the focus moving, a modifier alone or a shortcut.
        QTest::addRow("Tab, %s", where) << int(Qt::Key_Tab) << 0 << onPicture << false;
        QTest::addRow("Shift, %s", where)
            << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << onPicture << false;
        QTest::addRow("Ctrl+Q, %s", where)
            << int(Qt::Key_Q) << int(Qt::ControlModifier) << onPicture << false;
    }
}

void NavigationTest::title_anyKey_showsMenu() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, onSmallPicture);
    QFETCH(bool, leadsOn);
    ScreenHarness harness;
    Screen *title = harness.show(screens::Titol);
    QVERIFY(title);
    QCOMPARE(harness.control<QLabel>(u"LabelComencar"_s)->text(),
             u"Prem una tecla o fes clic per començar"_s);
    QCOMPARE(harness.focusedName(), u"Picture2"_s);
    QWidget *target = harness.focused();
    // The focus is taken off the picture first, so that the key meets a screen where nothing is
    // focused, and is then sent to the screen itself.
    if (!onSmallPicture) {
        target->clearFocus();
        target = title;
    }
    // A key held down from an earlier screen leads nowhere; its first press does.
    QKeyEvent held(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QString(),
                   /*autorep=*/true);
    // Done for all rows, also for keys that lead on, so a key still down from the screen before
    // cannot skip the title. The check after it makes sure that the real press starts from the
    // title.
    QApplication::sendEvent(target, &held);
    FITXES_STEP(harness.settle());
    QCOMPARE(harness.current(), screens::Titol);
    // A key that leads on destroys the title and its picture, so neither target nor title is used
    // after this.
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    FITXES_STEP(harness.settle());
    // One screen is loaded in either case; leadsOn decides which.
    QCOMPARE(harness.navigator.loadedScreens(),
             QStringList{leadsOn ? screens::MenuPrincipal : screens::Titol});
}

void NavigationTest::menu_captionsAndFocus() {
    ScreenHarness harness;
    Screen *menu = harness.show(screens::MenuPrincipal);
    QVERIFY(menu);
    QCOMPARE(menu->windowTitle(), u"MENÚ PRINCIPAL"_s);
    QCOMPARE(harness.focusedName(), u"Command1"_s);
    // The captions do not follow the numbers in the names: Command4 shows "3" and Command3 shows
    // "4".
    const QList<std::pair<QString, QString>> captions{{u"Command1"_s, u"1"_s},
                                                      {u"Command2"_s, u"2"_s},
                                                      {u"Command4"_s, u"3"_s},
                                                      {u"Command3"_s, u"4"_s}};
    for (const auto &[name, caption] : captions)
        QCOMPARE(harness.control<QPushButton>(name)->text(), caption);
    // The buttons stand at their designed places, 120 twips below their labels' tops; the whole
    // design is moved to the middle of the window.
    const QPoint shift = harness.control(u"Label5"_s)->geometry().topLeft() - QPoint(104, 56);
    QCOMPARE(harness.control(u"Command4"_s)->geometry(), QRect(168, 368, 49, 33).translated(shift));
    // Label6 is designed at 360 and its button at 368: 8 pixels, which are 120 twips at 15 twips
    // to the pixel.
    QCOMPARE(harness.control(u"Label6"_s)->geometry().topLeft(), QPoint(280, 360) + shift);
    QCOMPARE(harness.control(u"Label5"_s)->geometry().size(), QSize(585, 57));
    // The same size as Label5, but 8 pixels further right and down.
    QCOMPARE(harness.control(u"Label1"_s)->geometry(), QRect(112, 64, 585, 57).translated(shift));
}

void NavigationTest::menu_numberedButton_opensGeneralScreen_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("next");
    QTest::newRow("1") << u"Command1"_s << screens::EntrarGeneralRelacions;
    QTest::newRow("2") << u"Command2"_s << screens::EntrarGeneralTest;
    // Pairs the odd one out: the button that shows "3" is the one named Command4.
    QTest::newRow("3 is Command4") << u"Command4"_s << screens::EntrarGeneralText;
}

void NavigationTest::menu_numberedButton_opensGeneralScreen() {
    QFETCH(QString, button);
    QFETCH(QString, next);
    ScreenHarness harness;
    FITXES_STEP(harness.show(screens::MenuPrincipal));
    FITXES_STEP(harness.click(button));
    // The general screen has to be the sole one loaded, so the menu must have unloaded itself.
    QCOMPARE(harness.navigator.loadedScreens(), QStringList{next});
    QVERIFY(!harness.ended());
}

void NavigationTest::menu_four_endsProgramAtOnce() {
    ScreenHarness harness;
    FITXES_STEP(harness.show(screens::MenuPrincipal));
    // Made before the click so that the signal is not missed. A count of exactly one also rules
    // out an end announced twice.
    QSignalSpy ended(&harness.navigator, &Navigator::allUnloaded);
    FITXES_STEP(harness.click(u"Command3"_s));
    QVERIFY(harness.navigator.loadedScreens().isEmpty());
    QCOMPARE(ended.count(), 1);
    QVERIFY(harness.dialogs.calls().isEmpty());
}

void NavigationTest::menu_tabGoesDownTheChoices() {
    ScreenHarness harness;
    FITXES_STEP(harness.show(screens::MenuPrincipal));
    QStringList visited{harness.focusedName()};
    // Six presses give seven names, the first control standing at both ends, which shows that the
    // round closes after the sixth choice.
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(harness.focused(), Qt::Key_Tab);
        visited.append(harness.focusedName());
    }
    // Down the choices as they stand: "3" is Command4, "4" Command3.
    QCOMPARE(visited, (QStringList{u"Command1"_s, u"Command2"_s, u"Command4"_s, u"Command3"_s,
                                   u"Command5"_s, u"Command6"_s, u"Command1"_s}));
}

void NavigationTest::menu_enterOrSpacePressesFocusedButton_escapeDoesNothing_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void NavigationTest::menu_enterOrSpacePressesFocusedButton_escapeDoesNothing() {
    QFETCH(int, key);
    ScreenHarness harness;
    FITXES_STEP(harness.show(screens::MenuPrincipal));
    // Escape must neither leave the menu nor move the focus: the Tab that follows is expected to
    // reach Command2, which it does from Command1.
    QTest::keyClick(harness.focused(), Qt::Key_Escape);
    FITXES_STEP(harness.settle());
    QCOMPARE(harness.current(), screens::MenuPrincipal);
    QTest::keyClick(harness.focused(), Qt::Key_Tab);
    QCOMPARE(harness.focusedName(), u"Command2"_s);
    // The press is made on the second button on purpose. Command1 would lead to another screen, so
    // arriving at EntrarGeneralTest shows that the focused button was pressed and not simply the
    // first.
    QTest::keyClick(harness.focused(), Qt::Key(key));
    FITXES_STEP(harness.settle());
    QCOMPARE(harness.current(), screens::EntrarGeneralTest);
}

void NavigationTest::doubleClickThatLeavesScreen_doesNotPressTheNextScreen() {
    ScreenHarness harness;
    FITXES_STEP(harness.show(screens::MenuPrincipal));
    // The double-click interval is a setting of the platform, so it is read and not assumed.
    const auto interval =
        static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    const quint64 start = 1'000'000;
    // The press is stamped 1,000,000 and the release 1,000,060.
    clickAt(harness.control(u"Command1"_s), start);
    FITXES_STEP(harness.settle());
    QCOMPARE(harness.current(), screens::EntrarGeneralRelacions);

    // The second click of the double click lands on "Cancel·lar" of the new screen.
    clickAt(harness.control(u"Command1"_s), start + 120);
    FITXES_STEP(harness.settle());
    QCOMPARE(harness.current(), screens::EntrarGeneralRelacions);

    // A click of its own, later, is taken.
    clickAt(harness.control(u"Command1"_s), start + 120 + interval + 200);
    FITXES_STEP(harness.settle());
    QCOMPARE(harness.current(), screens::MenuPrincipal);
}

// Runs the slots in the order of their declaration, under a QApplication made here. The moc output
// is included below because NavigationTest is defined in this source file.
QTEST_MAIN(NavigationTest)
#include "tst_navigation.moc"

#include <memory>
