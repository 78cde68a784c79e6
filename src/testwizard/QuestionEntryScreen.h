#pragma once

#include "ContentKind.h"
#include "Result.h"
#include "SheetData.h"
#include "WizardScreen.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fitxes {

// The contents of one question: its file, its text, its answers and the right one. Adapts at
// load to the question's kind, the answers' kind and the number of answers; the last question
// writes the sheet.
class QuestionEntryScreen final : public WizardScreen {
    Q_OBJECT

public:
    explicit QuestionEntryScreen(ScreenContext &context);

    void load() override;

private:
    struct AnswerRow {
        QLabel *letter = nullptr;
        QLineEdit *box = nullptr;
        QPushButton *picker = nullptr;
        QLabel *fileCaption = nullptr;
    };
    static constexpr int RowCount = MaxAnswers;

    ContentKind questionKind() const;
    ContentKind answersKind() const;
    // The answer rows this test asks for: the first NumRespostes, 3 to 5.
    int askedRows() const;
    // The question's file, text, answers and letter as the opened sheet has them, if one is.
    void fillFromOpenedSheet();
    // Done when the entries pass; otherwise the first refusal, as the user is told it.
    Result<void> checkEntries() const;
    void store();
    void confirm();

    QLabel *m_number = nullptr;
    QLabel *m_questionCaption = nullptr;
    QLineEdit *m_questionFile = nullptr;
    QPushButton *m_questionPicker = nullptr;
    QLineEdit *m_questionText = nullptr;
    std::array<AnswerRow, RowCount> m_rows;
    QComboBox *m_rightAnswer = nullptr;
    QPushButton *m_confirm = nullptr;
};

} // namespace fitxes
