#pragma once

#include "Dialogs.h"
#include "ProgramScreens.h"
#include "RandomSource.h"
#include "Screen.h"
#include "WebBrowser.h"

#include <QList>
#include <QString>
#include <functional>

namespace fitxes::snapshots {

// Dialogs that answer nothing: a snapshot never asks the user.
class SilentDialogs final : public Dialogs {
public:
    void showMessage(const QString &) override {}
    bool askYesNo(const QString &, const QString &) override { return false; }
    QString askText(const QString &, const QString &, const QString &) override { return {}; }
    QString pickFile(FileDialogPreset) override { return {}; }
    QString pickSaveFile(SaveDialogPreset, const QString &) override { return {}; }
};

// A browser that opens nothing.
class NoBrowser final : public WebBrowser {
public:
    Result<void> openPage(const QString &) override { return {}; }
};

// A fresh program for one snapshot: its record, navigator and screens.
class SnapshotStage final {
public:
    SilentDialogs dialogs;
    ClockSeededRandom random;
    NoBrowser browser;

private:
    ProgramScreens m_program{dialogs, random, browser};

public:
    SheetData &data = m_program.data;
    Navigator &navigator = m_program.navigator;
    ScreenContext &context = m_program.context;
    SheetSharing &sharing = m_program.sharing;

    Screen *show(const QString &name);
    // The control of the screen last shown.
    template<typename T = QWidget> T *control(const QString &name) const {
        return m_shown ? m_shown->findChild<T *>(name) : nullptr;
    }
    Screen *shown() const { return m_shown; }

private:
    Screen *m_shown = nullptr;
};

struct Snapshot {
    // The PNG's name without its extension.
    QString name;
    // Shows a screen on the stage and brings it into the state to render.
    std::function<void(SnapshotStage &)> prepare;
};

using SnapshotList = QList<Snapshot>;

void addShellSnapshots(SnapshotList &list);
void addRelationSnapshots(SnapshotList &list);
void addTestSnapshots(SnapshotList &list);
void addHiddenTextSnapshots(SnapshotList &list);

} // namespace fitxes::snapshots
