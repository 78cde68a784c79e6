#pragma once

#include <QString>

class QTextCursor;
class QTextDocument;

namespace fitxes {

// A text box's document read as the sheet holds it: every line break is CR LF and every other
// character is kept as typed (toPlainText() would turn no-break spaces into blanks).
QString crLfText(const QTextDocument &document);

// A cursor's selection in those terms: its text with CR LF for each line break it spans, and
// the 0-based offset of its first character in crLfText().
struct CrLfSelection final {
    QString text;
    qint64 start = 0;
};

CrLfSelection crLfSelection(const QTextCursor &cursor);

} // namespace fitxes
