/*
 * Checks how text is appended to a page as Windows-1252 bytes: a character the set holds takes one
 * byte, another becomes a decimal reference, and the escaping function also replaces markup
 * characters. Most tests go through one helper that starts from an empty buffer and also checks
 * the returned count. Short rows cover the limits between the cases, then longer texts move an odd
 * character along a run and make the output outgrow its input. The last test appends to a buffer
 * that already has contents.
 */
#include "PageEncoding.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace fitxes;

class PageEncodingTest final : public QObject {
    Q_OBJECT

private slots:
    void append_bytesOfEachCharacter_data();
    void append_bytesOfEachCharacter();
    void append_oddCharacterAtEachPlaceOfARun_data();
    void append_oddCharacterAtEachPlaceOfARun();
    void append_longTextsOfLongPieces_data();
    void append_longTextsOfLongPieces();
    void append_keepsWhatTheBufferHeld();
};

namespace {

QByteArray encoded(const QString &text, bool escaped) {
    QByteArray out;
    const qsizetype appended =
        escaped ? appendEscapedWindows1252(out, text) : appendWindows1252(out, text);
    // The message takes the place of the bytes, so a wrong count fails the caller's comparison and
    // shows both numbers.
    if (appended != out.size())
        return "appended " + QByteArray::number(appended) + " of " + QByteArray::number(out.size());
    return out;
}

// Gives one UTF-16 unit up to U+FFFF and a surrogate pair above it, so the text's size can be 2
// for a single character.
QString codePoint(char32_t c) {
    return QString::fromUcs4(&c, 1);
}

} // namespace

void PageEncodingTest::append_bytesOfEachCharacter_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("escaped");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QString() << true << QByteArray();
    // The apostrophe stays as it is even when escaping.
    QTest::newRow("markup escaped")
        << u"a&b\"c<d>e'f"_s << true << QByteArray("a&amp;b&quot;c&lt;d&gt;e'f");
    QTest::newRow("markup kept") << u"a&b\"c<d>e"_s << false << QByteArray("a&b\"c<d>e");
    QTest::newRow("last ASCII") << u"\u007F"_s << true << QByteArray("\x7F");
    // U+0080 can't go out as byte 0x80, which is the euro sign in Windows-1252, so it needs a
    // reference.
    QTest::newRow("first C1 control") << u"\u0080"_s << false << QByteArray("&#128;");
    QTest::newRow("last C1 control") << u"\u009F"_s << true << QByteArray("&#159;");
    QTest::newRow("first of the upper half") << u"\u00A0"_s << false << QByteArray("\xA0");
    QTest::newRow("last of the upper half") << u"\u00FF"_s << true << QByteArray("\xFF");
    QTest::newRow("first past Latin-1") << u"\u0100"_s << false << QByteArray("&#256;");
    // The 27 characters that Windows-1252 places between 0x80 and 0x9F, in byte order. The
    // expected bytes skip 81, 8D, 8F, 90 and 9D, which have no character in the set.
    QTest::newRow("every special")
        << u"\u20AC\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u017D"
           u"\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\u017E"
           u"\u0178"_s
        << false
        << QByteArray("\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E\x91\x92\x93\x94\x95"
                      "\x96\x97\x98\x99\x9A\x9B\x9C\x9E\x9F");
    // Code points close to the specials must not be taken for them: U+0151 becomes reference 337,
    // while U+0152 next to it has byte 0x8C.
    QTest::newRow("neighbours of the specials")
        << u"\u0151\u0154\u02DD\u2012\u2123\u20AB"_s << true
        << QByteArray("&#337;&#340;&#733;&#8210;&#8483;&#8363;");
    // The length of a reference changes at each power of ten, so the rows on digits take the last
    // number of one length and the first of the next, here 999 and 1000.
    QTest::newRow("three to four digits")
        << u"\u03E7\u03E8"_s << false << QByteArray("&#999;&#1000;");
    QTest::newRow("four to five digits")
        << u"\u270F\u2710"_s << false << QByteArray("&#9999;&#10000;");
    QTest::newRow("last of the BMP")
        << u"\uFFFD\uFFFF"_s << false << QByteArray("&#65533;&#65535;");
    QTest::newRow("first past the BMP") << codePoint(0x10000) << false << QByteArray("&#65536;");
    QTest::newRow("five to six digits")
        << codePoint(99999) + codePoint(100000) << true << QByteArray("&#99999;&#100000;");
    // The two halves of a pair make one reference, not two: D83D and DE00 together are U+1F600, or
    // 128512.
    QTest::newRow("emoji") << u"\U0001F600\U0001F431"_s << false
                           << QByteArray("&#128512;&#128049;");
    QTest::newRow("six to seven digits")
        << codePoint(999999) + codePoint(1000000) << false << QByteArray("&#999999;&#1000000;");
    QTest::newRow("last code point") << codePoint(0x10FFFF) << true << QByteArray("&#1114111;");
    // A half without its partner is written as U+FFFD, reference 65533. Here the search for a low
    // half meets the end of the text.
    QTest::newRow("high half at the end")
        << u"a"_s + QChar(0xD83D) << false << QByteArray("a&#65533;");
    QTest::newRow("low half alone")
        << QString(QChar(0xDE00)) + u"b"_s << false << QByteArray("&#65533;b");
    // The letter after the lone half must still come out, not be swallowed as its partner.
    QTest::newRow("high half before a letter")
        << QString(QChar(0xD83D)) + u"x"_s << false << QByteArray("&#65533;x");
    // The second unit is another high half, so the first one stands alone and the second begins
    // the real pair.
    QTest::newRow("high half before a pair")
        << QString(QChar(0xD83D)) + u"\U0001F600"_s << false << QByteArray("&#65533;&#128512;");
}

void PageEncodingTest::append_bytesOfEachCharacter() {
    QFETCH(QString, text);
    QFETCH(bool, escaped);
    QFETCH(QByteArray, bytes);
    QCOMPARE(encoded(text, escaped), bytes);
}

void PageEncodingTest::append_oddCharacterAtEachPlaceOfARun_data() {
    QTest::addColumn<QString>("odd");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("markup") << u"&"_s << QByteArray("&amp;");
    QTest::newRow("C1 control") << u"\u0085"_s << QByteArray("&#133;");
    QTest::newRow("special") << u"\u20AC"_s << QByteArray("\x80");
    QTest::newRow("Cyrillic") << u"\u0416"_s << QByteArray("&#1046;");
    QTest::newRow("emoji") << u"\U0001F600"_s << QByteArray("&#128512;");
    QTest::newRow("lone half") << QString(QChar(0xD800)) << QByteArray("&#65533;");
}

// Runs of their own bytes go many characters at a time; a character that is not one must be
// found wherever it falls in such a run, and the run after it must go on.
void PageEncodingTest::append_oddCharacterAtEachPlaceOfARun() {
    QFETCH(QString, odd);
    QFETCH(QByteArray, bytes);
    constexpr int Length = 40;
    // Both ends are included, so the odd character also comes first (at 0) and last (at 40). With
    // at 3 the text is three plain letters, the odd character and 37 accented ones, each of which
    // must give the single byte E9.
    for (int at = 0; at <= Length; ++at) {
        const QString text = QString(at, u'a') + odd + QString(Length - at, u'\u00E9');
        const QByteArray expected = QByteArray(at, 'a') + bytes + QByteArray(Length - at, '\xE9');
        // The position goes into the message, since a row covers 41 of them.
        QVERIFY2(encoded(text, true) == expected, qPrintable(u"at %1"_s.arg(at)));
    }
}

void PageEncodingTest::append_longTextsOfLongPieces_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // Each emoji is two UTF-16 units and nine bytes, so 200000 units become 900000 bytes.
    QTest::newRow("emoji only") << u"\U0001F600"_s.repeated(100000)
                                << QByteArray("&#128512;").repeated(100000);
    QTest::newRow("seven digits only")
        << codePoint(0x10FFFF).repeated(70000) << QByteArray("&#1114111;").repeated(70000);
    // The steepest growth in these rows: one unit gives eight bytes, so 200000 units become
    // 1600000.
    QTest::newRow("Chinese only") << u"\u4E2D"_s.repeated(200000)
                                  << QByteArray("&#20013;").repeated(200000);
    QTest::newRow("runs broken by references")
        << (u"abcdefghijklmnopq"_s + u"\u0416"_s).repeated(5000)
        << (QByteArray("abcdefghijklmnopq") + "&#1046;").repeated(5000);
    // The run alone takes 100000 bytes, one per unit; the 100000 units after it need 450000 more.
    QTest::newRow("references after a long run")
        << QString(100000, u'a') + u"\U0001F600"_s.repeated(50000)
        << QByteArray(100000, 'a') + QByteArray("&#128512;").repeated(50000);
}

// The room made at the start is one byte a character; a text of long references must grow it
// as it goes and lose nothing.
void PageEncodingTest::append_longTextsOfLongPieces() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    // None of these texts has a markup character, so both functions must give the same bytes.
    QCOMPARE(encoded(text, false), bytes);
    QCOMPARE(encoded(text, true), bytes);
}

void PageEncodingTest::append_keepsWhatTheBufferHeld() {
    QByteArray out = "<P>";
    // The count covers only what was added: three bytes up to the first space, five for the
    // escaped ampersand, one space and nine for the emoji make 18, without the three bytes already
    // there.
    QCOMPARE(appendEscapedWindows1252(out, u"\u00E9s & \U0001F600"_s), qsizetype(18));
    QCOMPARE(out, QByteArray("<P>\xE9s &amp; &#128512;"));
    QCOMPARE(appendWindows1252(out, QString()), qsizetype(0));
    QCOMPARE(out, QByteArray("<P>\xE9s &amp; &#128512;"));
}

QTEST_GUILESS_MAIN(PageEncodingTest)
#include "tst_pageencoding.moc"
