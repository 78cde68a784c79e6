#include "EnteredValues.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

namespace fitxes {

EnteredValues EnteredValues::of(const QWidget *screen) {
    EnteredValues entered;
    // findChildren gives the same controls in the same order for as long as the screen lives.
    for (const QWidget *control : screen->findChildren<QWidget *>()) {
        if (const auto *box = qobject_cast<const QLineEdit *>(control)) {
            // A list's own line edit follows its chosen entry.
            if (!qobject_cast<const QComboBox *>(box->parent()))
                entered.m_values.append(box->text());
        } else if (const auto *text = qobject_cast<const QPlainTextEdit *>(control)) {
            entered.m_values.append(text->toPlainText());
        } else if (const auto *list = qobject_cast<const QComboBox *>(control)) {
            entered.m_values.append(list->currentIndex());
        } else if (const auto *option = qobject_cast<const QAbstractButton *>(control)) {
            if (option->isCheckable())
                entered.m_values.append(option->isChecked());
        } else if (const auto *rows = qobject_cast<const QListWidget *>(control)) {
            QStringList texts;
            for (int row = 0; row < rows->count(); ++row)
                texts.append(rows->item(row)->text());
            entered.m_values.append(texts);
        }
    }
    return entered;
}

} // namespace fitxes
