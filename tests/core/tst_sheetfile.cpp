/*
 * Pins, byte for byte, what SheetFile and the page helpers built on it print. Every case goes
 * through written(), which opens a scratch file, runs a printing callback, closes the file and
 * reads it back, so the comparison is with what is on disk. The rows cover three rules: items on a
 * line start at columns that are multiples of 14, text is escaped and encoded as Windows-1252, and
 * the fixed lines around parameters have an exact form. The column rule counts bytes after
 * escaping and encoding, which ties the first two together.
 */
#include "PageFrame.h"
#include "SheetFile.h"
#include "SheetPages.h"

#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace fitxes;
using namespace fitxes::testing;

class SheetFileTest final : public QObject {
    Q_OBJECT

private slots:
    void printLine_zoneMovesAndLineEnds_data();
    void printLine_zoneMovesAndLineEnds();
    void open_existingFileHoldsOnlyTheNewLines();
    void heading_blanksAroundTitleCountBytesWritten_data();
    void heading_blanksAroundTitleCountBytesWritten();
    void textParam_escapedAndWindows1252_data();
    void textParam_escapedAndWindows1252();
    void numberParam_andPageClosing_exactLines();

private:
    QByteArray written(const std::function<void(SheetFile &)> &print);
    QTemporaryDir m_folder;
};

// A failed open or close comes back as a short message in place of the page. QVERIFY cannot be
// used here, as it leaves the function with a plain return, so the message turns up as the actual
// value in the caller's failed comparison. The file name is the same on each call.
QByteArray SheetFileTest::written(const std::function<void(SheetFile &)> &print) {
    const QString path = m_folder.filePath(u"lines.htm"_s);
    SheetFile file;
    if (!file.open(path))
        return "open failed";
    print(file);
    if (!file.close())
        return "close failed";
    return readBytes(path);
}

void SheetFileTest::printLine_zoneMovesAndLineEnds_data() {
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty item") << QStringList{QString()} << QByteArray("\r\n");
    // An item after the first starts at the next multiple of 14, with at least one blank before
    // it. From 23 that is 28, so 5 blanks; 28 + 11 is 39, so 3 more lead to 42.
    QTest::newRow("23 then 11 then 1") << QStringList{QString(23, u'a'), QString(11, u'b'), u"c"_s}
                                       << QByteArray(23, 'a') + QByteArray(5, ' ') +
                                              QByteArray(11, 'b') + QByteArray(3, ' ') + "c\r\n";
    QTest::newRow("27 then 1") << QStringList{QString(27, u'a'), u"b"_s}
                               << QByteArray(27, 'a') + " b\r\n";
    // Column 14 already is the start of a zone, yet the next item goes on to 28. Without this the
    // two items would run together.
    QTest::newRow("multiple of 14 moves a whole zone")
        << QStringList{QString(14, u'a'), u"b"_s}
        << QByteArray(14, 'a') + QByteArray(14, ' ') + "b\r\n";
    // An empty first item leaves the column at 0, and the move still covers a full zone.
    QTest::newRow("empty first item")
        << QStringList{QString(), u"b"_s} << QByteArray(14, ' ') + "b\r\n";
    QTest::newRow("line breaks inside an item stay")
        << QStringList{u"a\rb\nc\r\nd"_s} << QByteArray("a\rb\nc\r\nd\r\n");
    // A reference is 6 bytes in the file, so the next zone starts after them.
    QTest::newRow("column counts bytes written")
        << QStringList{u"\u013Fabcdefg"_s, u"x"_s} << QByteArray("&#319;abcdefg") + " x\r\n";
}

void SheetFileTest::printLine_zoneMovesAndLineEnds() {
    QFETCH(QStringList, items);
    QFETCH(QByteArray, bytes);
    QCOMPARE(written([&](SheetFile &file) { file.printLine(items); }), bytes);
}

void SheetFileTest::open_existingFileHoldsOnlyTheNewLines() {
    // The same path that written() uses. The old content is far longer than the new line, so an
    // open that did not truncate would leave a tail of x.
    const QString path = m_folder.filePath(u"lines.htm"_s);
    QFile earlier(path);
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write(QByteArray(5000, 'x'));
    earlier.close();
    QCOMPARE(written([](SheetFile &file) { file.printLine({u"new"_s}); }), QByteArray("new\r\n"));
}

void SheetFileTest::heading_blanksAroundTitleCountBytesWritten_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QByteArray>("titleBytes");
    QTest::addColumn<int>("blanksAfter");
    // Eight blanks and the 15 characters of the opening tags make 23, and five blanks lead to
    // column 28. The title thus starts on a zone, and the blanks after it are 14 minus the
    // remainder of its length by 14: length 20 gives 8, length 28 gives 14.
    for (const auto &[length, blanks] :
         {std::pair{1, 13}, {5, 9}, {11, 3}, {13, 1}, {14, 14}, {20, 8}, {28, 14}}) {
        QTest::addRow("length %d", length)
            << QString(length, u't') << QByteArray(length, 't') << blanks;
    }
    // 9 characters as held, 24 bytes as written: the zone move goes by the 24.
    QTest::newRow("escapes and reference")
        << u"L\u00B7L & <\u013F>"_s << QByteArray("L\xB7L &amp; &lt;&#319;&gt;") << 4;
    QTest::newRow("empty title") << QString() << QByteArray() << 14;
}

void SheetFileTest::heading_blanksAroundTitleCountBytesWritten() {
    QFETCH(QString, title);
    QFETCH(QByteArray, titleBytes);
    QFETCH(int, blanksAfter);
    SheetData data;
    data.TitolFitxa = title;
    const QByteArray page = written([&](SheetFile &file) {
        writePageOpening(file, data, u"<TITLE> Fitxa Test </TITLE>"_s, u"FTest.class"_s, u"690"_s);
    });
    const QList<QByteArray> lines = pageLines(page);
    QCOMPARE(lines.size(), 8);
    QCOMPARE(lines[5], QByteArray(8, ' ') + "<H1><CENTER><B>" + QByteArray(5, ' ') + titleBytes +
                           QByteArray(blanksAfter, ' ') + "</B></CENTER></H1>");
}

void SheetFileTest::textParam_escapedAndWindows1252_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QString() << QByteArray();
    QTest::newRow("markup") << u"a&b\"c<d>e"_s << QByteArray("a&amp;b&quot;c&lt;d&gt;e");
    // The ampersand is escaped even where it already starts an entity, so that a reader gets back
    // what was typed, not a bare &.
    QTest::newRow("entity typed by the user") << u"&amp;"_s << QByteArray("&amp;amp;");
    QTest::newRow("e acute") << u"\u00E9"_s << QByteArray("\xE9");
    // Windows-1252 has the euro at 0x80, where Latin-1 has a control character, so a Latin-1
    // encoder would fail here.
    QTest::newRow("euro") << u"\u20AC"_s << QByteArray("\x80");
    QTest::newRow("middle dot") << u"col\u00B7legi"_s << QByteArray("col\xB7legi");
    QTest::newRow("ellipsis and quotes of the code page")
        << u"\u2026\u201C\u201D\u0152"_s << QByteArray("\x85\x93\x94\x8C");
    QTest::newRow("outside the code page") << u"\u013F"_s << QByteArray("&#319;");
    // Two UTF-16 units in the string, but one reference with the full code point: 0x1F600 is
    // 128512.
    QTest::newRow("outside the BMP") << u"\U0001F600"_s << QByteArray("&#128512;");
    // Windows-1252 assigns no character to byte 0x81, so the control goes out as a reference.
    QTest::newRow("C1 control has no byte") << u"\u0081"_s << QByteArray("&#129;");
    // Half a pair is no character; U+FFFD, 65533, takes its place.
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QByteArray("&#65533;");
    QTest::newRow("controls and tilde stay") << u"a\r~b\tc\nd"_s << QByteArray("a\r~b\tc\nd");
    // Long texts go sixteen characters at a time and are encoded in pieces of 16384.
    QTest::newRow("long, markup and references late")
        << QString(37, u'a') + u"<\u00E9\u0080"_s + QString(20, u'b') + u"\u013F&"_s
        << QByteArray(37, 'a') + "&lt;\xE9&#128;" + QByteArray(20, 'b') + "&#319;&amp;";
    QTest::newRow("long Latin-1 run")
        << u"\u00E0\u00E8\u00E9\u00ED\u00F2\u00F3\u00FA\u00E7"_s.repeated(5)
        << QByteArray("\xE0\xE8\xE9\xED\xF2\xF3\xFA\xE7").repeated(5);
    // The high surrogate is the last unit of the first piece and the low one opens the second.
    // They must still be joined into one reference.
    QTest::newRow("pair across the piece boundary")
        << QString(16383, u'a') + u"\U0001F600b"_s << QByteArray(16383, 'a') + "&#128512;b";
    QTest::newRow("lone surrogate at the piece boundary")
        << QString(16383, u'a') + QChar(0xD800) + u"b"_s << QByteArray(16383, 'a') + "&#65533;b";
    // 250000 characters, which take sixteen pieces, with quotes and line ends falling at changing
    // places in them.
    QTest::newRow("many pieces") << u"x\"y\r\n"_s.repeated(50000)
                                 << QByteArray("x&quot;y\r\n").repeated(50000);
    QTest::newRow("backslash path")
        << u"C:\\so\\b\u00E9 1.au"_s << QByteArray("C:\\so\\b\xE9 1.au");
}

void SheetFileTest::textParam_escapedAndWindows1252() {
    QFETCH(QString, value);
    QFETCH(QByteArray, bytes);
    const QByteArray page =
        written([&](SheetFile &file) { writeTextParam(file, u"SoFi"_s, value); });
    QCOMPARE(page, QByteArray(16, ' ') + "<PARAM NAME=SoFi VALUE=\"" + bytes + "\">\r\n");
}

void SheetFileTest::numberParam_andPageClosing_exactLines() {
    const QByteArray page = written([](SheetFile &file) {
        // Numbers are written without quotes, unlike the texts, and the two-digit index is joined
        // directly to the name.
        writeNumberParam(file, numberedName(u"ContingutRespostesA"_s, 12), u"3"_s);
        writePageClosing(file);
    });
    QCOMPARE(page, QByteArray(16, ' ') + "<PARAM NAME=ContingutRespostesA12 VALUE=3>\r\n" +
                       QByteArray(8, ' ') + "</APPLET>\r\n</HTML>\r\n");
}

QTEST_GUILESS_MAIN(SheetFileTest)
#include "tst_sheetfile.moc"
