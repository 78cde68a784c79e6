#pragma once

#include "WizardScreen.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace fitxes {

// ENTRAR_DADES_RELACIONS: one pair of the relation, shown afresh for every pair. Confirming the
// last pair writes the sheet and offers its copies.
class RelationElementScreen final : public WizardScreen {
    Q_OBJECT

public:
    explicit RelationElementScreen(ScreenContext &context);

    void load() override;

private:
    struct Column {
        QLabel *caption;
        QLineEdit *box;
        QPushButton *picker;
    };

    // The pair's members as the opened sheet has them, if a sheet is opened.
    void fillFromOpenedSheet();
    void confirm();
    void createSheet();

    QLabel *m_leftNumber = nullptr;
    QLabel *m_rightNumber = nullptr;
    QLabel *m_prompt = nullptr;
    Column m_left{};
    Column m_right{};
    QPushButton *m_confirm = nullptr;
};

} // namespace fitxes
