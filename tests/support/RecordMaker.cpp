/*
 * Draws random text and offsets for test records from one seeded engine, so the same seed and the
 * same order of calls repeat the same records. The draws here go through between(), the picks from
 * tables included. text() joins pieces from piece(), which may be controls or half surrogates,
 * while readableText() joins strings from a fixed list. Adding, removing or reordering a draw
 * changes what the seed gives from there on.
 */
#include "RecordMaker.h"

#include "Windows1252Table.h"

#include <QList>
#include <iterator>

using namespace Qt::Literals::StringLiterals;

namespace fitxes::testing {

// Continue keeps a reseed made through random() from rewinding the engine, so later records do not
// repeat earlier draws.
RecordMaker::RecordMaker(quint32 seed)
    : m_random(ScriptedRandom::seeded(seed, ScriptedRandom::OnReseed::Continue)) {}

// low must not exceed high, or the distribution is undefined; callers picking from a table pass
// its size less one.
int RecordMaker::between(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(m_random.engine());
}

QString RecordMaker::text(int pieces) {
    QString text;
    // The count is drawn once, before the loop; a draw of 0 gives an empty text.
    for (int n = between(0, pieces); n > 0; --n)
        text += piece();
    return text;
}

QString RecordMaker::readableText(int maxLength, bool lineBreaks) {
    static const QList<QString> pieces{
        u"a"_s, u"gat"_s, u" "_s,     u"\""_s,     u"\">"_s,     u"&"_s, u"&amp;"_s,
        u"<"_s, u">"_s,   u"~"_s,     u"é"_s,      u"\u20AC"_s,  u"Ŀ"_s, u"\U0001F600"_s,
        u"·"_s, u"ç"_s,   u"&#65;"_s, u"<PARAM"_s, u"\\dir\\"_s, u"ï"_s, u"\u0081"_s};
    QString text;
    const int length = between(0, maxLength);
    while (text.size() < length) {
        // Without lineBreaks the test stops before between(), so the flag also changes how many
        // numbers are drawn.
        if (lineBreaks && between(0, 5) == 0)
            text += u"\r\n"_s;
        else
            text += pieces[between(0, static_cast<int>(pieces.size()) - 1)];
    }
    return text;
}

QString RecordMaker::nonEmptyReadableText(int maxLength) {
    QString text = readableText(maxLength);
    return text.isEmpty() ? u"x"_s : text;
}

qint64 RecordMaker::offset() {
    static constexpr qint64 Offsets[] = {
        0,     1,     17,         32767,      32768,         65535,
        65536, 70001, 2147483647, 2147483648, 1000000000000, std::numeric_limits<qint64>::max()};
    // One call in three gives a small offset; the others pick an edge from the table.
    if (between(0, 2) == 0)
        return between(0, 1000);
    return Offsets[between(0, static_cast<int>(std::size(Offsets)) - 1)];
}

QString RecordMaker::piece() {
    static const QString Words[] = {u"gat"_s,
                                    u"El gos"_s,
                                    u"l\u00B7l"_s,
                                    u"\u00E0 \u00E7"_s,
                                    u"imatges\\casa.gif"_s,
                                    u"sons\\b\u00E9.au"_s};
    static const QString ReferenceLike[] = {u"&#65;"_s,   u"&#128512;"_s, u"&#x41;"_s, u"&amp;"_s,
                                            u"&quot;"_s,  u"&lt;"_s,      u"&#"_s,     u";"_s,
                                            u"&#8232;"_s, u"&#0;"_s};
    static const QString Markup = u"&\"<>"_s;
    switch (between(0, 19)) {
    case 0:
        return Words[between(0, static_cast<int>(std::size(Words)) - 1)];
    case 1:
        return u" "_s;
    case 2:
        return u"\r\n"_s;
    case 3:
        return u"\n"_s;
    case 4:
        return u"\r"_s;
    case 5:
        // The count and character form keeps the NUL as a text of length 1.
        return QString(1, QChar(0));
    case 6: // C1 controls
        return QString(1, QChar(0x80 + between(0, 0x1F)));
    case 7:
        return QString(1, QChar(0x2028));
    case 8:
        return QString(1, QChar(0x2029));
    case 9: // a lone high surrogate, unless a low one happens to follow
        return QString(1, QChar(0xD800 + between(0, 0x3FF)));
    case 10:
        return QString(1, QChar(0xDC00 + between(0, 0x3FF)));
    case 11: { // emoji, and anywhere above the BMP
        // The ranges end at U+1FAFF and U+10FFFF; either way the text holds a surrogate pair, two
        // QChars.
        const char32_t c =
            between(0, 1) ? 0x1F300 + between(0, 0x7FF) : 0x10000 + between(0, 0xFFFFF);
        return QString::fromUcs4(&c, 1);
    }
    case 12:
        return ReferenceLike[between(0, static_cast<int>(std::size(ReferenceLike)) - 1)];
    case 13:
        return QString(1, Markup[between(0, 3)]);
    case 14:
        return u"~"_s;
    case 15: // Latin-1, the no-break space included
        return QString(1, QChar(0xA0 + between(0, 0x5F)));
    case 16: { // the characters of bytes 80 to 9F
        char16_t c = 0;
        while (c < 0x100) // the five the code page leaves unassigned keep their number
            c = Windows1252Block80[between(0, 31)];
        return QString(1, QChar(c));
    }
    case 17: { // the rest of the BMP, U+FFFE and U+FFFF included
        // Starting inside the surrogate range forces a first draw; surrogates are drawn again,
        // since cases 9 and 10 give those.
        int c = 0xD800;
        while (c >= 0xD800 && c <= 0xDFFF)
            c = between(0x100, 0xFFFF);
        return QString(1, QChar(c));
    }
    case 18: // C0 controls
        return QString(1, QChar(between(1, 0x1F)));
    default:
        return QString(between(1, 20), u'x');
    }
}

} // namespace fitxes::testing
