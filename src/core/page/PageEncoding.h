#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace fitxes {

// Makes a user's text safe inside an attribute value or a heading: & " < > become entities.
// Returns the text itself, shared, when it holds none of them.
QString escapeMarkup(const QString &text);

// Appends text as Windows-1252, one byte a character. A character the code page cannot hold
// becomes a decimal character reference. Returns the number of bytes appended.
qsizetype appendWindows1252(QByteArray &out, QStringView text);
// The same with the escapes of escapeMarkup made on the way, in one pass.
qsizetype appendEscapedWindows1252(QByteArray &out, QStringView text);

} // namespace fitxes
