#pragma once

#include "Dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <variant>

namespace fitxes::testing {

// Answers the screens' questions from a queue and records every call. A question asked with
// no answer queued, or of another kind than the next answer, is recorded in errors() and fails
// the running test at once; an answer nobody asked for fails it when the double goes away at the
// end of the test.
class ScriptedDialogs final : public Dialogs {
public:
    ScriptedDialogs() = default;
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs &) = delete;
    ScriptedDialogs &operator=(const ScriptedDialogs &) = delete;

    struct Call {
        enum class Kind { Message, YesNo, Text, File, SaveFile };
        Kind kind;
        QString text;
        QString title;
        QString defaultText;
        FileDialogPreset preset = FileDialogPreset::ImageFileDialog;
        SaveDialogPreset savePreset = SaveDialogPreset::SheetSaveDialog;
    };

    void answerYesNo(bool yes);
    // OK with the text as typed, possibly empty.
    void answerText(const QString &text);
    void answerFile(const QString &path);
    void answerSaveFile(const QString &path);
    // The dialog's Cancel, which is no empty answer.
    void cancelText();
    void cancelFile();
    void cancelSaveFile();
    // Runs while the dialog is "open", e.g. to look at the screen behind it.
    void onNextQuestion(std::function<void()> action);

    void showMessage(const QString &text) override;
    bool askYesNo(const QString &text, const QString &title) override;
    std::optional<QString> askText(const QString &prompt, const QString &title,
                                   const QString &defaultText) override;
    std::optional<QString> pickFile(FileDialogPreset preset) override;
    std::optional<QString> pickSaveFile(SaveDialogPreset preset, const QString &suggested) override;

    const QList<Call> &calls() const { return m_calls; }
    QStringList messages() const;
    QStringList questions() const; // the texts of askYesNo and the prompts of askText
    bool allAnswered() const { return m_answers.isEmpty(); }
    const QStringList &errors() const { return m_errors; }

private:
    struct YesNo {
        bool yes;
    };
    // Nothing stands for Cancel.
    struct Text {
        std::optional<QString> text;
    };
    struct File {
        std::optional<QString> path;
    };
    struct SaveFile {
        std::optional<QString> path;
    };
    using Answer = std::variant<YesNo, Text, File, SaveFile>;

    template<typename T> T take(const QString &what);
    void recordError(const QString &error);

    QList<Answer> m_answers;
    QList<Call> m_calls;
    QStringList m_errors;
    std::function<void()> m_beforeNextAnswer;
};

} // namespace fitxes::testing
