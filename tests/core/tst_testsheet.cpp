#include "SheetPages.h"
#include "TestSheetWriter.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace fitxes;
using namespace fitxes::testing;

class TestSheetTest final : public QObject {
    Q_OBJECT

private slots:
    void oneQuestionWithEscapes_matchesHandWrittenSheet();
    void height_andLineCount_data();
    void height_andLineCount();

private:
    QTemporaryDir m_folder;
};

void TestSheetTest::oneQuestionWithEscapes_matchesHandWrittenSheet() {
    SheetData data;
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
    QVERIFY(!writeTestSheet(data, path));
    QCOMPARE(readBytes(path), fixtureBytes(u"test-escapes.htm"_s));
}

void TestSheetTest::height_andLineCount_data() {
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("answers");
    QTest::addColumn<QByteArray>("height");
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
    SheetData data;
    data.NumPreguntes = questions;
    data.NumRespostes = static_cast<qint16>(answers);
    const QString path = m_folder.filePath(u"height.htm"_s);
    QVERIFY(!writeTestSheet(data, path));
    const QByteArray page = readBytes(path);
    QCOMPARE(heightText(page), height);
    const QList<QByteArray> lines = pageLines(page);
    QCOMPARE(lines.size(), 15 + 10 * questions);
    const QByteArray last = QByteArray::number(questions);
    QCOMPARE(lines[8], QByteArray(16, ' ') + "<PARAM NAME=NumPreguntes VALUE=" + last + '>');
    QCOMPARE(lines[lines.size() - 3],
             QByteArray(16, ' ') + "<PARAM NAME=RespostaBona" + last + " VALUE=\"\">");
}

QTEST_GUILESS_MAIN(TestSheetTest)
#include "tst_testsheet.moc"
