#pragma once

#include "shell/WizardScreen.h"

class QLabel;
class QRadioButton;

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
    QRadioButton *m_questionText = nullptr;
    QRadioButton *m_questionImage = nullptr;
    QRadioButton *m_answersText = nullptr;
    QRadioButton *m_answersImage = nullptr;
};

} // namespace fitxes
