#pragma once

#include <random>

namespace fitxes {

// The generator behind the relation sheets' orders; tests hand in scripted values.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Seeds from the current time.
    virtual void reseedRandom() = 0;
    // The next value r, 0 <= r < 1.
    virtual float nextRandom() = 0;
};

class ClockSeededRandom final : public RandomSource {
public:
    ClockSeededRandom();
    void reseedRandom() override;
    float nextRandom() override;

private:
    std::mt19937 m_engine;
};

} // namespace fitxes
