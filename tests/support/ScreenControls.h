#pragma once

#include "ScreenHarness.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QStringList>

// What the hidden-text screen and the share screen show, read through the harness.
namespace fitxes::testing {

// The hidden-text screen's text box.
inline QPlainTextEdit *textBox(const ScreenHarness &h,
                               ScreenHarness::Where where = ScreenHarness::Where::current()) {
    return h.control<QPlainTextEdit>(QStringLiteral("Text"), where);
}

// The items of a list of the current screen, in order; by default the hidden words.
inline QStringList listed(const ScreenHarness &h, const QString &name = QStringLiteral("Llista"),
                          ScreenHarness::Where where = ScreenHarness::Where::current()) {
    QStringList items;
    auto *list = h.control<QListWidget>(name, where);
    for (int i = 0; list && i < list->count(); ++i)
        items.append(list->item(i)->text());
    return items;
}

} // namespace fitxes::testing
