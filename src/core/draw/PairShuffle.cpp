#include "PairShuffle.h"

#include <algorithm>
#include <cmath>

namespace fitxes {

namespace {

int pairCount(const SheetData &data) {
    return std::clamp(static_cast<int>(data.NumBotons), 0, MaxPairs);
}

bool holds(const OneBasedArray<qint16, MaxPairs> &order, int count, qint16 value) {
    for (int k = 1; k <= count; ++k) {
        if (order[k] == value)
            return true;
    }
    return false;
}

// r x N to the nearest whole number, a tie going to the even one.
qint16 drawCandidate(RandomSource &random, int count) {
    return static_cast<qint16>(std::nearbyint(static_cast<double>(random.nextRandom()) * count));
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
}

} // namespace fitxes
