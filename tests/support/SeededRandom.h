#pragma once

#include "RandomSource.h"

#include <QtGlobal>
#include <random>

namespace fitxes::testing {

// The stream of one fixed seed, so a failing draw can be run again.
class SeededRandom final : public RandomSource {
public:
    // Restart: every reseed starts the stream again, so two writes of one record draw alike.
    // Continue: reseeding changes nothing, so a run of records draws ever new orders.
    enum class OnReseed { Restart, Continue };

    explicit SeededRandom(quint32 seed, OnReseed onReseed = OnReseed::Restart)
        : m_seed(seed)
        , m_onReseed(onReseed)
        , m_engine(seed) {}

    void reseedRandom() override {
        if (m_onReseed == OnReseed::Restart)
            m_engine.seed(m_seed);
    }
    float nextRandom() override {
        return std::uniform_real_distribution<float>(0.0f, 1.0f)(m_engine);
    }

    // For the record makers that draw from the same stream.
    std::mt19937 &engine() { return m_engine; }

private:
    quint32 m_seed;
    OnReseed m_onReseed;
    std::mt19937 m_engine;
};

} // namespace fitxes::testing
