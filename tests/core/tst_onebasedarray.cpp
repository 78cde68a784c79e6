/*
 * Checks which subscripts a OneBasedArray accepts: 1 up to its size work, while 0, a negative
 * number and one past the end stop the program with SIGABRT. Each row runs in a child process,
 * whose outcome comes back as text, empty when all went well.
 */
#include "ChildProcess.h"
#include "OneBasedArray.h"

#include <QTest>
#include <csignal>

using namespace Qt::Literals::StringLiterals;
using namespace fitxes;
using namespace fitxes::testing;

class OneBasedArrayTest final : public QObject {
    Q_OBJECT

private slots:
    void slot_outsideOneToCountStopsTheProgram_data();
    void slot_outsideOneToCountStopsTheProgram();
};

void OneBasedArrayTest::slot_outsideOneToCountStopsTheProgram_data() {
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("stops");
    QTest::newRow("0") << 0 << true;
    QTest::newRow("first") << 1 << false;
    QTest::newRow("last") << 6 << false;
    QTest::newRow("one past") << 7 << true;
    QTest::newRow("negative") << -1 << true;
}

void OneBasedArrayTest::slot_outsideOneToCountStopsTheProgram() {
    QFETCH(int, slot);
    QFETCH(bool, stops);
    // In a child, since a failed assertion ends the process.
    const QString outcome = inChild([slot] {
        OneBasedArray<int, 6> a;
        a[slot] = 42;
        // Reading through a const reference needs a subscript operator usable on a const array, so
        // a valid slot is tried both for writing and for const reading.
        const OneBasedArray<int, 6> &read = a;
        return read[slot] == 42 ? QString() : u"the slot did not keep its value"_s;
    });
    if (stops)
        QCOMPARE(outcome, u"the child died of signal %1"_s.arg(SIGABRT));
    else
        QCOMPARE(outcome, QString());
}

QTEST_GUILESS_MAIN(OneBasedArrayTest)
#include "tst_onebasedarray.moc"
