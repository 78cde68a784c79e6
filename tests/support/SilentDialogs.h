#pragma once

#include "Dialogs.h"

namespace fitxes::testing {

// Dialogs with no user behind them, for runs that never ask one (snapshots, benchmarks): every
// question is answered answerYes, every text and file left empty; messages and questions are
// counted.
class SilentDialogs final : public Dialogs {
public:
    void showMessage(const QString &) override { ++messages; }
    bool askYesNo(const QString &, const QString &) override {
        ++questions;
        return answerYes;
    }
    QString askText(const QString &, const QString &, const QString &) override { return {}; }
    QString pickFile(FileDialogPreset) override { return {}; }
    QString pickSaveFile(SaveDialogPreset, const QString &) override { return {}; }

    bool answerYes = false;
    int messages = 0;
    int questions = 0;
};

} // namespace fitxes::testing
