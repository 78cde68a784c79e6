#include "CrLfText.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

const QString LineBreak = u"\r\n"_s;

} // namespace

QString crLfText(const QTextDocument &document) {
    QString text;
    // characterCount() holds one position per block break and one for the final one.
    text.reserve(document.characterCount() + document.blockCount());
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            text += LineBreak;
        text += block.text();
    }
    return text;
}

CrLfSelection crLfSelection(const QTextCursor &cursor) {
    CrLfSelection selection;
    if (!cursor.hasSelection() || !cursor.document())
        return selection;
    const int start = cursor.selectionStart();
    // Each block break before the start is one document position but two characters.
    const int breaksBefore = cursor.document()->findBlock(start).blockNumber();
    selection.start = qint64{start} + breaksBefore;
    selection.text = cursor.selectedText();
    selection.text.replace(QChar::ParagraphSeparator, LineBreak);
    return selection;
}

} // namespace fitxes
