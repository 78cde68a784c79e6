#pragma once

#include "Dialogs.h"

namespace fitxes::testing {

// Dialogs with no user behind them, for runs that never ask one (snapshots, benchmarks): every
// question is answered answerYes, every text and file dialog cancelled; messages and questions
// are counted.
class SilentDialogs final : public Dialogs {
public:
    void showMessage(const QString &) override { ++messages; }
    bool askYesNo(const QString &, const QString &) override {
        ++questions;
        return answerYes;
    }
    std::optional<QString> askText(const QString &, const QString &, const QString &) override {
        return std::nullopt;
    }
    std::optional<QString> pickFile(FileDialogPreset) override { return std::nullopt; }
    std::optional<QString> pickSaveFile(SaveDialogPreset, const QString &) override {
        return std::nullopt;
    }

    bool answerYes = false;
    int messages = 0;
    int questions = 0;
};

} // namespace fitxes::testing
