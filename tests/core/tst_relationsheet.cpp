/*
 * Checks writeRelationSheet from the outside: the bytes it puts on disk, the numbers it draws and
 * what it does to the record it is handed. A test fills a SheetData, passes it with a
 * ScriptedRandom, then looks at the returned Result, the file and the source's counters. The
 * refusals, for a path that cannot be opened or a field out of range, must leave both the draw
 * orders and the random source untouched. Files go to one temporary folder shared by the tests,
 * except where a test has to prove that nothing was created.
 */
#include "RecordSpoil.h"
#include "RelationSheetWriter.h"
#include "ScriptedRandom.h"
#include "SheetPages.h"

#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;
using namespace fitxes;
using namespace fitxes::testing;

namespace {

// Smallest record the writer accepts for 2 to 6 pairs. The kinds are set because a kind outside 1
// to 3 is refused as well, which would hide the field a test means to spoil. The texts stay empty.
SheetData goodRecord(int pairs) {
    SheetData data;
    data.NumBotons = pairs;
    data.ContingutEsquerra = ContentKind::Texte;
    data.ContingutDreta = ContentKind::So;
    return data;
}

} // namespace

class RelationSheetTest final : public QObject {
    Q_OBJECT

private slots:
    void twoPairs_matchesHandWrittenSheet();
    void height_andLineCount_data();
    void height_andLineCount();
    void openFails_noReseedNoDrawOrdersKept();
    void outOfRange_refusedNamingTheField_data();
    void outOfRange_refusedNamingTheField();
    void outOfRange_reasonSaysWhatIsWanted_data();
    void outOfRange_reasonSaysWhatIsWanted();

private:
    // Removed with the test object. The height rows all write the same file name here, each over
    // the one before.
    QTemporaryDir m_folder;
};

void RelationSheetTest::twoPairs_matchesHandWrittenSheet() {
    SheetData data;
    data.TitolFitxa = u"Animals"_s;
    data.NumBotons = 2;
    data.SoCorrecte = u"b\u00E9.au"_s;
    data.SoFi = u"fi.au"_s;
    data.ContingutEsquerra = ContentKind::Texte;
    data.ContingutDreta = ContentKind::Imatge;
    data.Esquerra[1] = u"gat"_s;
    data.Dreta[1] = u"imatges\\gat 1.gif"_s;
    data.Esquerra[2] = u"gos"_s;
    data.Dreta[2] = u"imatges\\gos.gif"_s;
    // Left from an earlier sheet with more pairs; never written.
    data.Esquerra[3] = u"vell"_s;
    data.Dreta[3] = u"vell.gif"_s;
    // The draw for two pairs may only touch entries 1 and 2, so this 3 must still be there at the
    // end.
    data.EsquerraAleatori[3] = 3;

    ScriptedRandom random; // 0.3, 0.9, 0.1, 0.6, 0.8, 0.25, 0.75, 0.5
    const QString path = m_folder.filePath(u"Relacio1.html"_s);
    const Result<void> result = writeRelationSheet(data, path, random);
    QVERIFY(result);
    QCOMPARE(readBytes(path), fixtureBytes(u"relations-two-pairs.htm"_s));
    QCOMPARE(random.reseeds(), 1);
    // Two pairs use up exactly the eight scripted values. A changed number of draws would show
    // here even if the page happened to come out the same.
    QCOMPARE(random.drawn(), 8);
    QCOMPARE(data.EsquerraAleatori[3], qint16(3));
}

// The heights follow 150 + pairs × 116.666664123535: 2 pairs give 383.33332824707 and 6 give
// 849.999984741211. They are held as text because the printed digits themselves have to match.
void RelationSheetTest::height_andLineCount_data() {
    QTest::addColumn<int>("pairs");
    QTest::addColumn<QByteArray>("height");
    QTest::newRow("2") << 2 << QByteArray("383.33332824707");
    QTest::newRow("3") << 3 << QByteArray("499.999992370605");
    QTest::newRow("4") << 4 << QByteArray("616.666656494141");
    QTest::newRow("5") << 5 << QByteArray("733.333320617676");
    QTest::newRow("6") << 6 << QByteArray("849.999984741211");
}

void RelationSheetTest::height_andLineCount() {
    QFETCH(int, pairs);
    QFETCH(QByteArray, height);
    SheetData data = goodRecord(pairs);
    ScriptedRandom random({0.1f, 0.3f, 0.5f, 0.7f, 0.9f, 0.99f});
    const QString path = m_folder.filePath(u"height.htm"_s);
    QVERIFY(writeRelationSheet(data, path, random));
    const QByteArray page = readBytes(path);
    QCOMPARE(heightText(page), height);
    const QList<QByteArray> lines = pageLines(page);
    // Each pair adds four lines, so 2 pairs give 24 lines and 6 give 40.
    QCOMPARE(lines.size(), 16 + 4 * pairs);
    QCOMPARE(lines[8], QByteArray(16, ' ') +
                           "<PARAM NAME=NumBotons VALUE=" + QByteArray::number(pairs) + '>');
    // The last pair's right text stands third from the end. An empty text is still written, as
    // VALUE="", and not left out.
    QCOMPARE(lines[lines.size() - 3], QByteArray(16, ' ') + "<PARAM NAME=Dreta" +
                                          QByteArray::number(pairs) + " VALUE=\"\">");
}

void RelationSheetTest::openFails_noReseedNoDrawOrdersKept() {
    SheetData data = goodRecord(3);
    // The order 3, 1, 2 is neither zeros nor 1, 2, 3, so clearing or resetting it before the open
    // would be noticed.
    data.EsquerraAleatori[1] = 3;
    data.EsquerraAleatori[2] = 1;
    data.EsquerraAleatori[3] = 2;
    data.DretaAleatori = data.EsquerraAleatori;
    const SheetData before = data;
    ScriptedRandom random;
    const QString path = m_folder.filePath(u"no-such-folder/Relacio1.html"_s);
    const Result<void> result = writeRelationSheet(data, path, random);
    QVERIFY(!result);
    QCOMPARE(result.error().fileName, path);
    QVERIFY(!result.error().reason.isEmpty());
    QCOMPARE(random.reseeds(), 0);
    QCOMPARE(random.drawn(), 0);
    QVERIFY(data.EsquerraAleatori == before.EsquerraAleatori);
    QVERIFY(data.DretaAleatori == before.DretaAleatori);
}

void RelationSheetTest::outOfRange_refusedNamingTheField_data() {
    QTest::addColumn<Spoil>("spoil");
    QTest::addColumn<QString>("field");
    // Being constexpr, it can be read inside the lambdas below without a capture.
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    const auto row = [](const char *name, Spoil spoil, const QString &field) {
        QTest::newRow(name) << spoil << field;
    };
    row("no pairs", {[](SheetData &d) { d.NumBotons = 0; }}, u"NumBotons"_s);
    row("1 pair", {[](SheetData &d) { d.NumBotons = 1; }}, u"NumBotons"_s);
    row("7 pairs", {[](SheetData &d) { d.NumBotons = 7; }}, u"NumBotons"_s);
    // Neither this nor infinity or NaN fits an int, and converting such a double is undefined
    // behaviour in C++, so the range has to be checked on the double itself.
    row("1e10 pairs", {[](SheetData &d) { d.NumBotons = 1e10; }}, u"NumBotons"_s);
    row("-1e10 pairs", {[](SheetData &d) { d.NumBotons = -1e10; }}, u"NumBotons"_s);
    row("infinite", {[](SheetData &d) { d.NumBotons = Infinity; }}, u"NumBotons"_s);
    // NaN compares false with everything: a check written as "below 2 or above 6" would let it
    // through.
    row("NaN", {[](SheetData &d) { d.NumBotons = std::nan(""); }}, u"NumBotons"_s);
    // Lies between 2 and 6, so only a check for whole numbers refuses it.
    row("3.5 pairs", {[](SheetData &d) { d.NumBotons = 3.5; }}, u"NumBotons"_s);
    row("left kind 0", {[](SheetData &d) { d.ContingutEsquerra = kindFromCode(0); }},
        u"ContingutEsquerra"_s);
    row("left kind 4", {[](SheetData &d) { d.ContingutEsquerra = kindFromCode(4); }},
        u"ContingutEsquerra"_s);
    row("right kind 0", {[](SheetData &d) { d.ContingutDreta = kindFromCode(0); }},
        u"ContingutDreta"_s);
    row("right kind -3", {[](SheetData &d) { d.ContingutDreta = kindFromCode(-3); }},
        u"ContingutDreta"_s);
}

void RelationSheetTest::outOfRange_refusedNamingTheField() {
    QFETCH(Spoil, spoil);
    QFETCH(QString, field);
    SheetData data = goodRecord(4);
    for (int i = 1; i <= MaxPairs; ++i)
        data.EsquerraAleatori[i] = data.DretaAleatori[i] = static_cast<qint16>(i);
    spoil.apply(data);
    // Copied after the spoiling, so the comparison at the end sees only what the writer changed.
    const SheetData before = data;
    ScriptedRandom random;
    // A folder of its own: the shared one holds sheets from other tests, and the listing below
    // must be empty to prove that no file was created.
    QTemporaryDir folder;
    const QString path = folder.filePath(u"Relacio1.htm"_s);
    const Result<void> result = writeRelationSheet(data, path, random);
    QVERIFY(!result);
    QCOMPARE(result.error().fileName, path);
    // Only the start up to the field name is compared here; the wording after it is covered by
    // outOfRange_reasonSaysWhatIsWanted.
    QVERIFY2(result.error().reason.startsWith(
                 u"les dades de la fitxa no s\u00F3n v\u00E0lides: "_s + field + u" val "_s),
             qPrintable(result.error().reason));
    QCOMPARE(folderEntries(folder.path()), QStringList());
    // Refused before the draw: no reseed, the orders as they were.
    QCOMPARE(random.reseeds(), 0);
    QCOMPARE(random.drawn(), 0);
    QVERIFY(data.EsquerraAleatori == before.EsquerraAleatori);
    QVERIFY(data.DretaAleatori == before.DretaAleatori);
}

void RelationSheetTest::outOfRange_reasonSaysWhatIsWanted_data() {
    QTest::addColumn<double>("pairs");
    QTest::addColumn<qint16>("leftKind");
    QTest::addColumn<QString>("reason");
    const QString start = u"les dades de la fitxa no s\u00F3n v\u00E0lides: "_s;
    // The value is expected in plain digits, 10000000000, not as 1e+10.
    QTest::newRow("1e10")
        << 1e10 << qint16(1)
        << start + u"NumBotons val 10000000000 i ha de ser un nombre enter de 2 a 6"_s;
    QTest::newRow("NaN") << std::nan("") << qint16(1)
                         << start + u"NumBotons val NaN (no \u00E9s un nombre) i ha de ser un "
                                    u"nombre enter de 2 a 6"_s;
    QTest::newRow("kind 0") << 2.0 << qint16(0)
                            << start + u"ContingutEsquerra val 0 i ha de ser 1 (text), 2 (imatge) "
                                       u"o 3 (so)"_s;
}

void RelationSheetTest::outOfRange_reasonSaysWhatIsWanted() {
    QFETCH(double, pairs);
    QFETCH(qint16, leftKind);
    QFETCH(QString, reason);
    SheetData data = goodRecord(2);
    // Set after goodRecord because its parameter is an int, which could hold neither 1e10 nor NaN.
    data.NumBotons = pairs;
    data.ContingutEsquerra = kindFromCode(leftKind);
    ScriptedRandom random;
    const Result<void> result = writeRelationSheet(data, m_folder.filePath(u"Motiu.htm"_s), random);
    QVERIFY(!result);
    QCOMPARE(result.error().reason, reason);
}

QTEST_GUILESS_MAIN(RelationSheetTest)
#include "tst_relationsheet.moc"
