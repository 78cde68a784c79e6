#pragma once

#include "shell/WizardScreen.h"

class QComboBox;
class QRadioButton;

namespace fitxes {

// ELEGIR_TIPUS_RELACIONS: how many pairs the sheet has and what each column holds.
class RelationKindScreen final : public WizardScreen {
    Q_OBJECT

public:
    explicit RelationKindScreen(ScreenContext &context);

    void load() override;

private:
    void confirm();

    QComboBox *m_count = nullptr;
    QRadioButton *m_leftText = nullptr;
    QRadioButton *m_leftImage = nullptr;
    QRadioButton *m_rightText = nullptr;
    QRadioButton *m_rightImage = nullptr;
};

} // namespace fitxes
