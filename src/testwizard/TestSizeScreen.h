#pragma once

#include "WizardScreen.h"

class QComboBox;
class QLineEdit;

namespace fitxes {

// How many questions the test has (1 to 20, stepped with "+" and "-") and how many answers
// each question offers (3 to 5).
class TestSizeScreen final : public WizardScreen {
    Q_OBJECT

public:
    explicit TestSizeScreen(ScreenContext &context);

    void load() override;

private:
    void stepCount(int step);
    void confirm();

    QLineEdit *m_questionCount = nullptr;
    QComboBox *m_answerCount = nullptr;
};

} // namespace fitxes
