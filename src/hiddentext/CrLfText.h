#pragma once

#include <QString>

class QTextCursor;
class QTextDocument;

namespace fitxes {

// A text box's document read as the sheet holds it: every line break is CR LF and every other
// character is kept as typed (toPlainText() would turn no-break spaces into blanks).
QString crLfText(const QTextDocument &document);

// A cursor's selection as the document holds it, each block break one U+2029: what
// selectedText() gives. A long one is copied from the raw text, several times faster.
QString rawSelection(const QTextCursor &cursor);

// Text read from a document, its raw text or a cursor's selectedText(), in those terms: each
// block break (U+2029) becomes CR LF and every other character is kept.
QString crLfFromRaw(QString raw);

// The 0-based offset in crLfText() of a document position: each block break before it is one
// position but two characters.
qint64 crLfOffset(const QTextDocument &document, int position);

} // namespace fitxes
