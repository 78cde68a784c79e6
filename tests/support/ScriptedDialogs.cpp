/*
 * Each question takes the same path: it is logged in m_calls, then take() runs the pending hook,
 * removes the front answer and checks its kind. The queue is shared by all kinds of question, so a
 * test must queue its answers in the order the dialogs will open. Messages are only logged and use
 * up no answer.
 */
#include "ScriptedDialogs.h"

#include <QTest>

namespace fitxes::testing {

ScriptedDialogs::~ScriptedDialogs() {
    // Outside a test function (a test case's set-up, say) there is no test to fail.
    if (!QTest::currentTestFunction())
        return;
    // A test that failed already may well have stopped before its questions came.
    if (!m_answers.isEmpty() && !QTest::currentTestFailed()) {
        QTest::qFail(
            qPrintable(
                QStringLiteral("%1 scripted answer(s) never asked for").arg(m_answers.size())),
            __FILE__, __LINE__);
    }
}

void ScriptedDialogs::answerYesNo(bool yes) {
    m_answers.append(YesNo{yes});
}

void ScriptedDialogs::answerText(const QString &text) {
    m_answers.append(Text{text});
}

void ScriptedDialogs::answerFile(const QString &path) {
    m_answers.append(File{path});
}

void ScriptedDialogs::answerSaveFile(const QString &path) {
    m_answers.append(SaveFile{path});
}

// An empty optional keeps Cancel apart from answerText with an empty string, which is OK on an
// empty box.
void ScriptedDialogs::cancelText() {
    m_answers.append(Text{std::nullopt});
}

void ScriptedDialogs::cancelFile() {
    m_answers.append(File{std::nullopt});
}

void ScriptedDialogs::cancelSaveFile() {
    m_answers.append(SaveFile{std::nullopt});
}

// Holds one action at a time: a second call before the next question replaces the first.
void ScriptedDialogs::onNextQuestion(std::function<void()> action) {
    m_beforeNextAnswer = std::move(action);
}

void ScriptedDialogs::recordError(const QString &error) {
    m_errors.append(error);
    // Fails the running test at once, so that its next step stops it.
    if (QTest::currentTestFunction())
        QTest::qFail(qPrintable(QStringLiteral("dialog: ") + error), __FILE__, __LINE__);
}

// On failure T{} stands in for the answer, so the asking screen sees No or Cancel and carries on
// until the test's next check.
template<typename T> T ScriptedDialogs::take(const QString &what) {
    // The hook is emptied before it runs, so it serves one question and may set another for the
    // next. Running it before the queue is checked lets it queue the very answer needed.
    if (m_beforeNextAnswer)
        std::exchange(m_beforeNextAnswer, {})();
    if (m_answers.isEmpty()) {
        recordError(QStringLiteral("unexpected %1").arg(what));
        return T{};
    }
    // An answer of the wrong kind is used up too: with a text and then a yes queued, a first
    // askYesNo fails and gives false, and a second gets the yes.
    const Answer answer = m_answers.takeFirst();
    if (!std::holds_alternative<T>(answer)) {
        recordError(QStringLiteral("%1 asked while another kind of answer was next").arg(what));
        return T{};
    }
    return std::get<T>(answer);
}

void ScriptedDialogs::showMessage(const QString &text) {
    m_calls.append({Call::Kind::Message, text, {}, {}});
}

bool ScriptedDialogs::askYesNo(const QString &text, const QString &title) {
    m_calls.append({Call::Kind::YesNo, text, title, {}});
    return take<YesNo>(QStringLiteral("askYesNo: ") + text).yes;
}

std::optional<QString> ScriptedDialogs::askText(const QString &prompt, const QString &title,
                                                const QString &defaultText) {
    m_calls.append({Call::Kind::Text, prompt, title, defaultText});
    return take<Text>(QStringLiteral("askText: ") + prompt).text;
}

std::optional<QString> ScriptedDialogs::pickFile(FileDialogPreset preset) {
    m_calls.append({Call::Kind::File, {}, {}, {}, preset});
    return take<File>(QStringLiteral("pickFile")).path;
}

std::optional<QString> ScriptedDialogs::pickSaveFile(SaveDialogPreset preset,
                                                     const QString &suggested) {
    Call call{Call::Kind::SaveFile, {}, {}, suggested};
    // Set by name because preset, the open dialog's field, comes before savePreset in Call and
    // keeps its default here.
    call.savePreset = preset;
    m_calls.append(call);
    return take<SaveFile>(QStringLiteral("pickSaveFile")).path;
}

QStringList ScriptedDialogs::messages() const {
    QStringList texts;
    for (const Call &call : m_calls) {
        if (call.kind == Call::Kind::Message)
            texts.append(call.text);
    }
    return texts;
}

QStringList ScriptedDialogs::questions() const {
    QStringList texts;
    for (const Call &call : m_calls) {
        // File pickers are left out, as their calls carry no text.
        if (call.kind == Call::Kind::YesNo || call.kind == Call::Kind::Text)
            texts.append(call.text);
    }
    return texts;
}

} // namespace fitxes::testing
