/*
 * Turns QString text into the bytes of a page: escapeMarkup() replaces the characters that HTML
 * reads as markup, and appendWindows1252() encodes text onto the end of a byte buffer. A character
 * with no Windows-1252 byte becomes a decimal reference such as &#937;. Escaping therefore belongs
 * before encoding, or the ampersands of those references would be escaped too.
 */
#include "output/PageEncoding.h"

#include <cstring>

namespace fitxes {

namespace {

// The bytes 80 to 9F of Windows-1252 that stand for characters above U+00FF.
char windows1252Special(char16_t c)
{
    // Zero means that the character has no byte here. It cannot be mistaken for U+0000, which the
    // caller handles before it asks.
    switch (c) {
    case 0x20AC: return '\x80';
    case 0x201A: return '\x82';
    case 0x0192: return '\x83';
    case 0x201E: return '\x84';
    case 0x2026: return '\x85';
    case 0x2020: return '\x86';
    case 0x2021: return '\x87';
    case 0x02C6: return '\x88';
    case 0x2030: return '\x89';
    case 0x0160: return '\x8A';
    case 0x2039: return '\x8B';
    case 0x0152: return '\x8C';
    case 0x017D: return '\x8E';
    case 0x2018: return '\x91';
    case 0x2019: return '\x92';
    case 0x201C: return '\x93';
    case 0x201D: return '\x94';
    case 0x2022: return '\x95';
    case 0x2013: return '\x96';
    case 0x2014: return '\x97';
    case 0x02DC: return '\x98';
    case 0x2122: return '\x99';
    case 0x0161: return '\x9A';
    case 0x203A: return '\x9B';
    case 0x0153: return '\x9C';
    case 0x017E: return '\x9E';
    case 0x0178: return '\x9F';
    default: return '\0';
    }
}

bool isMarkup(char16_t c)
{
    return c == u'&' || c == u'"' || c == u'<' || c == u'>';
}

} // namespace

QString escapeMarkup(const QString &text)
{
    const char16_t *begin = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *end = begin + text.size();
    const char16_t *p = begin;
    while (p != end && !isMarkup(*p))
        ++p;
    // Text without markup goes back as it is, sharing its buffer instead of allocating a copy.
    if (p == end)
        return text;

    QString escaped;
    escaped.reserve(text.size() + text.size() / 8 + 8);
    escaped.append(QStringView(begin, p));
    for (; p != end; ++p) {
        switch (*p) {
        case u'&': escaped.append(u"&amp;"); break;
        case u'"': escaped.append(u"&quot;"); break;
        case u'<': escaped.append(u"&lt;"); break;
        case u'>': escaped.append(u"&gt;"); break;
        default: escaped.append(QChar(*p)); break;
        }
    }
    return escaped;
}

qsizetype appendWindows1252(QByteArray &out, QStringView text)
{
    const qsizetype start = out.size();
    // One byte for each UTF-16 unit is the exact size until a reference is needed.
    out.resize(start + text.size());
    char *p = out.data() + start;

    const char16_t *in = text.utf16();
    const char16_t *end = in + text.size();
    while (in != end) {
        const char16_t c = *in++;
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            *p++ = static_cast<char>(c);
            continue;
        }
        if (const char byte = windows1252Special(c)) {
            *p++ = byte;
            continue;
        }
        // A surrogate pair gives one code point; half a pair on its own is written as U+FFFD.
        char32_t codePoint = c;
        if (QChar::isHighSurrogate(c) && in != end && QChar::isLowSurrogate(*in))
            codePoint = QChar::surrogateToUcs4(c, *in++);
        else if (QChar::isSurrogate(c))
            codePoint = 0xFFFD;

        const QByteArray reference = "&#" + QByteArray::number(codePoint) + ';';
        // The position is kept as an offset because resize() may move the buffer. The new size
        // leaves one byte for each unread unit: in "aΩb", at the Ω, 1 written + 6 for &#937; + 1
        // remaining = 8.
        const qsizetype written = p - out.data();
        const qsizetype remaining = end - in;
        out.resize(written + reference.size() + remaining);
        p = out.data() + written;
        std::memcpy(p, reference.constData(), static_cast<std::size_t>(reference.size()));
        p += reference.size();
    }
    out.resize(p - out.data());
    return out.size() - start;
}

} // namespace fitxes
