#include "LongWordWrapping.h"

#include "BusyCursor.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

namespace fitxes {

namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// Only a block longer than the limit can hold such a run, and its length costs nothing to ask.
bool blocksHoldLongWord(QTextBlock block, const QTextBlock &last) {
    for (; block.isValid(); block = block.next()) {
        if (block.length() > LongestWrappedWord && holdsLongWord(block.text()))
            return true;
        if (block == last)
            break;
    }
    return false;
}

void setAnywhere(QPlainTextEdit *box, bool anywhere) {
    const QTextOption::WrapMode mode =
        anywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
    if (box->wordWrapMode() != mode) {
        // The whole text is laid out again: seconds for some megabytes.
        const BusyCursor busy;
        box->setWordWrapMode(mode);
    }
}

} // namespace

bool holdsLongWord(QStringView text) {
    qsizetype run = 0;
    for (const QChar c : text) {
        run = isBlank(c) ? 0 : run + 1;
        if (run > LongestWrappedWord)
            return true;
    }
    return false;
}

void prepareWrappingFor(QPlainTextEdit *box, QStringView text) {
    if (holdsLongWord(text))
        setAnywhere(box, true);
}

void wrapLongWordsAnywhere(QPlainTextEdit *box) {
    // Emitted before the document is laid out again, so the wrapping changed here is the one
    // the new text is laid out with.
    QObject::connect(box->document(), &QTextDocument::contentsChange, box,
                     [box](int position, int removed, int added) {
                         const QTextDocument &document = *box->document();
                         if (box->wordWrapMode() != QTextOption::WrapAnywhere) {
                             if (blocksHoldLongWord(document.findBlock(position),
                                                    document.findBlock(position + added)))
                                 setAnywhere(box, true);
                         } else if (removed > 0) {
                             // The long word may be gone; only long blocks are read.
                             setAnywhere(
                                 box, blocksHoldLongWord(document.begin(), document.lastBlock()));
                         }
                     });
}

} // namespace fitxes
