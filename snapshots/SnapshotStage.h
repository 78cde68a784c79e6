#pragma once

#include "output/RandomSource.h"
#include "sheetdata/SheetData.h"
#include "shell/Dialogs.h"
#include "shell/Navigator.h"
#include "shell/Screen.h"
#include "shell/ScreenContext.h"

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
};

// A fresh program for one snapshot: its record, navigator and screens.
class SnapshotStage final {
public:
    SnapshotStage();

    SheetData data;
    Navigator navigator;
    SilentDialogs dialogs;
    ClockSeededRandom random;
    ScreenContext context{data, navigator, dialogs, random};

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
