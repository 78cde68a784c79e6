/*
 * Appends three snapshots of one text screen to the list: as it opens, with several words hidden,
 * and with one very long word hidden. Nothing is shown while the list is built; each entry pairs a
 * name with a function that runs later on a stage. The last two show the screen first, because
 * controls are looked up in the screen last shown, then fill the box, select a word and click the
 * button.
 */
#include "ProgramScreenNames.h"
#include "SnapshotStage.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

using namespace Qt::Literals::StringLiterals;

namespace fitxes::snapshots {

namespace {

// Selects the first occurrence of the word, which must be in the text, since a missing one gives
// index -1. The long word starts at 20, after "Una paraula llarga: ", and ends at 4010.
void selectWord(QPlainTextEdit *box, const QString &word) {
    const int start = static_cast<int>(box->toPlainText().indexOf(word));
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(start + static_cast<int>(word.size()), QTextCursor::KeepAnchor);
    // textCursor() gave a copy, so the box's selection changes only here.
    box->setTextCursor(cursor);
}

// A text with four words hidden, one accented, and a fifth selected, the focus on "Amagar".
void prepareWithWords(SnapshotStage &stage) {
    stage.show(screens::EntrarText);
    auto *box = stage.control<QPlainTextEdit>(u"Text"_s);
    auto *hide = stage.control<QPushButton>(u"Seleccionar"_s);
    box->setPlainText(u"El gat menja peix a la cuina mentre la gossa dorm al jardí.\n"
                      "Quan arriba la nit, el gat surt a passejar per la teulada i la gossa "
                      "borda a la lluna.\n"
                      "Al matí tots dos esmorzen junts."_s);
    for (const QString &word : {u"gossa"_s, u"jardí"_s, u"teulada"_s, u"lluna"_s}) {
        selectWord(box, word);
        hide->click();
    }
    selectWord(box, u"cuina"_s);
    hide->setFocus();
}

// A run of 4000 characters without a blank, hidden: it wraps anywhere, and its row is cut.
void prepareWithLongWord(SnapshotStage &stage) {
    stage.show(screens::EntrarText);
    auto *box = stage.control<QPlainTextEdit>(u"Text"_s);
    // 21 characters repeated 190 times give 3990.
    const QString word = u"supercalifragilístic-"_s.repeated(190);
    box->setPlainText(u"Una paraula llarga: "_s + word + u"\nI una línia curta."_s);
    selectWord(box, word);
    stage.control<QPushButton>(u"Seleccionar"_s)->click();
}

} // namespace

void addHiddenTextSnapshots(SnapshotList &list) {
    list.append(
        {screens::EntrarText, [](SnapshotStage &stage) { stage.show(screens::EntrarText); }});
    list.append({screens::EntrarText + u"_words"_s, prepareWithWords});
    list.append({screens::EntrarText + u"_long_word"_s, prepareWithLongWord});
}

} // namespace fitxes::snapshots
