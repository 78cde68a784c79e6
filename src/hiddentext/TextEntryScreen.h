#pragma once

#include "WizardScreen.h"

class QListWidget;
class QPlainTextEdit;

namespace fitxes {

struct SheetData;

// ENTRAR_TEXT: the text of a hidden-text sheet, the words hidden in it, and the sheet written.
class TextEntryScreen final : public WizardScreen {
    Q_OBJECT

public:
    explicit TextEntryScreen(ScreenContext &context);

    void load() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadOpenedSheet(const SheetData &opened);
    void hideSelection();
    void removeChosenWord();
    // Drops the hidden words whose offsets no longer hold them in text and tells the user
    // which; true when any was dropped.
    bool dropMovedWords(const QString &text);
    void createSheet();

    QPlainTextEdit *m_text = nullptr;
    QListWidget *m_words = nullptr;
};

} // namespace fitxes
