#include "CrLfText.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <utility>

namespace fitxes {

QString crLfText(const QTextDocument &document) {
    // The raw text holds each block break as U+2029 and drops the final one.
    return crLfFromRaw(document.toRawText());
}

QString rawSelection(const QTextCursor &cursor) {
    const QTextDocument *document = cursor.document();
    const int start = cursor.selectionStart();
    const int length = cursor.selectionEnd() - start;
    // selectedText() walks the document's pieces; one copy of the whole raw text costs less once
    // the selection is a good part of it.
    if (!document || length < document->characterCount() / 4)
        return cursor.selectedText();
    // Cut in place: a second copy of a text this long costs as much as the first.
    QString raw = document->toRawText();
    raw.truncate(start + length);
    raw.remove(0, start);
    return raw;
}

QString crLfFromRaw(QString raw) {
    const qsizetype breaks = raw.count(QChar::ParagraphSeparator);
    if (breaks == 0)
        return raw;
    // Built in one pass into its final size: QString::replace(QChar, QString) takes time
    // quadratic in the matches in Qt 6.4.
    QString text(raw.size() + breaks, Qt::Uninitialized);
    QChar *out = text.data();
    for (const QChar c : std::as_const(raw)) {
        if (c == QChar::ParagraphSeparator) {
            *out++ = u'\r';
            *out++ = u'\n';
        } else {
            *out++ = c;
        }
    }
    return text;
}

qint64 crLfOffset(const QTextDocument &document, int position) {
    return qint64{position} + document.findBlock(position).blockNumber();
}

} // namespace fitxes
