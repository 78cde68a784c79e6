/*
 * Turns bytes into text and undoes the escapes in a piece of markup. The two steps are separate:
 * decodeWindows1252 maps a byte to a character with no regard to markup, and decodeMarkup goes
 * once from left to right, replacing the references it can resolve and copying the rest unchanged.
 */
#include "Windows1252.h"

#include "Windows1252Table.h"

#include <array>

namespace fitxes {

namespace {

struct NamedEntity {
    QStringView name;
    char16_t character;
};

constexpr std::array<NamedEntity, 4> Entities{{
    {u"amp", u'&'},
    {u"quot", u'"'},
    {u"lt", u'<'},
    {u"gt", u'>'},
}};

// The code point of "#123" or "#x7B", or 0 when the reference is not a usable one.
char32_t referencedCodePoint(QStringView body) {
    if (body.size() < 2 || body.front() != u'#')
        return 0;
    const bool hex = body[1] == u'x' || body[1] == u'X';
    const QStringView digits = body.mid(hex ? 2 : 1);
    // Eight digits always fit the 32-bit value, even in hexadecimal.
    if (digits.isEmpty() || digits.size() > 8)
        return 0;
    bool ok = false;
    const uint value = digits.toUInt(&ok, hex ? 16 : 10);
    if (!ok || digits.front() == u'+' || digits.front() == u'-' || value == 0 || value > 0x10FFFF ||
        (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    return value;
}

} // namespace

QString decodeWindows1252(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char byte : bytes) {
        // Plain char may be signed, and a negative value would miss the table's range.
        const auto code = static_cast<unsigned char>(byte);
        *out++ =
            QChar(code >= 0x80 && code <= 0x9F ? Windows1252Block80[code - 0x80] : char16_t(code));
    }
    return text;
}

QString decodeMarkup(QStringView text) {
    qsizetype amp = text.indexOf(u'&');
    if (amp < 0)
        return text.toString();
    QString decoded;
    decoded.reserve(text.size());
    qsizetype done = 0;
    for (; amp >= 0; amp = text.indexOf(u'&', amp + 1)) {
        if (amp < done)
            continue;
        // Entities are short; a ";" further on belongs to something else.
        const qsizetype semicolon = text.mid(amp + 1, 12).indexOf(u';');
        // Counted from after the "&", so 0 is the empty "&;", which is kept.
        if (semicolon < 1)
            continue;
        const QStringView body = text.mid(amp + 1, semicolon);
        QString replacement;
        for (const NamedEntity &entity : Entities) {
            if (body == entity.name)
                replacement = QChar(entity.character);
        }
        if (replacement.isEmpty()) {
            const char32_t codePoint = referencedCodePoint(body);
            if (codePoint == 0)
                continue;
            // A code point above 0xFFFF becomes two QChars, so the replacement is a string.
            replacement = QString::fromUcs4(&codePoint, 1);
        }
        // Replaced text is not scanned again: "&amp;lt;" gives "&lt;" and not "<".
        decoded.append(text.mid(done, amp - done));
        decoded.append(replacement);
        done = amp + 1 + semicolon + 1;
    }
    decoded.append(text.mid(done));
    return decoded;
}

QString decodeMarkup(const QString &text) {
    return text.contains(u'&') ? decodeMarkup(QStringView(text)) : text;
}

} // namespace fitxes
