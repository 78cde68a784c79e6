#pragma once

#include "ProgramScreens.h"
#include "Screen.h"
#include "ScriptedBrowser.h"
#include "ScriptedDialogs.h"
#include "ScriptedRandom.h"
#include "SheetPages.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <source_location>
#include <vector>

class QPushButton;

// Runs one step of a test, such as a harness call or a helper of steps, and returns from the
// calling function as soon as the current test has failed: a failed check inside a helper stops
// the test there, instead of letting it run on against a screen it never reached. A test that
// has failed already takes no further step.
#define FITXES_STEP(...)                                                                           \
    do {                                                                                           \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
        __VA_ARGS__;                                                                               \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

namespace fitxes::testing {

// The whole program with its real screens, scripted dialogs and a scripted random source,
// working in a fresh temporary folder that is the current one while the harness lives.
// Every step fails the current test where it goes wrong: a screen that is not shown or never
// becomes active, a missing control, a dialog nobody expected or an answer nobody asked for.
class ScreenHarness final {
public:
    // Where a step was called from: its failures point at that line of the test.
    using Where = std::source_location;

    ScreenHarness();
    ~ScreenHarness();

    ScriptedDialogs dialogs;
    ScriptedRandom random;
    ScriptedBrowser browser;

private:
    ProgramScreens m_program{dialogs, random, browser};

public:
    SheetData &data = m_program.data;
    Navigator &navigator = m_program.navigator;
    ScreenContext &context = m_program.context;
    SheetSharing &sharing = m_program.sharing;

    // Shows a screen through the navigator and waits until its window is active; a screen that
    // is not shown, or never becomes active, fails the test and gives nullptr.
    Screen *show(const QString &name, Where where = Where::current());
    // The only loaded screen's name, or an empty text when none or several are loaded.
    QString current() const;
    // Lets queued unloads and deletions run, as the event loop would after a handler; the screen
    // left current must become active.
    void settle(Where where = Where::current());
    bool ended() const { return m_ended; }

    // The control of the current screen by name. A missing one, or one of another type, fails
    // the test with its name; a detached stand-in of type T is given instead, so that the line
    // in hand does not crash, and the test returns at its next check or step.
    template<typename T = QWidget>
    T *control(const QString &name, Where where = Where::current()) const {
        if (T *found = findControl<T>(name))
            return found;
        failMissing(name, T::staticMetaObject.className(), where);
        auto standIn = std::make_unique<T>();
        T *given = standIn.get();
        m_standIns.push_back(std::move(standIn));
        return given;
    }
    // The same lookup without a failure, for a control that a screen may lack.
    template<typename T = QWidget> T *findControl(const QString &name) const {
        Screen *screen = navigator.screen(current());
        return screen ? screen->findChild<T *>(name) : nullptr;
    }
    // Clicks a control of the current screen, then settles. A missing or hidden control fails
    // the test.
    void click(const QString &name, Where where = Where::current());
    // Types into a control of the current screen; any Unicode text.
    void type(const QString &name, const QString &text, Where where = Where::current());
    void pressEnter(const QString &name, Where where = Where::current());
    QWidget *focused() const;
    QString focusedName() const;

    QString folder() const { return m_folder.path(); }
    QString pathOf(const QString &fileName) const;
    // The bytes of a file of the folder; a missing or unreadable one fails the test.
    QByteArray fileBytes(const QString &fileName, Where where = Where::current()) const;

private:
    void failMissing(const QString &name, const char *type, Where where) const;
    void waitUntilActive(Screen *screen, const QString &name, Where where);

    QTemporaryDir m_folder;
    QString m_previousFolder;
    bool m_ended = false;
    mutable std::vector<std::unique_ptr<QWidget>> m_standIns;
};

// Focuses the widget and types the text key by key, any character included: printable ASCII,
// tab, and CR or LF as Enter, as their keys; everything else (NUL, the other controls, any
// Unicode) as the text of a key, the way an input method delivers it.
void typeInto(QWidget *widget, const QString &text);

// A fixture copied into the harness's folder under name (its own by default), readable and
// writable by its owner alone, so that nothing touches the original. A failed copy fails the
// test and gives an empty path.
QString copyOfFixture(const ScreenHarness &h, const QString &fixture, const QString &name = {},
                      ScreenHarness::Where where = ScreenHarness::Where::current());

} // namespace fitxes::testing
