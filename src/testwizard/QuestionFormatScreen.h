#pragma once

#include "WizardScreen.h"

class QLabel;

namespace fitxes {

// The kind of one question and the kind shared by its answers: text, image or sound.
class QuestionFormatScreen final : public WizardScreen {
    Q_OBJECT

public:
    explicit QuestionFormatScreen(ScreenContext &context);

    void load() override;

private:
    void confirm();

    QLabel *m_headingNumber = nullptr;
    QLabel *m_promptNumber = nullptr;
    QLabel *m_prompt = nullptr;
    KindOptions m_question;
    KindOptions m_answers;
};

} // namespace fitxes
