// The pass mark as typed: the one rule the command line and the share screen both read it by.

#include "PassMark.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace fitxes;

class PassMarkTest final : public QObject {
    Q_OBJECT

private slots:
    void parsePassMark_data();
    void parsePassMark();
    void checkPassMark_data();
    void checkPassMark();
};

void PassMarkTest::parsePassMark_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<PassMark>("mark");

    QTest::newRow("nothing is no mark") << QString() << true << PassMark();
    QTest::newRow("only blanks are no mark") << u" \t "_s << true << PassMark();
    QTest::newRow("lowest") << u"0"_s << true << PassMark(0);
    QTest::newRow("highest") << u"100"_s << true << PassMark(100);
    QTest::newRow("in between") << u"50"_s << true << PassMark(50);
    QTest::newRow("blanks around") << u" 50\t"_s << true << PassMark(50);
    QTest::newRow("non-breaking space around") << u"\u00a050\u00a0"_s << true << PassMark(50);
    QTest::newRow("leading zeros") << u"050"_s << true << PassMark(50);
    QTest::newRow("many leading zeros") << u"0000000000000000000070"_s << true << PassMark(70);
    QTest::newRow("above the range") << u"101"_s << false << PassMark();
    QTest::newRow("a plus sign") << u"+50"_s << false << PassMark();
    QTest::newRow("minus zero") << u"-0"_s << false << PassMark();
    QTest::newRow("negative") << u"-1"_s << false << PassMark();
    QTest::newRow("a fraction") << u"7.5"_s << false << PassMark();
    QTest::newRow("a decimal comma") << u"7,5"_s << false << PassMark();
    QTest::newRow("a percent sign") << u"50%"_s << false << PassMark();
    QTest::newRow("a blank inside") << u"5 0"_s << false << PassMark();
    QTest::newRow("a word") << u"setanta"_s << false << PassMark();
    QTest::newRow("hexadecimal") << u"0x32"_s << false << PassMark();
    QTest::newRow("digits of another script") << u"\u0665\u0660"_s << false << PassMark();
    QTest::newRow("full-width digits") << u"\uff15\uff10"_s << false << PassMark();
    QTest::newRow("digits beyond any int") << u"99999999999999999999"_s << false << PassMark();
    QTest::newRow("digits that wrap an int to 50") << u"4294967346"_s << false << PassMark();
}

void PassMarkTest::parsePassMark() {
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(PassMark, mark);
    const Result<PassMark> read = fitxes::parsePassMark(typed);
    QCOMPARE(read.has_value(), accepted);
    if (accepted) {
        QCOMPARE(*read, mark);
    } else {
        // The reason names the range and what was typed, without its blanks.
        QVERIFY2(read.error().reason.contains(u"de 0 a 100"_s), qPrintable(read.error().reason));
        QVERIFY2(read.error().reason.contains(u"«"_s + typed.trimmed().left(40)),
                 qPrintable(read.error().reason));
    }
}

void PassMarkTest::checkPassMark_data() {
    QTest::addColumn<PassMark>("mark");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("none") << PassMark() << true;
    QTest::newRow("lowest") << PassMark(0) << true;
    QTest::newRow("highest") << PassMark(100) << true;
    QTest::newRow("below") << PassMark(-1) << false;
    QTest::newRow("above") << PassMark(101) << false;
}

void PassMarkTest::checkPassMark() {
    QFETCH(PassMark, mark);
    QFETCH(bool, accepted);
    QCOMPARE(fitxes::checkPassMark(mark).has_value(), accepted);
}

QTEST_GUILESS_MAIN(PassMarkTest)
#include "tst_passmark.moc"
