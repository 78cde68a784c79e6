/*
 * Checks the page that writeTestSheet makes from a SheetData record, and the records it must
 * refuse. One sheet is compared byte for byte with a fixture; the others start from goodRecord and
 * are checked for height, line count or the refusal's wording. A refused record is spoiled in one
 * field, and the error must name that field while the target folder stays empty. The question
 * slots count from 1, and only those up to NumPreguntes matter.
 */
#include "RecordSpoil.h"
#include "SheetPages.h"
#include "TestSheetWriter.h"

#include <QTemporaryDir>
#include <QTest>
#include <limits>

using namespace Qt::Literals::StringLiterals;
using namespace fitxes;
using namespace fitxes::testing;

namespace {

// Fills the kinds of slots 1 to questions only. A test that raises NumPreguntes afterwards would
// therefore read kinds that were never set here.
SheetData goodRecord(int questions) {
    SheetData data;
    data.NumPreguntes = questions;
    data.NumRespostes = 4;
    for (int i = 1; i <= questions; ++i) {
        data.FormatPreguntes[i] = ContentKind::Imatge;
        data.FormatRespostes[i] = ContentKind::So;
    }
    return data;
}

} // namespace

class TestSheetTest final : public QObject {
    Q_OBJECT

private slots:
    void oneQuestionWithEscapes_matchesHandWrittenSheet();
    void height_andLineCount_data();
    void height_andLineCount();
    void outOfRange_refusedNamingTheField_data();
    void outOfRange_refusedNamingTheField();
    void unusedSlots_kindsNotLookedAt();

private:
    QTemporaryDir m_folder;
};

void TestSheetTest::oneQuestionWithEscapes_matchesHandWrittenSheet() {
    SheetData data;
    // The title mixes characters that need escaping in HTML with U+013F, which Windows-1252 cannot
    // hold.
    data.TitolFitxa = u"L\u00B7L & <\u013F>"_s;
    data.NumPreguntes = 1;
    data.NumRespostes = 3;
    data.SoCorrecte = u"ok.au"_s;
    data.SoIncorrecte = u"ko.au"_s;
    data.SoFi = u"fi.au"_s;
    data.FormatPreguntes[1] = ContentKind::Texte;
    data.FormatRespostes[1] = ContentKind::Texte;
    data.ContingutPreguntes[1] = u"Quant \u00E9s 2 > 1 \"s\u00ED\"?"_s;
    data.ContingutRespostesA[1] = u"S\u00ED \U0001F600"_s;
    data.ContingutRespostesB[1] = u"No & prou"_s;
    data.ContingutRespostesC[1] = u"50 \u20AC"_s;
    data.RespostaBona[1] = u"A"_s;
    // Left from an earlier, longer test; never written.
    data.ContingutPreguntes[2] = u"vella"_s;
    data.RespostaBona[2] = u"B"_s;

    const QString path = m_folder.filePath(u"Test1.htm"_s);
    QVERIFY(writeTestSheet(data, path));
    QCOMPARE(readBytes(path), fixtureBytes(u"test-escapes.htm"_s));
}

void TestSheetTest::height_andLineCount_data() {
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("answers");
    QTest::addColumn<QByteArray>("height");
    // The expected heights follow 200 + questions * (190 + 100 * answers): 1 x 3 gives 200 + 490 =
    // 690, and 7 x 4 gives 200 + 7 * 590 = 4330.
    QTest::newRow("1 x 3") << 1 << 3 << QByteArray("690");
    QTest::newRow("1 x 5") << 1 << 5 << QByteArray("890");
    QTest::newRow("5 x 4") << 5 << 4 << QByteArray("3150");
    QTest::newRow("7 x 4") << 7 << 4 << QByteArray("4330");
    QTest::newRow("10 x 3") << 10 << 3 << QByteArray("5100");
    QTest::newRow("20 x 3") << 20 << 3 << QByteArray("10000");
    QTest::newRow("20 x 5") << 20 << 5 << QByteArray("14000");
}

void TestSheetTest::height_andLineCount() {
    QFETCH(int, questions);
    QFETCH(int, answers);
    QFETCH(QByteArray, height);
    SheetData data = goodRecord(questions);
    data.NumRespostes = static_cast<qint16>(answers);
    // The rows share m_folder and this name, so from the second row on the writer replaces the
    // sheet of the row before.
    const QString path = m_folder.filePath(u"height.htm"_s);
    QVERIFY(writeTestSheet(data, path));
    const QByteArray page = readBytes(path);
    QCOMPARE(heightText(page), height);
    const QList<QByteArray> lines = pageLines(page);
    // A page has 15 lines of its own and 10 for each question: 25 lines for one question, 215 for
    // twenty.
    QCOMPARE(lines.size(), 15 + 10 * questions);
    const QByteArray last = QByteArray::number(questions);
    QCOMPARE(lines[8], QByteArray(16, ' ') + "<PARAM NAME=NumPreguntes VALUE=" + last + '>');
    // The last question's lines end just before the two closing lines, so its RespostaBona is
    // third from the end. Its value is empty because goodRecord sets no right answer.
    QCOMPARE(lines[lines.size() - 3],
             QByteArray(16, ' ') + "<PARAM NAME=RespostaBona" + last + " VALUE=\"\">");
}

void TestSheetTest::outOfRange_refusedNamingTheField_data() {
    QTest::addColumn<int>("questions");
    QTest::addColumn<Spoil>("spoil");
    QTest::addColumn<QString>("field");
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    const auto row = [](const char *name, int questions, Spoil spoil, const QString &field) {
        QTest::newRow(name) << questions << spoil << field;
    };
    // The record's questions are set after goodRecord, so the kinds of 1 to 3 are good.
    row("no questions", 3, {[](SheetData &d) { d.NumPreguntes = 0; }}, u"NumPreguntes"_s);
    row("21 questions", 3, {[](SheetData &d) { d.NumPreguntes = 21; }}, u"NumPreguntes"_s);
    row("1e10 questions", 3, {[](SheetData &d) { d.NumPreguntes = 1e10; }}, u"NumPreguntes"_s);
    // NumPreguntes can hold infinities, NaN and fractions. Converting the first two to an integer
    // is undefined in C++, so the range has to be checked on the floating value.
    row("infinite", 3, {[](SheetData &d) { d.NumPreguntes = Infinity; }}, u"NumPreguntes"_s);
    row("minus infinite", 3, {[](SheetData &d) { d.NumPreguntes = -Infinity; }}, u"NumPreguntes"_s);
    row("NaN", 3, {[](SheetData &d) { d.NumPreguntes = std::nan(""); }}, u"NumPreguntes"_s);
    row("2.5 questions", 3, {[](SheetData &d) { d.NumPreguntes = 2.5; }}, u"NumPreguntes"_s);
    row("2 answers", 3, {[](SheetData &d) { d.NumRespostes = 2; }}, u"NumRespostes"_s);
    row("6 answers", 3, {[](SheetData &d) { d.NumRespostes = 6; }}, u"NumRespostes"_s);
    // The lowest value a qint16 can hold.
    row("answers lowest", 3, {[](SheetData &d) { d.NumRespostes = -32768; }}, u"NumRespostes"_s);
    row("question kind 0", 3, {[](SheetData &d) { d.FormatPreguntes[1] = kindFromCode(0); }},
        u"FormatPreguntes1"_s);
    row("question kind 4", 3, {[](SheetData &d) { d.FormatPreguntes[3] = kindFromCode(4); }},
        u"FormatPreguntes3"_s);
    // This row needs 20 questions: with 3, slot 20 would be unused and its kind not looked at.
    row("answer kind -1", 20, {[](SheetData &d) { d.FormatRespostes[20] = kindFromCode(-1); }},
        u"FormatRespostes20"_s);
}

void TestSheetTest::outOfRange_refusedNamingTheField() {
    QFETCH(int, questions);
    QFETCH(Spoil, spoil);
    QFETCH(QString, field);
    SheetData data = goodRecord(questions);
    spoil.apply(data);
    // A folder of this row's own, so that the empty listing at the end proves that neither a sheet
    // nor a temporary file was left.
    QTemporaryDir folder;
    const QString path = folder.filePath(u"Test1.htm"_s);
    const Result<void> result = writeTestSheet(data, path);
    QVERIFY(!result);
    QCOMPARE(result.error().fileName, path);
    // Only the start of the reason is compared, up to the field's name and " val "; the offending
    // value that follows is left open.
    QVERIFY2(result.error().reason.startsWith(
                 u"les dades de la fitxa no s\u00F3n v\u00E0lides: "_s + field + u" val "_s),
             qPrintable(result.error().reason));
    QCOMPARE(folderEntries(folder.path()), QStringList());
}

// The counterpart of the refused kinds: the same bad codes must do no harm in slots 3 and 20 when
// only 2 questions are in use.
void TestSheetTest::unusedSlots_kindsNotLookedAt() {
    // Slots above NumPreguntes hold whatever an earlier, longer test left.
    SheetData data = goodRecord(2);
    data.FormatPreguntes[3] = kindFromCode(0);
    data.FormatRespostes[20] = kindFromCode(9);
    QVERIFY(writeTestSheet(data, m_folder.filePath(u"short.htm"_s)));
}

QTEST_GUILESS_MAIN(TestSheetTest)
#include "tst_testsheet.moc"
