/*
 * Draws floats from a Mersenne Twister engine that is seeded from the clock on construction and at
 * each reseed.
 */
#include "RandomSource.h"

#include <chrono>

namespace fitxes {

ClockSeededRandom::ClockSeededRandom() {
    reseedRandom();
}

void ClockSeededRandom::reseedRandom() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::seed_seq seed{static_cast<unsigned>(ticks), static_cast<unsigned>(ticks >> 32)};
    m_engine.seed(seed);
}

float ClockSeededRandom::nextRandom() {
    // 24 random bits over 2^24: every float step in [0, 1), never 1.0.
    constexpr float Scale = 1.0f / 16777216.0f;
    // The largest draw, 0xFFFFFFFF, becomes 16777215 after the shift, just under 1.
    return static_cast<float>(m_engine() >> 8) * Scale;
}

} // namespace fitxes
