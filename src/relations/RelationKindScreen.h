#pragma once

#include "WizardScreen.h"

class QComboBox;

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
    KindOptions m_left;
    KindOptions m_right;
};

} // namespace fitxes
