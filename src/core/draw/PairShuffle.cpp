#include "PairShuffle.h"

#include <algorithm>
#include <cmath>

namespace fitxes {

namespace {

// NumBotons within the record's slots, cut to a whole number. Clamped while a double, so that no
// value (1e10, infinity, NaN) is cast out of range; NaN gives 0.
int pairCount(const SheetData &data) {
    const double pairs = data.NumBotons;
    if (!(pairs > 0))
        return 0;
    return static_cast<int>(std::min(pairs, static_cast<double>(MaxPairs)));
}

bool holds(const OneBasedArray<qint16, MaxPairs> &order, int count, qint16 value) {
    for (int k = 1; k <= count; ++k) {
        if (order[k] == value)
            return true;
    }
    return false;
}

// r x N to the nearest whole number, a tie going to the even one.
// A source that breaks its 0 <= r < 1 still gives a candidate from 0 to N.
qint16 drawCandidate(RandomSource &random, int count) {
    const double candidate = std::nearbyint(static_cast<double>(random.nextRandom()) * count);
    if (!(candidate > 0))
        return 0;
    return static_cast<qint16>(std::min(candidate, static_cast<double>(count)));
}

bool sameOrder(const SheetData &data, int count) {
    for (int i = 1; i <= count; ++i) {
        if (data.EsquerraAleatori[i] != data.DretaAleatori[i])
            return false;
    }
    return true;
}

void drawRight(SheetData &data, RandomSource &random, int count) {
    for (int i = 1; i <= count; ++i)
        data.DretaAleatori[i] = 0;
    for (int i = 1; i <= count; ++i) {
        qint16 candidate = drawCandidate(random, count);
        while (isDrawnRight(data, candidate))
            candidate = drawCandidate(random, count);
        data.DretaAleatori[i] = candidate;
    }
}

} // namespace

bool isDrawnLeft(const SheetData &data, qint16 value) {
    return holds(data.EsquerraAleatori, pairCount(data), value);
}

bool isDrawnRight(const SheetData &data, qint16 value) {
    return holds(data.DretaAleatori, pairCount(data), value);
}

void shufflePairs(SheetData &data, RandomSource &random) {
    const int count = pairCount(data);
    for (int i = 1; i <= count; ++i)
        data.EsquerraAleatori[i] = 0;
    for (int i = 1; i <= count; ++i)
        data.DretaAleatori[i] = 0;
    for (int i = 1; i <= count; ++i) {
        qint16 candidate = drawCandidate(random, count);
        while (isDrawnLeft(data, candidate))
            candidate = drawCandidate(random, count);
        data.EsquerraAleatori[i] = candidate;

        candidate = drawCandidate(random, count);
        while (isDrawnRight(data, candidate))
            candidate = drawCandidate(random, count);
        data.DretaAleatori[i] = candidate;
    }
    // Both columns in one order would put every pair on one row and give the answer away; the
    // right column is drawn again until it differs. One pair has no other order.
    while (count >= MinPairs && sameOrder(data, count))
        drawRight(data, random, count);
}

} // namespace fitxes
