/*
 * Hands out floats from a list that wraps round or from a seeded engine, which wins while m_stream
 * is set. setValues() drops the engine, and engine() may be called only while there is one.
 */
#include "ScriptedRandom.h"

#include <QtGlobal>

namespace fitxes::testing {

ScriptedRandom::ScriptedRandom(QList<float> values)
    : m_values(std::move(values)) {}

ScriptedRandom ScriptedRandom::seeded(quint32 seed, OnReseed onReseed) {
    ScriptedRandom random(QList<float>{});
    random.m_stream = Stream{seed, onReseed, std::mt19937(seed)};
    return random;
}

void ScriptedRandom::setValues(QList<float> values) {
    m_values = std::move(values);
    m_next = 0;
    m_stream.reset();
}

// With a list the reseed is only counted; m_next keeps its place.
void ScriptedRandom::reseedRandom() {
    ++m_reseeds;
    if (m_stream && m_stream->onReseed == OnReseed::Restart)
        m_stream->engine.seed(m_stream->seed);
}

float ScriptedRandom::nextRandom() {
    ++m_drawn;
    if (m_stream)
        return std::uniform_real_distribution<float>(0.0f, 1.0f)(m_stream->engine);
    // Also keeps the modulo below from dividing by zero.
    if (m_values.isEmpty())
        return 0.0f;
    const float value = m_values[m_next];
    m_next = (m_next + 1) % m_values.size();
    return value;
}

std::mt19937 &ScriptedRandom::engine() {
    Q_ASSERT(m_stream);
    return m_stream->engine;
}

} // namespace fitxes::testing
