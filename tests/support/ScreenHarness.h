#pragma once

#include "ProgramScreens.h"
#include "Screen.h"
#include "ScriptedDialogs.h"
#include "ScriptedRandom.h"
#include "SheetPages.h"

#include <QTemporaryDir>
#include <QTest>

class QPushButton;

namespace fitxes::testing {

// The whole program with its real screens, scripted dialogs and a scripted random source,
// working in a fresh temporary folder that is the current one while the harness lives.
class ScreenHarness final {
public:
    ScreenHarness();
    ~ScreenHarness();

    ScriptedDialogs dialogs;
    ScriptedRandom random;

private:
    ProgramScreens m_program{dialogs, random};

public:
    SheetData &data = m_program.data;
    Navigator &navigator = m_program.navigator;
    ScreenContext &context = m_program.context;

    // Shows a screen through the navigator and waits until its window is active.
    Screen *show(const QString &name);
    // The only loaded screen's name, or an empty text when none or several are loaded.
    QString current() const;
    // Lets queued unloads and deletions run, as the event loop would after a handler.
    void settle();
    bool ended() const { return m_ended; }

    template<typename T = QWidget> T *control(const QString &name) const {
        Screen *screen = navigator.screen(current());
        return screen ? screen->findChild<T *>(name) : nullptr;
    }
    // Clicks a control of the current screen, then settles.
    void click(const QString &name);
    // Types into a control of the current screen; any Unicode text.
    void type(const QString &name, const QString &text);
    void pressEnter(const QString &name);
    QWidget *focused() const;
    QString focusedName() const;

    QString folder() const { return m_folder.path(); }
    QString pathOf(const QString &fileName) const;
    QByteArray fileBytes(const QString &fileName) const;

private:
    QTemporaryDir m_folder;
    QString m_previousFolder;
    bool m_ended = false;
};

// Focuses the widget and types the text key by key, any Unicode included.
void typeInto(QWidget *widget, const QString &text);

} // namespace fitxes::testing
