/*
 * Fills SheetData records by hand, has them written as hidden-text pages, and checks the bytes,
 * the line layout or what the reader gets back from the page. Two steps that change the text in
 * place, markLineBreaks and normaliseLineBreaks, are also called directly. Word slots count from 1
 * and SeguentParaula is the next free one, so a record with n words holds n + 1 there. Order
 * matters in the writer: a record out of range is refused with its text untouched, while a file
 * that cannot be opened is reported after the text has been marked.
 */
#include "HiddenTextSheetWriter.h"
#include "SheetPages.h"
#include "SheetReader.h"

#include <QTemporaryDir>
#include <QTest>
#include <limits>

using namespace Qt::Literals::StringLiterals;
using namespace fitxes;
using namespace fitxes::testing;

namespace {

// The marking as first defined: search from the start each time, NumSalts times.
QString markedByRepeatedSearch(QString text, qint64 times) {
    // A zero or negative count makes no pass and returns the text as it came.
    for (qint64 i = 0; i < times; ++i) {
        // Starting over still finds the next break, because those already handled are tildes by
        // now. With one pass "a\r\nb\r\nc" becomes "a\r~b\r\nc": the CR stays and the length does
        // not change.
        const qsizetype at = text.indexOf(u'\n');
        if (at < 0)
            break;
        text[at] = u'~';
    }
    return text;
}

} // namespace

class HiddenTextSheetTest final : public QObject {
    Q_OBJECT

private slots:
    void threeWords_matchesHandWrittenSheet();
    void height_andLineCount_data();
    void height_andLineCount();
    void height_countsUtf16CodeUnits();
    void numParaules_countsTheWordLinesWritten_data();
    void numParaules_countsTheWordLinesWritten();
    void outOfRange_refusedUnmarked_data();
    void outOfRange_refusedUnmarked();
    void unusedSlots_offsetsNotLookedAt();
    void markLineBreaks_firstNumSaltsLineFeeds_data();
    void markLineBreaks_firstNumSaltsLineFeeds();
    void markLineBreaks_millionsOfBreaksInOnePass();
    void offsetBeyond16Bits_writtenExactly();
    void openFails_textAlreadyMarked();
    void loneBreaks_writtenAsCrLf_data();
    void loneBreaks_writtenAsCrLf();
    void loneBreaks_offsetPastTheTextKept();
    void loneBreaks_foundAnywhereInALongText_data();
    void loneBreaks_foundAnywhereInALongText();

private:
    // Shared by the tests, which use different file names in it. Rows of one test write over the
    // same file, so a page must be read back before the next row runs.
    QTemporaryDir m_folder;
};

void HiddenTextSheetTest::threeWords_matchesHandWrittenSheet() {
    SheetData data;
    data.TitolFitxa = u"Text ocult"_s;
    data.Textes = u"El gat\r\nmenja peix\r\nFi"_s;
    data.NumSalts = 1; // the second break was pasted, so only the first is marked
    data.SoCorrecte = u"no-surt.au"_s;
    data.SoFi = u"fi.au"_s;
    data.SoIncorrecte = u"malament.au"_s;
    // In the order hidden, not by offset.
    data.Paraules[1] = u"gat"_s;
    data.Punters[1] = 3;
    data.Paraules[2] = u"peix"_s;
    // Offsets count from 0 in the unmarked text, with CR and LF taking one place each: "gat" is at
    // 3, the break at 6 and 7, "menja" at 8 and "peix" at 14.
    data.Punters[2] = 14;
    data.Paraules[3] = u"El"_s;
    data.Punters[3] = 0;
    // Slot 4 is filled but SeguentParaula is 4, so the words in use are slots 1 to 3 and this one
    // must not reach the page.
    data.Paraules[4] = u"vella"_s;
    data.Punters[4] = 99;
    data.SeguentParaula = 4;

    const QString path = m_folder.filePath(u"Text1.htm"_s);
    QVERIFY(writeHiddenTextSheet(data, path));
    QCOMPARE(readBytes(path), fixtureBytes(u"hiddentext-two-breaks.htm"_s));
    // The writer marks the caller's own record, not a copy: the line feed at 7 is now a tilde and
    // the second break is as before.
    QCOMPARE(data.Textes, u"El gat\r~menja peix\r\nFi"_s);
}

// The expected heights follow 150 + 0.6 for a character + 40 for an Enter press. For 37 characters
// and one Enter that is 150 + 22.2 + 40 = 212.2, and for 250 with three it is 150 + 150 + 120 =
// 420. The number of words does not affect the height. Whole results are written without a decimal
// part.
void HiddenTextSheetTest::height_andLineCount_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<qint64>("salts");
    QTest::addColumn<int>("words");
    QTest::addColumn<QByteArray>("height");
    QTest::newRow("empty") << 0 << qint64(0) << 0 << QByteArray("150");
    QTest::newRow("1") << 1 << qint64(0) << 1 << QByteArray("150.6");
    QTest::newRow("37, 1 Enter") << 37 << qint64(1) << 2 << QByteArray("212.2");
    QTest::newRow("100, 2 Enter") << 100 << qint64(2) << 3 << QByteArray("290");
    QTest::newRow("123") << 123 << qint64(0) << 1 << QByteArray("223.8");
    QTest::newRow("250, 3 Enter") << 250 << qint64(3) << 5 << QByteArray("420");
    QTest::newRow("1000, 5 Enter") << 1000 << qint64(5) << 100 << QByteArray("950");
    // Enter presses whose breaks were deleted still count.
    QTest::newRow("more Enter than breaks") << 10 << qint64(3) << 1 << QByteArray("276");
}

void HiddenTextSheetTest::height_andLineCount() {
    QFETCH(int, length);
    QFETCH(qint64, salts);
    QFETCH(int, words);
    QFETCH(QByteArray, height);
    SheetData data;
    data.Textes = QString(length, u'x');
    data.NumSalts = salts;
    // One past the last word, so 0 words gives 1 and 100 words gives 101.
    data.SeguentParaula = static_cast<qint16>(words + 1);
    const QString path = m_folder.filePath(u"height.htm"_s);
    QVERIFY(writeHiddenTextSheet(data, path));
    const QByteArray page = readBytes(path);
    QCOMPARE(heightText(page), height);
    const QList<QByteArray> lines = pageLines(page);
    // Fourteen lines are fixed and a word adds two, so 3 words make 20 lines. NumParaules stands
    // before the word lines, which is why its index is 8 whatever the count.
    QCOMPARE(lines.size(), 14 + 2 * words);
    QCOMPARE(lines[8], QByteArray(16, ' ') +
                           "<PARAM NAME=NumParaules VALUE=" + QByteArray::number(words) + '>');
    // The last word's offset line is third from the end. The value is 0 because the test sets no
    // offsets. Without words there is no such line to look for.
    if (words > 0) {
        QCOMPARE(lines[lines.size() - 3], QByteArray(16, ' ') + "<PARAM NAME=Punters" +
                                              QByteArray::number(words) + " VALUE=0>");
    }
}

void HiddenTextSheetTest::height_countsUtf16CodeUnits() {
    // One character outside the BMP is two code units, as the page's reader counts it.
    SheetData data;
    // Two code units give 150 + 2 * 0.6 = 151.2. In the page the surrogate pair must still come
    // out as one reference, 128512 being 0x1F600 in decimal, and not as two halves.
    data.Textes = u"\U0001F600"_s;
    data.SeguentParaula = 1;
    const QString path = m_folder.filePath(u"emoji.htm"_s);
    QVERIFY(writeHiddenTextSheet(data, path));
    const QByteArray page = readBytes(path);
    QCOMPARE(heightText(page), QByteArray("151.2"));
    QVERIFY(page.contains("<PARAM NAME=Textes VALUE=\"&#128512;\">\r\n"));
}

// The two ends of the accepted range, 1 and 101, and a value near the lower end. The next value
// up, 102, is among the refused ones below.
void HiddenTextSheetTest::numParaules_countsTheWordLinesWritten_data() {
    QTest::addColumn<qint16>("nextSlot");
    QTest::addColumn<int>("words");
    QTest::newRow("no word") << qint16(1) << 0;
    QTest::newRow("one word") << qint16(2) << 1;
    QTest::newRow("full") << qint16(101) << 100;
}

void HiddenTextSheetTest::numParaules_countsTheWordLinesWritten() {
    QFETCH(qint16, nextSlot);
    QFETCH(int, words);
    SheetData data;
    data.Textes = u"paraula"_s;
    data.SeguentParaula = nextSlot;
    const QString path = m_folder.filePath(u"count.htm"_s);
    QVERIFY(writeHiddenTextSheet(data, path));
    const QList<QByteArray> lines = pageLines(readBytes(path));
    QCOMPARE(lines.size(), 14 + 2 * words);
    QCOMPARE(lines[8], QByteArray(16, ' ') +
                           "<PARAM NAME=NumParaules VALUE=" + QByteArray::number(words) + '>');
}

void HiddenTextSheetTest::outOfRange_refusedUnmarked_data() {
    QTest::addColumn<qint16>("nextSlot");
    // Slot whose offset is set to -1, or 0 to leave the offsets as they are.
    QTest::addColumn<int>("negativeSlot");
    QTest::addColumn<QString>("field");
    // A record the text entry screen never loaded starts at 0; the record holds 100 words.
    QTest::newRow("fresh record") << qint16(0) << 0 << u"SeguentParaula"_s;
    QTest::newRow("below the first slot") << qint16(-4) << 0 << u"SeguentParaula"_s;
    // 102 would mean 101 words, one more than the record holds.
    QTest::newRow("past the record") << qint16(102) << 0 << u"SeguentParaula"_s;
    QTest::newRow("lowest") << qint16(-32768) << 0 << u"SeguentParaula"_s;
    QTest::newRow("first offset") << qint16(3) << 1 << u"Punters1"_s;
    // With 101 as the next slot, slot 100 is still in use, so the offset check has to reach the
    // very last one.
    QTest::newRow("last offset") << qint16(101) << 100 << u"Punters100"_s;
}

void HiddenTextSheetTest::outOfRange_refusedUnmarked() {
    QFETCH(qint16, nextSlot);
    QFETCH(int, negativeSlot);
    QFETCH(QString, field);
    SheetData data;
    data.Textes = u"a\r\nb"_s;
    data.NumSalts = 1;
    data.SeguentParaula = nextSlot;
    if (negativeSlot > 0)
        data.Punters[negativeSlot] = -1;
    // A folder of its own, so that the listing below shows whether the refused save created
    // anything, even a temporary file.
    QTemporaryDir folder;
    const QString path = folder.filePath(u"Text1.htm"_s);
    const Result<void> result = writeHiddenTextSheet(data, path);
    QVERIFY(!result);
    QCOMPARE(result.error().fileName, path);
    // The message names the field and goes on with its value, which is how the rows tell one
    // refusal from another.
    QVERIFY2(result.error().reason.startsWith(
                 u"les dades de la fitxa no s\u00F3n v\u00E0lides: "_s + field + u" val "_s),
             qPrintable(result.error().reason));
    QCOMPARE(folderEntries(folder.path()), QStringList());
    // NumSalts is 1 and the text has a break, so marking would show here. The range check has to
    // come before it.
    QCOMPARE(data.Textes, u"a\r\nb"_s);
}

void HiddenTextSheetTest::unusedSlots_offsetsNotLookedAt() {
    // Slots past the words hidden hold whatever an earlier text left.
    SheetData data;
    data.Textes = u"paraula"_s;
    data.SeguentParaula = 2;
    // With SeguentParaula at 2 just slot 1 is in use. The same negative offset in a used slot
    // makes the save fail, so the check must stop at the last word.
    data.Punters[2] = -5;
    QVERIFY(writeHiddenTextSheet(data, m_folder.filePath(u"unused.htm"_s)));
}

void HiddenTextSheetTest::markLineBreaks_firstNumSaltsLineFeeds_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("salts");
    QTest::addColumn<QString>("marked");
    const QString three = u"a\r\nb\r\nc\r\nd"_s;
    QTest::newRow("no Enter") << three << qint64(0) << three;
    QTest::newRow("fewer") << three << qint64(1) << u"a\r~b\r\nc\r\nd"_s;
    QTest::newRow("two of three") << three << qint64(2) << u"a\r~b\r~c\r\nd"_s;
    QTest::newRow("equal") << three << qint64(3) << u"a\r~b\r~c\r~d"_s;
    QTest::newRow("more") << three << qint64(7) << u"a\r~b\r~c\r~d"_s;
    QTest::newRow("no line feed") << u"a\rb"_s << qint64(2) << u"a\rb"_s;
    QTest::newRow("bare line feeds") << u"\n\nx\n"_s << qint64(2) << u"~~x\n"_s;
    QTest::newRow("tilde already there") << u"~\r\n~"_s << qint64(1) << u"~\r~~"_s;
    QTest::newRow("empty") << QString() << qint64(3) << QString();
    // A negative count behaves as zero.
    QTest::newRow("negative count") << three << qint64(-1) << three;
    // Long enough for the marking to go eight characters at a time, stopping inside a block.
    const QString dense = u"\n"_s.repeated(21) + u"ab\r\n"_s.repeated(12) + u"\n~"_s;
    // The text starts with 21 line feeds at 0 to 20 and has 34 in all. A count of 8 or 16 ends
    // exactly on a block's last character, 13 ends inside a block, 21 ends with the run, 22 and 29
    // end among the CR LF pairs, and 40 asks for more than there are.
    for (const qint64 count : {8, 13, 16, 21, 22, 29, 40})
        QTest::addRow("dense, %lld", count)
            << dense << count << markedByRepeatedSearch(dense, count);
    // Line feeds at 38, 109 and 110, with whole blocks between them that hold none. A count of 2
    // has to stop between two that are side by side.
    const QString sparse = QString(37, u'x') + u"\r\n"_s + QString(70, u'y') + u"\n\n"_s;
    for (const qint64 count : {1, 2, 3})
        QTest::addRow("sparse, %lld", count)
            << sparse << count << markedByRepeatedSearch(sparse, count);
}

void HiddenTextSheetTest::markLineBreaks_firstNumSaltsLineFeeds() {
    QFETCH(QString, text);
    QFETCH(qint64, salts);
    QFETCH(QString, marked);
    // The hand-written rows are checked against the slow search first, so a mistake in a row is
    // not taken for one in markLineBreaks.
    QCOMPARE(markedByRepeatedSearch(text, salts), marked);
    SheetData data;
    data.Textes = text;
    data.NumSalts = salts;
    // QString copies share one buffer until one of them is written to. Marking through a raw
    // pointer without detaching first would change this copy and the row's text as well.
    const QString shared = data.Textes; // marking must not reach a copy held elsewhere
    markLineBreaks(data);
    QCOMPARE(data.Textes, marked);
    // A tilde takes the place of a line feed, so the word offsets stay right without being moved.
    QCOMPARE(data.Textes.size(), text.size());
    QCOMPARE(shared, text);
}

void HiddenTextSheetTest::markLineBreaks_millionsOfBreaksInOnePass() {
    // Searching from the start for each break would take hours on this text.
    constexpr qsizetype Breaks = 2 * 1024 * 1024;
    SheetData data;
    data.Textes = u"\r\n"_s.repeated(Breaks);
    // One less than there are, so the last break has to stay: a pass that ignores the count would
    // turn it into a tilde too.
    data.NumSalts = Breaks - 1;
    markLineBreaks(data);
    QCOMPARE(data.Textes.count(u'~'), Breaks - 1);
    QVERIFY(data.Textes.endsWith(u"\r~\r\n"_s));
}

void HiddenTextSheetTest::offsetBeyond16Bits_writtenExactly() {
    SheetData data;
    data.Textes = QString(70000, u'a') + u" paraula"_s;
    data.Paraules[1] = u"paraula"_s;
    // The 70000 letters fill 0 to 69999 and the space is at 70000, so the word starts at 70001,
    // above what an unsigned 16-bit number holds.
    data.Punters[1] = 70001;
    data.Paraules[2] = u"aa"_s;
    // One more than a signed 16-bit number holds; cut to that size it would come out as -32768.
    data.Punters[2] = 32768;
    data.SeguentParaula = 3;
    const QString path = m_folder.filePath(u"long.htm"_s);
    QVERIFY(writeHiddenTextSheet(data, path));
    const QByteArray page = readBytes(path);
    QVERIFY(page.contains(QByteArray(16, ' ') + "<PARAM NAME=Punters1 VALUE=70001>\r\n"));
    QVERIFY(page.contains(QByteArray(16, ' ') + "<PARAM NAME=Punters2 VALUE=32768>\r\n"));
}

void HiddenTextSheetTest::openFails_textAlreadyMarked() {
    SheetData data;
    data.Textes = u"a\r\nb"_s;
    data.NumSalts = 1;
    data.SeguentParaula = 1;
    // The folder "missing" is not created, so the record passes the range check and the save then
    // fails on opening the file.
    const QString path = m_folder.filePath(u"missing/Text1.htm"_s);
    const Result<void> result = writeHiddenTextSheet(data, path);
    QVERIFY(!result);
    QCOMPARE(result.error().fileName, path);
    // The text stays marked although no page was written, so a caller cannot take a failed save to
    // have left its record alone.
    QCOMPARE(data.Textes, u"a\r~b"_s);
}

using Words = QList<std::pair<QString, qint64>>;

// Writing a lone line feed as CR LF adds one character, so an offset grows by the number of lone
// line feeds before it. In the first row "b" goes from 2 to 3 and "c" from 5 to 6, since the break
// between them was a pair already.
void HiddenTextSheetTest::loneBreaks_writtenAsCrLf_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("salts");
    QTest::addColumn<Words>("words");
    QTest::addColumn<QString>("heldText");
    QTest::addColumn<Words>("heldWords");
    // As read from an older sheet: one marked break (now CR LF) after a bare line feed.
    QTest::newRow("line feed before a mark")
        << u"a\nb\r\nc"_s << qint64(1) << Words{{u"b"_s, 2}, {u"c"_s, 5}} << u"a\r\nb\r\nc"_s
        << Words{{u"b"_s, 3}, {u"c"_s, 6}};
    // A lone CR is kept, as the page holds it.
    QTest::newRow("carriage return alone")
        << u"a\rb\nc"_s << qint64(0) << Words{{u"c"_s, 4}, {u"a"_s, 0}} << u"a\rb\r\nc"_s
        << Words{{u"c"_s, 5}, {u"a"_s, 0}};
    // Breaks inside a word grow as well. "\nz" starts at 4 with two lone line feeds before it and
    // moves to 6; the one it begins with does not count towards its own offset.
    QTest::newRow("word across a line feed")
        << u"x\ny\n\nz"_s << qint64(3) << Words{{u"x\ny"_s, 0}, {u"\nz"_s, 4}}
        << u"x\r\ny\r\n\r\nz"_s << Words{{u"x\r\ny"_s, 0}, {u"\r\nz"_s, 6}};
}

void HiddenTextSheetTest::loneBreaks_writtenAsCrLf() {
    QFETCH(QString, text);
    QFETCH(qint64, salts);
    QFETCH(Words, words);
    QFETCH(QString, heldText);
    QFETCH(Words, heldWords);
    SheetData data;
    data.Textes = text;
    data.NumSalts = salts;
    for (qsizetype i = 0; i < words.size(); ++i) {
        // The list counts from 0 and the slots from 1.
        data.Paraules[static_cast<int>(i + 1)] = words[i].first;
        data.Punters[static_cast<int>(i + 1)] = words[i].second;
    }
    data.SeguentParaula = static_cast<qint16>(words.size() + 1);
    const QString path = m_folder.filePath(u"lone.htm"_s);
    QVERIFY(writeHiddenTextSheet(data, path));

    const Result<OpenedSheet> reading = readSheetFile(path);
    QVERIFY2(reading, reading ? "" : qPrintable(reading.error().reason));
    const SheetData &read = reading->data;
    // The marks made for NumSalts do not show here: the reader turns them back into line feeds, so
    // the held text is the same whatever the count.
    QCOMPARE(read.Textes, heldText);
    QCOMPARE(read.SeguentParaula, data.SeguentParaula);
    for (qsizetype i = 0; i < heldWords.size(); ++i) {
        const int slot = static_cast<int>(i + 1);
        QCOMPARE(read.Paraules[slot], heldWords[i].first);
        QCOMPARE(read.Punters[slot], heldWords[i].second);
    }
    // Moved offsets that no longer matched their words might still load, so a reading without
    // warnings is asked for too.
    QVERIFY(reading->warnings.isEmpty());
}

void HiddenTextSheetTest::loneBreaks_offsetPastTheTextKept() {
    SheetData data;
    data.Textes = u"a\nb"_s;
    data.Paraules[1] = u"b"_s;
    // The largest value there is: adding one for the line feed would overflow. It must come back
    // unchanged, while the offset in slot 2, which lies in the text, moves from 2 to 3.
    data.Punters[1] = std::numeric_limits<qint64>::max();
    data.Paraules[2] = u"b"_s;
    data.Punters[2] = 2;
    data.SeguentParaula = 3;
    normaliseLineBreaks(data);
    QCOMPARE(data.Textes, u"a\r\nb"_s);
    QCOMPARE(data.Punters[1], std::numeric_limits<qint64>::max());
    QCOMPARE(data.Punters[2], qint64(3));
}

void HiddenTextSheetTest::loneBreaks_foundAnywhereInALongText_data() {
    // Index of the line feed put in without a CR, or -1 for none.
    QTest::addColumn<qsizetype>("lone");
    // CR LF pairs that straddle the eight-character blocks the search goes by.
    QTest::newRow("none") << qsizetype(-1);
    // None of these falls on a pair. 6 and 14 come just before a CR, 9 just after a line feed, 23
    // to 25 lie around the block boundary at 24, and 38 and 39 end the text.
    for (const qsizetype at : {0, 1, 6, 9, 14, 18, 23, 24, 25, 38, 39})
        QTest::addRow("at %lld", static_cast<long long>(at)) << at;
}

void HiddenTextSheetTest::loneBreaks_foundAnywhereInALongText() {
    QFETCH(qsizetype, lone);
    QString text(40, u'x');
    // A CR ends one block and its line feed starts the next: 7 and 8, 15 and 16, 31 and 32. A
    // search that looks at a block by itself would take these line feeds for lone ones.
    for (const qsizetype cr : {7, 15, 31}) {
        text[cr] = u'\r';
        text[cr + 1] = u'\n';
    }
    QString held = text;
    if (lone >= 0) {
        text[lone] = u'\n';
        // The expected text is the same with a CR put in front. For 9 the CR lands at 9, the line
        // feed moves to 10 and the length becomes 41.
        held[lone] = u'\n';
        held.insert(lone, u'\r');
    }
    SheetData data;
    data.Textes = text;
    normaliseLineBreaks(data);
    QCOMPARE(data.Textes, held);
}

QTEST_GUILESS_MAIN(HiddenTextSheetTest)
#include "tst_hiddentextsheet.moc"
