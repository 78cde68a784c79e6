// Random records from a fixed seed through the three writers, read back with a decoder of its own:
// every text, number and line must come back as the record held it.
#include "HiddenTextSheetWriter.h"
#include "RecordMaker.h"
#include "RecordSpoil.h"
#include "RelationSheetWriter.h"
#include "SheetFile.h"
#include "SheetPages.h"
#include "TestSheetWriter.h"

#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <type_traits>
#include <variant>

using namespace Qt::Literals::StringLiterals;
using namespace fitxes;
using namespace fitxes::testing;

namespace {

// Builds sheet records, hands them to a writer and checks the resulting file in two steps:
// PageReader takes the page apart in byte order into a ReadPage, then mismatch compares its
// parameters, by position, with a list of Expected values. roundTripFault joins the two and adds
// the checks on heading, height and line feeds. Faults travel as strings, empty for success, so
// that the test slots do the reporting. Expectations must allow for what a writer changes in the
// record: the drawn orders are read after writing, while the marked text is worked out before it.
constexpr quint32 Seed = 20261220;
constexpr int RecordsPerWriter = 120;
// The columns of a zone: the items of a line start at multiples of it.
constexpr qsizetype ZoneWidth = 14;

// ---- Reading a page back ----------------------------------------------------------------------

// The characters of the bytes 80 to 9F of Windows-1252; 0 where the code page defines none.
constexpr char16_t Windows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Whether the code page holds the character as a byte of its own.
bool hasOwnByte(char32_t c) {
    // Outside 80 to 9F a byte equals its code point. A control such as U+0081 falls through to the
    // table, is not found there, and so may come as the reference &#129;.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return true;
    for (const char16_t high : Windows1252High) {
        if (high != 0 && high == c)
            return true;
    }
    return false;
}

// Decodes the bytes of a value: Windows-1252, the four entities and decimal references. A raw
// " < > cannot stand in a value, and a reference is only for a character without a byte.
std::optional<QString> decodeValue(QByteArrayView bytes, QString &error) {
    QString text;
    qsizetype at = 0;
    while (at < bytes.size()) {
        // Where char is signed, a byte above 7F would be negative: the range test below would miss
        // it and the table index would be wrong.
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (byte == '"' || byte == '<' || byte == '>') {
            error = u"raw markup byte at %1"_s.arg(at);
            return std::nullopt;
        }
        if (byte != '&') {
            if (byte >= 0x80 && byte <= 0x9F) {
                const char16_t c = Windows1252High[byte - 0x80];
                if (c == 0) {
                    error = u"byte %1 is undefined in Windows-1252"_s.arg(byte, 0, 16);
                    return std::nullopt;
                }
                text += QChar(c);
            } else {
                // Bytes 00 to 7F and A0 to FF are their own code points, so the number becomes the
                // character directly. CR and LF pass here too, which keeps line breaks inside a
                // value.
                text += QChar(char16_t(byte));
            }
            ++at;
            continue;
        }
        const qsizetype end = bytes.indexOf(';', at);
        if (end < 0) {
            error = u"& without ; at %1"_s.arg(at);
            return std::nullopt;
        }
        const QByteArrayView name = bytes.sliced(at + 1, end - at - 1);
        // The position jumps past the semicolon and what was decoded is not looked at again. A
        // text holding the literal characters &#38; is written as &amp;#38; and comes back as
        // &#38;, not as a lone ampersand.
        at = end + 1;
        if (name == "amp") {
            text += u'&';
        } else if (name == "quot") {
            text += u'"';
        } else if (name == "lt") {
            text += u'<';
        } else if (name == "gt") {
            text += u'>';
        } else if (name.startsWith('#')) {
            bool ok = false;
            const uint code = name.sliced(1).toUInt(&ok, 10);
            // The size test comes before name[1] is read, so that a bare "#" cannot index past the
            // end, and the digit test refuses a form with a sign, such as "#+12354". hasOwnByte
            // makes the decoder strict: &#12354; passes, but &#8364; is refused because the euro
            // sign has the byte 80.
            if (!ok || name.size() < 2 || !std::isdigit(static_cast<unsigned char>(name[1])) ||
                code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) || hasOwnByte(code)) {
                error = u"bad reference &%1;"_s.arg(QString::fromLatin1(name));
                return std::nullopt;
            }
            // A code above FFFF becomes two code units, so &#128049; gives back the surrogate pair
            // of the original text.
            const char32_t codePoint = code;
            text += QString::fromUcs4(&codePoint, 1);
        } else {
            error = u"unknown entity &%1;"_s.arg(QString::fromLatin1(name));
            return std::nullopt;
        }
    }
    return text;
}

// One PARAM line. Either text or number is filled, as quoted tells. The number stays in its
// written bytes because mismatch checks its spelling as well as its value.
struct ReadParam {
    QString name;
    bool quoted = false;
    QString text;      // a quoted value, decoded
    QByteArray number; // an unquoted value as written
};

struct ReadPage {
    QString titleElement;
    QString appletClass;
    QByteArray height;
    QByteArray headingItem; // the title and the blanks up to the next zone, as written
    QString heading;        // the same, decoded
    QList<ReadParam> params;
    int writerLines = 0; // lines ended by the writer, not by a break inside a value
};

// Reads the page of any writer in the order its bytes come.
class PageReader final {
public:
    // The reader keeps a view, not a copy, so the page's bytes must outlive it. Position, line
    // count and error are not reset by read(), so a reader serves for one page only.
    explicit PageReader(QByteArrayView page)
        : m_page(page) {}

    // Each condition chain stops at its first failing step, which leaves m_at close to the trouble
    // for the message of fail(). Nothing is skipped in search of a match: a missing, extra or
    // reordered line makes the page unreadable.
    std::optional<ReadPage> read() {
        ReadPage page;
        if (!line("<HTML>") || !line("        <HEAD>"))
            return fail();
        // The page title holds no user's text.
        if (!expect("                ") || !until("\r\n", page.titleElement) || !endLine())
            return fail();
        if (!line("        </HEAD>") || !line(""))
            return fail();
        // Three items in zones of 14: the opening ends at column 23, so the title starts at 28.
        QByteArray item;
        if (!expect("        <H1><CENTER><B>     ") || !untilBytes("</B></CENTER></H1>\r\n", item))
            return fail();
        // sizeof counts the closing null, hence the minus one. The line end was part of the
        // terminator searched for but is left to endLine(), so that this line enters the count
        // too.
        m_at += qsizetype(sizeof "</B></CENTER></H1>") - 1;
        if (!endLine())
            return fail();
        page.headingItem = item;
        const std::optional<QString> heading = decodeValue(item, m_error);
        if (!heading)
            return fail();
        page.heading = *heading;
        if (!line("        <HR SIZE=5>") || !expect("        <APPLET CODE=\"") ||
            !until("\" height=", page.appletClass) || !expect("\" height=") ||
            !untilBytes(" width=750>", page.height) || !expect(" width=750>") || !endLine())
            return fail();
        while (m_page.sliced(m_at).startsWith("                <PARAM NAME=")) {
            // 28 is the length of the prefix just matched: 16 blanks and the 12 characters of
            // "<PARAM NAME=".
            m_at += 28;
            ReadParam param;
            if (!until(" VALUE=", param.name) || !expect(" VALUE="))
                return fail();
            if (m_at < m_page.size() && m_page[m_at] == '"') {
                ++m_at;
                param.quoted = true;
                QByteArray value;
                // The first raw quote ends the value, since a quote of the text itself is written
                // as &quot;. Line breaks inside the value are carried over in its bytes and do not
                // raise m_lines, which only endLine() does.
                if (!untilBytes("\"", value) || !expect("\">") || !endLine())
                    return fail();
                const std::optional<QString> text = decodeValue(value, m_error);
                if (!text)
                    return fail();
                param.text = *text;
            } else if (!untilBytes(">", param.number) || !expect(">") || !endLine()) {
                return fail();
            }
            page.params.append(param);
        }
        if (!line("        </APPLET>") || !line("</HTML>"))
            return fail();
        // Without this check, anything a writer left after the closing line would pass unseen.
        if (m_at != m_page.size()) {
            m_error = u"bytes after </HTML>"_s;
            return fail();
        }
        page.writerLines = m_lines;
        return page;
    }

    const QString &error() const { return m_error; }

private:
    // Returns nullopt itself, so that read() can leave with "return fail()". A reason already set
    // by decodeValue is kept and the position is added to it. After a failed decode that position
    // lies past the value's line, while a position in the decoder's own message counts from the
    // start of the value.
    std::nullopt_t fail() {
        if (m_error.isEmpty())
            m_error = u"unexpected bytes"_s;
        // The excerpt is cut to the bytes that are left, because sliced() must not reach past the
        // end of the page.
        m_error +=
            u" at byte %1: "_s.arg(m_at) +
            QString::fromLatin1(m_page.sliced(m_at, std::min<qsizetype>(40, m_page.size() - m_at)));
        return std::nullopt;
    }

    bool expect(QByteArrayView bytes) {
        if (!m_page.sliced(m_at).startsWith(bytes))
            return false;
        m_at += bytes.size();
        return true;
    }
    bool endLine() {
        if (!expect("\r\n"))
            return false;
        ++m_lines;
        return true;
    }
    bool line(QByteArrayView bytes) { return expect(bytes) && endLine(); }
    // The bytes up to terminator, which stays unread.
    bool untilBytes(QByteArrayView terminator, QByteArray &bytes) {
        // The terminator is left in place so that the caller's next expect() consumes it. When it
        // is not found, neither m_at nor the output changes.
        const qsizetype end = m_page.indexOf(terminator, m_at);
        if (end < 0)
            return false;
        bytes = m_page.sliced(m_at, end - m_at).toByteArray();
        m_at = end;
        return true;
    }
    // The same for text the writer alone puts there: plain ASCII.
    bool until(QByteArrayView terminator, QString &text) {
        QByteArray bytes;
        if (!untilBytes(terminator, bytes))
            return false;
        for (const char c : std::as_const(bytes)) {
            // This holds for either signedness of char: a byte above 7F is negative and fails the
            // first test, or is large and fails the second.
            if (c < ' ' || c > '~')
                return false;
        }
        text = QString::fromLatin1(bytes);
        return true;
    }

    QByteArrayView m_page;
    qsizetype m_at = 0;
    int m_lines = 0;
    QString m_error;
};

// ---- What the page must give back --------------------------------------------------------------

// A character the code page cannot hold goes as its reference; half a surrogate pair has none
// and goes as U+FFFD.
QString withLoneSurrogatesReplaced(const QString &text) {
    // A proper pair is stepped over as a whole, so that its low half is not taken for a lone one.
    // D83D DE00 stays as it is, while D83D 0041 becomes FFFD 0041. The comparison needs this
    // because decodeValue refuses references to surrogates.
    QString result = text;
    for (qsizetype i = 0; i < result.size(); ++i) {
        const QChar c = result[i];
        if (c.isHighSurrogate() && i + 1 < result.size() && result[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            result[i] = QChar(0xFFFD);
    }
    return result;
}

// The first `times` line feeds become "~", as the hidden-text sheet marks its Enter presses.
QString markedText(QString text, qint64 times) {
    // A CR before a marked line feed stays: "a\r\nb\r\nc" with one press becomes "a\r~b\r\nc".
    // With more presses than line feeds, all of them are marked and the rest of the count has no
    // effect.
    for (qsizetype i = 0; i < text.size() && times > 0; ++i) {
        if (text[i] == u'\n') {
            text[i] = u'~';
            --times;
        }
    }
    return text;
}

QString withCrs(const QString &text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The test looks at the input, not at the output, so "\n\n" becomes "\r\n\r\n" and an
        // existing "\r\n" is left alone. A CR without a line feed stays single.
        if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r'))
            out += u'\r';
        out += text[i];
    }
    return out;
}

// The first code units of a text, in hex, for a failure message.
QString codeUnits(const QString &text) {
    // The full length comes first, so that two texts that differ only after the 40th unit can
    // still be told apart when their lengths differ.
    QString units = u"[%1]"_s.arg(text.size());
    for (const QChar c : QStringView(text).first(std::min<qsizetype>(text.size(), 40)))
        units += u' ' + QString::number(c.unicode(), 16);
    return units;
}

struct Expected {
    QString name;
    // The alternative chosen decides how strictly mismatch reads the number: an integer must have
    // its plain decimal spelling, a count held in a double needs only the right value and no
    // decimal point.
    std::variant<QString, qint64, double> value; // a text, an integer, a count held in a double
};

// Compares the parameters read with those expected; empty when all match.
QString mismatch(const ReadPage &page, const QList<Expected> &expected) {
    // Equal sizes make the shared index below valid and catch parameters a writer adds or drops.
    // From there on the order counts, not just the names.
    if (page.params.size() != expected.size())
        return u"%1 parameters, %2 expected"_s.arg(page.params.size()).arg(expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const ReadParam &read = page.params[i];
        const Expected &want = expected[i];
        if (read.name != want.name)
            return u"parameter %1 is %2, %3 expected"_s.arg(i).arg(read.name, want.name);
        if (const QString *text = std::get_if<QString>(&want.value)) {
            // The expected text gets the same replacement the page shows. Without it, a random
            // text with half a pair would fail although the page is as it should be.
            const QString held = withLoneSurrogatesReplaced(*text);
            if (!read.quoted || read.text != held) {
                return want.name + u" reads back as "_s + codeUnits(read.text) + u", "_s +
                       codeUnits(held) + u" expected"_s;
            }
            continue;
        }
        if (read.quoted)
            return want.name + u" is quoted"_s;
        bool ok = false;
        if (const qint64 *integer = std::get_if<qint64>(&want.value)) {
            // A failed conversion gives 0, which could equal an expected 0, so ok is tested as
            // well. Comparing the bytes then refuses spellings such as "07" for 7.
            if (read.number.toLongLong(&ok) != *integer || !ok ||
                read.number != QByteArray::number(*integer)) {
                return u"%1 reads back as %2, %3 expected"_s.arg(
                    want.name, QString::fromLatin1(read.number), QString::number(*integer));
            }
            continue;
        }
        const double count = std::get<double>(want.value);
        if (read.number.toDouble(&ok) != count || !ok || read.number.contains('.')) {
            return u"%1 reads back as %2, %3 expected"_s.arg(
                want.name, QString::fromLatin1(read.number), QString::number(count));
        }
    }
    return {};
}

// Reads the written page back and checks it against the record; empty when all match.
QString roundTripFault(const QString &path, const QString &appletClass, const QString &title,
                       double height, const QList<Expected> &expected, int writerLines,
                       const QStringList &heldTexts) {
    // Kept in a local of its own because the reader only views these bytes.
    const QByteArray bytes = readBytes(path);
    PageReader reader(bytes);
    const std::optional<ReadPage> page = reader.read();
    if (!page)
        return u"unreadable page: "_s + reader.error();
    if (page->appletClass != appletClass)
        return u"applet "_s + page->appletClass;
    // The title, then one to fourteen blanks up to the end of its zone.
    const QString titleHeld = withLoneSurrogatesReplaced(title);
    // The blanks are counted on the decoded text, the zone on the bytes as written. "A&B" is
    // written as the 7 bytes A&amp;B and takes 7 blanks to reach 14. A title of exactly 14 bytes
    // takes 14 blanks, not none, so the two rules together allow just one count.
    const qsizetype blanks = page->heading.size() - titleHeld.size();
    if (!page->heading.startsWith(titleHeld) || blanks < 1 || blanks > ZoneWidth ||
        page->heading.sliced(titleHeld.size()) != QString(blanks, u' ') ||
        page->headingItem.size() % ZoneWidth != 0)
        return u"heading reads back as "_s + page->heading.left(80);
    bool ok = false;
    const double readHeight = page->height.toDouble(&ok);
    // The tolerance is relative, to let through the rounding of a decimal number in the file: at a
    // height of 850 it is less than a billionth.
    if (!ok || std::abs(readHeight - height) > 1e-12 * height)
        return u"height %1, %2 expected"_s.arg(QString::fromLatin1(page->height)).arg(height);
    if (page->writerLines != writerLines)
        return u"%1 lines, %2 expected"_s.arg(page->writerLines).arg(writerLines);
    // A line feed inside a value breaks the line in the file too.
    qsizetype lineFeeds = writerLines;
    for (const QString &text : heldTexts)
        lineFeeds += text.count(u'\n');
    if (bytes.count('\n') != lineFeeds)
        return u"%1 line feeds, %2 expected"_s.arg(bytes.count('\n')).arg(lineFeeds);
    return mismatch(*page, expected);
}

} // namespace

class SheetRoundTripTest final : public QObject {
    Q_OBJECT

private slots:
    void relationSheets_readBackAsHeld();
    void testSheets_readBackAsHeld();
    void hiddenTextSheets_readBackAsHeld();
    void hiddenText_longTextPiecesAndOffsetsBeyond16Bits();

private:
    // Not a slot, so Qt Test does not run it as a test. It returns its fault because a QVERIFY in
    // here would leave only this function and the caller would go on.
    QString checkHiddenText(SheetData data, const QString &path);

    // The folder and the pages in it are removed with the test object.
    QTemporaryDir m_folder;
};

void SheetRoundTripTest::relationSheets_readBackAsHeld() {
    RecordMaker make(Seed);
    // The writer draws its orders from the same source as the record maker, so the later records
    // depend on how many numbers it takes. A change there gives other records from the same seed.
    RandomSource &random = make.random();
    const QString path = m_folder.filePath(u"Relacio.htm"_s);
    for (int record = 0; record < RecordsPerWriter; ++record) {
        SheetData data;
        const int pairs = make.between(2, 6);
        data.NumBotons = pairs;
        data.TitolFitxa = make.text(12);
        data.ContingutEsquerra = kindFromCode(make.kind());
        data.ContingutDreta = kindFromCode(make.kind());
        data.SoCorrecte = make.text(6);
        data.SoIncorrecte = make.text(6);
        data.SoFi = make.text(6);
        // All slots are filled, not just those in use, so a writer that goes beyond NumBotons
        // shows up in the parameter count.
        for (int i = 1; i <= MaxPairs; ++i) {
            data.Esquerra[i] = make.text(12);
            data.Dreta[i] = make.text(12);
        }
        QVERIFY2(writeRelationSheet(data, path, random), qPrintable(QString::number(record)));

        // Built only after writing, because the drawn orders are in the record only then.
        QList<Expected> expected{{u"NumBotons"_s, double(pairs)},
                                 {u"SoCorrecte"_s, data.SoCorrecte},
                                 {u"SoIncorrecte"_s, data.SoIncorrecte},
                                 {u"SoFi"_s, data.SoFi},
                                 {u"ContingutEsquerra"_s, qint64(data.ContingutEsquerra)},
                                 {u"ContingutDreta"_s, qint64(data.ContingutDreta)}};
        QStringList texts{data.TitolFitxa, data.SoCorrecte, data.SoIncorrecte, data.SoFi};
        QList<qint16> left;
        QList<qint16> right;
        for (int i = 1; i <= pairs; ++i) {
            expected.append({u"EsquerraAleatori%1"_s.arg(i), qint64(data.EsquerraAleatori[i])});
            expected.append({u"DretaAleatori%1"_s.arg(i), qint64(data.DretaAleatori[i])});
            left.append(data.EsquerraAleatori[i]);
            right.append(data.DretaAleatori[i]);
        }
        // A second loop, since the page gives the orders of all pairs before the first text and
        // mismatch compares by position.
        for (int i = 1; i <= pairs; ++i) {
            expected.append({u"Esquerra%1"_s.arg(i), data.Esquerra[i]});
            expected.append({u"Dreta%1"_s.arg(i), data.Dreta[i]});
            texts << data.Esquerra[i] << data.Dreta[i];
        }
        // The orders written are those drawn: each a permutation of 1 to N.
        std::sort(left.begin(), left.end());
        std::sort(right.begin(), right.end());
        QList<qint16> identity;
        for (int i = 1; i <= pairs; ++i)
            identity.append(static_cast<qint16>(i));
        // Sorted, an order such as 3 1 4 2 gives 1 2 3 4; a repeated 3 1 3 2 gives 1 2 3 3 and
        // fails.
        QCOMPARE(left, identity);
        QCOMPARE(right, identity);

        // The division must stay in float. Six pairs give about 849.99998 and not 850, a
        // difference far larger than the tolerance in roundTripFault.
        const double height = 150 + pairs * static_cast<double>(700.0f / 6.0f);
        // The 16 lines are ten of the page frame and six fixed parameters; each pair adds two
        // orders and two texts.
        const QString fault = roundTripFault(path, u"FRelacio.class"_s, data.TitolFitxa, height,
                                             expected, 16 + 4 * pairs, texts);
        QVERIFY2(fault.isEmpty(), qPrintable(u"record %1: "_s.arg(record) + fault));
    }
}

void SheetRoundTripTest::testSheets_readBackAsHeld() {
    // A seed of its own keeps these records the same whatever the relation test draws.
    RecordMaker make(Seed + 1);
    const QString path = m_folder.filePath(u"Test.htm"_s);
    for (int record = 0; record < RecordsPerWriter; ++record) {
        SheetData data;
        const int questions = make.between(1, 20);
        const int answers = make.between(3, 5);
        data.NumPreguntes = questions;
        data.NumRespostes = static_cast<qint16>(answers);
        data.TitolFitxa = make.text(12);
        data.SoCorrecte = make.text(6);
        data.SoIncorrecte = make.text(6);
        data.SoFi = make.text(6);
        QList<Expected> expected{{u"NumPreguntes"_s, double(questions)},
                                 {u"NumRespostes"_s, qint64(answers)},
                                 {u"SoCorrecte"_s, data.SoCorrecte},
                                 {u"SoIncorrecte"_s, data.SoIncorrecte},
                                 {u"SoFi"_s, data.SoFi}};
        QStringList texts{data.TitolFitxa, data.SoCorrecte, data.SoIncorrecte, data.SoFi};
        for (int i = 1; i <= questions; ++i) {
            data.FormatPreguntes[i] = kindFromCode(make.kind());
            data.FormatRespostes[i] = kindFromCode(make.kind());
            data.ContingutPreguntes[i] = make.text(12);
            data.FitxersPreguntes[i] = make.text(4);
            // All five answers are filled and expected on the page even when NumRespostes is 3 or
            // 4; the number of answers shows only in its own parameter and in the height.
            data.ContingutRespostesA[i] = make.text(8);
            data.ContingutRespostesB[i] = make.text(8);
            data.ContingutRespostesC[i] = make.text(8);
            data.ContingutRespostesD[i] = make.text(8);
            data.ContingutRespostesE[i] = make.text(8);
            data.RespostaBona[i] = make.text(2);
            const QString n = QString::number(i);
            expected.append({u"FormatPreguntes"_s + n, qint64(data.FormatPreguntes[i])});
            expected.append({u"FormatRespostes"_s + n, qint64(data.FormatRespostes[i])});
            // The second member is a reference into data, so the texts are not copied here. The
            // order of the rows is the order on the page.
            const std::pair<QString, const QString &> textParams[] = {
                {u"ContingutPreguntes"_s, data.ContingutPreguntes[i]},
                {u"FitxersPreguntes"_s, data.FitxersPreguntes[i]},
                {u"ContingutRespostesA"_s, data.ContingutRespostesA[i]},
                {u"ContingutRespostesB"_s, data.ContingutRespostesB[i]},
                {u"ContingutRespostesC"_s, data.ContingutRespostesC[i]},
                {u"ContingutRespostesD"_s, data.ContingutRespostesD[i]},
                {u"ContingutRespostesE"_s, data.ContingutRespostesE[i]},
                {u"RespostaBona"_s, data.RespostaBona[i]}};
            for (const auto &[name, value] : textParams) {
                expected.append({name + n, value});
                texts << value;
            }
        }
        QVERIFY2(writeTestSheet(data, path), qPrintable(QString::number(record)));
        // Each answer short of five takes 100 off every question. Ten questions with three answers
        // give 10 * 460 + 200 + 300 = 5100.
        const double height = questions * (660 - (5 - answers) * 100) + 200 + 30 * questions;
        const QString fault = roundTripFault(path, u"FTest.class"_s, data.TitolFitxa, height,
                                             expected, 15 + 10 * questions, texts);
        QVERIFY2(fault.isEmpty(), qPrintable(u"record %1: "_s.arg(record) + fault));
    }
}

// Takes the record by value because the writer changes its text; the caller's record stays as it
// was made.
QString SheetRoundTripTest::checkHiddenText(SheetData data, const QString &path) {
    const int words = data.SeguentParaula - 1;
    // A line feed without its CR is written with one, as the text box gives it.
    const QString held = withCrs(data.Textes);
    // The marks go in after the CRs. The other way round, a marked line feed would no longer be
    // one and would get no CR.
    const QString marked = markedText(held, data.NumSalts);
    const double length = static_cast<double>(held.size());
    if (const Result<void> written = writeHiddenTextSheet(data, path); !written)
        return u"not written: "_s + written.error().reason;
    // The marks must be in the record as well as in the file, and the CRs with them.
    if (data.Textes != marked)
        return u"the record's text is not the marked text"_s;
    QList<Expected> expected{{u"NumParaules"_s, qint64(words)},
                             {u"Textes"_s, marked},
                             {u"SoFi"_s, data.SoFi},
                             {u"SoIncorrecte"_s, data.SoIncorrecte}};
    QStringList texts{data.TitolFitxa, marked, data.SoFi, data.SoIncorrecte};
    for (int i = 1; i <= words; ++i) {
        expected.append({u"Paraules%1"_s.arg(i), data.Paraules[i]});
        expected.append({u"Punters%1"_s.arg(i), data.Punters[i]});
        texts << data.Paraules[i];
    }
    const double height =
        ((length / 80 + static_cast<double>(data.NumSalts)) + length / 400) * 40 + 150;
    return roundTripFault(path, u"FText.class"_s, data.TitolFitxa, height, expected, 14 + 2 * words,
                          texts);
}

void SheetRoundTripTest::hiddenTextSheets_readBackAsHeld() {
    RecordMaker make(Seed + 2);
    const QString path = m_folder.filePath(u"Text.htm"_s);
    for (int record = 0; record < RecordsPerWriter; ++record) {
        SheetData data;
        data.TitolFitxa = make.text(12);
        data.Textes = make.text(record % 10 == 0 ? 2000 : 100);
        const auto lineFeeds = static_cast<int>(data.Textes.count(u'\n'));
        // Fewer Enter presses than breaks, as many, or more (a break typed, then deleted).
        data.NumSalts = make.between(0, 2) == 0 ? 0 : make.between(0, lineFeeds + 3);
        data.SoFi = make.text(6);
        data.SoIncorrecte = make.text(6);
        data.SoCorrecte = make.text(6); // not on this sheet
        // 0 to 100 words, the ends more often than the rest.
        const int words = make.between(0, 4) == 0 ? make.between(0, 1) * MaxHiddenWords
                                                  : make.between(0, MaxHiddenWords);
        // The field holds the number of the next free word, so 0 words is 1; checkHiddenText takes
        // the one off again.
        data.SeguentParaula = static_cast<qint16>(words + 1);
        for (int i = 1; i <= MaxHiddenWords; ++i) {
            data.Paraules[i] = make.text(4);
            data.Punters[i] = make.offset();
        }
        const QString fault = checkHiddenText(data, path);
        QVERIFY2(fault.isEmpty(), qPrintable(u"record %1: "_s.arg(record) + fault));
    }
}

void SheetRoundTripTest::hiddenText_longTextPiecesAndOffsetsBeyond16Bits() {
    // The writer encodes a long text in pieces: pairs, lone halves and references at the joins,
    // and a text far beyond 65,536 characters.
    constexpr qsizetype Piece = SheetFile::PieceLength;
    // The high half is unit Piece - 1, the last of the first stretch of that length, and the low
    // half opens the next. Encoding the halves apart would turn the pair into two U+FFFD.
    QString text = QString(Piece - 1, u'a') + u"\U0001F600"_s;    // a pair across the first join
    // After Piece + 1 units so far, the lone half lands on unit 2 * Piece - 1. The CR that follows
    // keeps it from forming a pair.
    text += QString(Piece - 2, u'b') + QChar(0xD83D) + u"\r\n"_s; // a lone half before the join
    text += QString(Piece - 1, u'c') + u"&\u2028"_s;
    // Each round adds 11 units: a break, a character with its own byte, two that need references,
    // and a literal "&#38;" that must not be decoded twice.
    for (int i = 0; i < 5000; ++i)
        text += u"\r\n\u00E9\u3042\U0001F431&#38;"_s;
    SheetData data;
    data.TitolFitxa = u"Llarg & <llarg>"_s;
    data.Textes = text;
    // The text has 5001 line feeds, so 3000 become marks and 2001 stay as breaks in the file.
    data.NumSalts = 3000;
    data.SeguentParaula = MaxHiddenWords + 1;
    for (int i = 1; i <= MaxHiddenWords; ++i) {
        data.Paraules[i] = u"\u3042"_s;
        // With 100 words the offsets run from 66,536 to 165,536, so none fits in 16 bits.
        data.Punters[i] = 65536 + qint64(i) * 1000;
    }
    // The text is 3 * Piece + 55,003 units long, so this holds for a PieceLength of at least
    // 15,000. With a smaller one, the loop above needs more rounds.
    QVERIFY(data.Textes.size() > 100000);
    const QString fault = checkHiddenText(data, m_folder.filePath(u"Llarg.htm"_s));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// Runs without a GUI application, so no display is needed. The moc file is included below because
// the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(SheetRoundTripTest)
#include "tst_sheetroundtrip.moc"
