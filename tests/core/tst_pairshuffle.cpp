#include "PairShuffle.h"
#include "ScriptedRandom.h"
#include "SheetPages.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <limits>

using namespace fitxes;
using namespace fitxes::testing;

namespace {

// Negative, so it can't be mistaken for a drawn number or for 0.
constexpr qint16 Untouched = -7;

SheetData withPairs(int pairs) {
    SheetData data;
    data.NumBotons = pairs;
    for (int i = 1; i <= MaxPairs; ++i) {
        data.EsquerraAleatori[i] = Untouched;
        data.DretaAleatori[i] = Untouched;
    }
    return data;
}

// Sorts a copy of slots 1 to N and expects 1, 2, 3 and so on. A repeated number fails (1, 1 has no
// 2), and so does a leftover marker, which sorts first. With 0 pairs it is true.
bool isPermutation(const OneBasedArray<qint16, MaxPairs> &order, int pairs) {
    QList<qint16> values;
    for (int i = 1; i <= pairs; ++i)
        values.append(order[i]);
    std::sort(values.begin(), values.end());
    for (int i = 0; i < pairs; ++i) {
        if (values[i] != i + 1)
            return false;
    }
    return true;
}

// With MaxPairs pairs there is no slot above, and the result is true.
bool untouchedAbove(const OneBasedArray<qint16, MaxPairs> &order, int pairs) {
    for (int i = pairs + 1; i <= MaxPairs; ++i) {
        if (order[i] != Untouched)
            return false;
    }
    return true;
}

bool sameOrder(const SheetData &data, int pairs) {
    for (int i = 1; i <= pairs; ++i) {
        if (data.EsquerraAleatori[i] != data.DretaAleatori[i])
            return false;
    }
    return true;
}

QList<qint16> orderOf(const OneBasedArray<qint16, MaxPairs> &order, int pairs) {
    QList<qint16> values;
    for (int i = 1; i <= pairs; ++i)
        values.append(order[i]);
    return values;
}

QList<qint16> orderOf(const QJsonValue &value) {
    QList<qint16> values;
    for (const QJsonValue number : value.toArray())
        values.append(static_cast<qint16>(number.toInt()));
    return values;
}

} // namespace

class PairShuffleTest final : public QObject {
    Q_OBJECT

private slots:
    void workedExample_leftOneTwoRightTwoOne();
    void scriptedStreams_ordersAsTabled_data();
    void scriptedStreams_ordersAsTabled();
    void candidate_tiesGoToEven_data();
    void candidate_tiesGoToEven();
    void clockRandom_alwaysAPermutationAboveNUntouched_data();
    void clockRandom_alwaysAPermutationAboveNUntouched();
    void scriptedValues_alwaysAPermutation_data();
    void scriptedValues_alwaysAPermutation();
    void twoPairs_leftInOrderTwiceAsOftenRightAlwaysTheOther();
    void isDrawn_scansSlotsOneToN();
    void countOutOfRange_drawsOnlyTheRecordsSlots_data();
    void countOutOfRange_drawsOnlyTheRecordsSlots();
};

void PairShuffleTest::workedExample_leftOneTwoRightTwoOne() {
    SheetData data = withPairs(2);
    // A candidate is the value times N, rounded; 0 and numbers already in the column are refused,
    // and left and right take turns. Here 0.3 gives left 1 and 0.9 gives right 2. For left slot 2,
    // 0.1 gives 0 and 0.6 gives 1, both refused, then 0.8 gives 2. For right slot 2, 0.25 gives 0
    // and 0.75 gives 2, both refused, then 0.5 gives 1. That makes eight values.
    ScriptedRandom random({0.3f, 0.9f, 0.1f, 0.6f, 0.8f, 0.25f, 0.75f, 0.5f});
    shufflePairs(data, random);
    QCOMPARE(data.EsquerraAleatori[1], qint16(1));
    QCOMPARE(data.EsquerraAleatori[2], qint16(2));
    QCOMPARE(data.DretaAleatori[1], qint16(2));
    QCOMPARE(data.DretaAleatori[2], qint16(1));
    QCOMPARE(random.drawn(), 8);
    QCOMPARE(random.reseeds(), 0); // reseeding is the writer's step
    QVERIFY(untouchedAbove(data.EsquerraAleatori, 2));
    QVERIFY(untouchedAbove(data.DretaAleatori, 2));
}

void PairShuffleTest::scriptedStreams_ordersAsTabled_data() {
    // The same table drives the player's draw.
    QTest::addColumn<int>("pairs");
    QTest::addColumn<QList<float>>("stream");
    QTest::addColumn<QList<qint16>>("left");
    QTest::addColumn<QList<qint16>>("right");
    QFile file(fixturePath(QStringLiteral("format/pair-draws.json")));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QJsonArray rows = QJsonDocument::fromJson(file.readAll()).object()[u"rows"].toArray();
    QVERIFY(!rows.isEmpty());
    for (const QJsonValue value : rows) {
        const QJsonObject row = value.toObject();
        QList<float> stream;
        for (const QJsonValue r : row[u"stream"].toArray())
            stream.append(static_cast<float>(r.toDouble()));
        QTest::newRow(qPrintable(row[u"name"].toString()))
            << row[u"pairs"].toInt() << stream << orderOf(row[u"left"]) << orderOf(row[u"right"]);
    }
}

void PairShuffleTest::scriptedStreams_ordersAsTabled() {
    QFETCH(int, pairs);
    QFETCH(QList<float>, stream);
    QFETCH(QList<qint16>, left);
    QFETCH(QList<qint16>, right);
    SheetData data = withPairs(pairs);
    ScriptedRandom random(stream);
    shufflePairs(data, random);
    QCOMPARE(orderOf(data.EsquerraAleatori, pairs), left);
    QCOMPARE(orderOf(data.DretaAleatori, pairs), right);
    // Every value read and none twice: the stream starts again once used up.
    QCOMPARE(random.drawn(), stream.size());
    QVERIFY(untouchedAbove(data.EsquerraAleatori, pairs));
    QVERIFY(untouchedAbove(data.DretaAleatori, pairs));
}

void PairShuffleTest::candidate_tiesGoToEven_data() {
    // With four pairs: the first value decides left slot 1, then 1, 2, 3, 4 come round.
    QTest::addColumn<float>("first");
    QTest::addColumn<qint16>("leftSlot1");
    QTest::newRow("0.5 goes to 0, refused") << 0.125f << qint16(1);
    QTest::newRow("1.5 goes to 2") << 0.375f << qint16(2);
    // Tells rounding to even from rounding half up, which would give 3 here.
    QTest::newRow("2.5 goes to 2") << 0.625f << qint16(2);
    QTest::newRow("3.5 goes to 4") << 0.875f << qint16(4);
    QTest::newRow("just above 2.5 goes to 3") << 0.6251f << qint16(3);
    // The refused 0 brings in the next scripted value, 0.25, whose candidate is 1.
    QTest::newRow("0 refused") << 0.0f << qint16(1);
}

void PairShuffleTest::candidate_tiesGoToEven() {
    QFETCH(float, first);
    QFETCH(qint16, leftSlot1);
    SheetData data = withPairs(4);
    // The values after the first give 1, 2, 3 and 4 (0.99 times 4 is 3.96), so every number turns
    // up and the draw can end.
    ScriptedRandom random({first, 0.25f, 0.5f, 0.75f, 0.99f});
    shufflePairs(data, random);
    QCOMPARE(data.EsquerraAleatori[1], leftSlot1);
    QVERIFY(isPermutation(data.EsquerraAleatori, 4));
    QVERIFY(isPermutation(data.DretaAleatori, 4));
}

void PairShuffleTest::clockRandom_alwaysAPermutationAboveNUntouched_data() {
    QTest::addColumn<int>("pairs");
    for (int pairs = 2; pairs <= MaxPairs; ++pairs)
        QTest::addRow("%d pairs", pairs) << pairs;
}

void PairShuffleTest::clockRandom_alwaysAPermutationAboveNUntouched() {
    QFETCH(int, pairs);
    ClockSeededRandom random;
    SheetData data = withPairs(pairs);
    for (int draw = 0; draw < 2000; ++draw) {
        random.reseedRandom();
        shufflePairs(data, random);
        QVERIFY2(isPermutation(data.EsquerraAleatori, pairs), "left");
        QVERIFY2(isPermutation(data.DretaAleatori, pairs), "right");
        QVERIFY2(!sameOrder(data, pairs), "every pair on one row");
        QVERIFY(untouchedAbove(data.EsquerraAleatori, pairs));
        QVERIFY(untouchedAbove(data.DretaAleatori, pairs));
    }
}

void PairShuffleTest::scriptedValues_alwaysAPermutation_data() {
    QTest::addColumn<int>("pairs");
    QTest::addColumn<QList<float>>("values");
    // The candidates are 2, 0, 2, 3 and 1: a tie, a refused zero, a repeat, the top of the range
    // and the number still needed.
    QTest::newRow("3, ties and top")
        << 3 << QList<float>{0.5f, 0.1666f, 0.8333f, 0.99999994f, 0.3f};
    QTest::newRow("6, descending") << 6 << QList<float>{0.99f, 0.8f, 0.6f, 0.45f, 0.3f, 0.15f};
    QTest::newRow("5, zeros between")
        << 5 << QList<float>{0.0f, 0.9f, 0.0f, 0.1f, 0.5f, 0.7f, 0.3f, 0.2f, 0.6f, 0.99f};
    // The number 4 comes only from 0.875, whose 3.5 rounds up to the even side; 0.125 gives a
    // refused 0.
    QTest::newRow("4, exact quarters") << 4 << QList<float>{0.25f, 0.5f, 0.75f, 0.875f, 0.125f};
    // A source that breaks 0 <= r < 1 still gives candidates from 0 to N, never a cast out of
    // range.
    constexpr float Infinity = std::numeric_limits<float>::infinity();
    // The last three values give 1, 2 and 3, so the draw can end whatever the first four turn
    // into.
    QTest::newRow("3, source out of range")
        << 3 << QList<float>{1e30f, std::nanf(""), -1e30f, Infinity, 0.3f, 0.6f, 0.9f};
}

void PairShuffleTest::scriptedValues_alwaysAPermutation() {
    QFETCH(int, pairs);
    QFETCH(QList<float>, values);
    SheetData data = withPairs(pairs);
    // Start from an earlier order, so a stale slot would show.
    for (int i = 1; i <= pairs; ++i)
        data.EsquerraAleatori[i] = data.DretaAleatori[i] = static_cast<qint16>(i);
    ScriptedRandom random(values);
    shufflePairs(data, random);
    QVERIFY(isPermutation(data.EsquerraAleatori, pairs));
    QVERIFY(isPermutation(data.DretaAleatori, pairs));
    QVERIFY(untouchedAbove(data.EsquerraAleatori, pairs));
    QVERIFY(untouchedAbove(data.DretaAleatori, pairs));
}

void PairShuffleTest::twoPairs_leftInOrderTwiceAsOftenRightAlwaysTheOther() {
    // N has half the weight of the numbers below it: 1, 2 comes out with probability 2/3. The
    // right column, never in the left one's order, is then 2, 1 as often.
    constexpr int Draws = 30000;
    ClockSeededRandom random;
    SheetData data = withPairs(2);
    int leftInOrder = 0;
    int rightInOrder = 0;
    for (int draw = 0; draw < Draws; ++draw) {
        shufflePairs(data, random);
        const bool left = data.EsquerraAleatori[1] == 1;
        const bool right = data.DretaAleatori[1] == 1;
        QVERIFY(left != right);
        leftInOrder += left;
        rightInOrder += right;
    }
    // Roughly nine standard deviations either side.
    QVERIFY2(leftInOrder > 19200 && leftInOrder < 20800, qPrintable(QString::number(leftInOrder)));
    QVERIFY2(rightInOrder > 9200 && rightInOrder < 10800,
             qPrintable(QString::number(rightInOrder)));
}

void PairShuffleTest::isDrawn_scansSlotsOneToN() {
    SheetData data = withPairs(3);
    data.EsquerraAleatori[1] = 2;
    // A slot holding 0 makes 0 itself count as drawn.
    data.EsquerraAleatori[2] = 0;
    data.EsquerraAleatori[3] = 3;
    data.EsquerraAleatori[4] = 1; // above N: not looked at
    QVERIFY(isDrawnLeft(data, 0));
    QVERIFY(isDrawnLeft(data, 3));
    QVERIFY(!isDrawnLeft(data, 1));
    // The right column still holds only markers, so a 2 on the left must not count here.
    QVERIFY(!isDrawnRight(data, 2));
    QVERIFY(!isDrawnRight(data, 1));
}

void PairShuffleTest::countOutOfRange_drawsOnlyTheRecordsSlots_data() {
    // The writer refuses these; the draw on its own still stays inside the record.
    QTest::addColumn<double>("count");
    QTest::addColumn<int>("pairs");
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    QTest::newRow("1e10") << 1e10 << MaxPairs;
    QTest::newRow("infinite") << Infinity << MaxPairs;
    QTest::newRow("7") << 7.0 << MaxPairs;
    // A fractional count is cut down to 2, not rounded to 3 as a candidate would be.
    QTest::newRow("2.7") << 2.7 << 2;
    QTest::newRow("-1e10") << -1e10 << 0;
    QTest::newRow("minus infinite") << -Infinity << 0;
    // Converting a NaN, an infinity or a double too large for the integer type is undefined
    // behaviour in C++, so such counts must be dealt with before any cast.
    QTest::newRow("NaN") << std::nan("") << 0;
}

void PairShuffleTest::countOutOfRange_drawsOnlyTheRecordsSlots() {
    QFETCH(double, count);
    QFETCH(int, pairs);
    // The 2 is replaced on the next line; the markers are what matters. For rows expecting 0
    // pairs, the permutation checks hold trivially and the untouched checks cover every slot.
    SheetData data = withPairs(2);
    data.NumBotons = count;
    ClockSeededRandom random;
    shufflePairs(data, random);
    QVERIFY(isPermutation(data.EsquerraAleatori, pairs));
    QVERIFY(isPermutation(data.DretaAleatori, pairs));
    QVERIFY(untouchedAbove(data.EsquerraAleatori, pairs));
    QVERIFY(untouchedAbove(data.DretaAleatori, pairs));
}

QTEST_GUILESS_MAIN(PairShuffleTest)
#include "tst_pairshuffle.moc"
