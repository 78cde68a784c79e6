#pragma once

#include "WizardScreen.h"

class QListWidget;
class QPlainTextEdit;

namespace fitxes {

// ENTRAR_TEXT: the text of a hidden-text sheet, the words hidden in it, and the sheet written.
class TextEntryScreen final : public WizardScreen {
    Q_OBJECT

public:
    explicit TextEntryScreen(ScreenContext &context);

    void load() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void hideSelection();
    void createSheet();

    QPlainTextEdit *m_text = nullptr;
    QListWidget *m_words = nullptr;
};

} // namespace fitxes
