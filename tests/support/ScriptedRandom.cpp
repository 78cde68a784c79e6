#include "ScriptedRandom.h"

namespace fitxes::testing {

ScriptedRandom::ScriptedRandom(QList<float> values)
    : m_values(std::move(values)) {}

void ScriptedRandom::setValues(QList<float> values) {
    m_values = std::move(values);
    m_next = 0;
}

float ScriptedRandom::nextRandom() {
    ++m_drawn;
    if (m_values.isEmpty())
        return 0.0f;
    const float value = m_values[m_next];
    m_next = (m_next + 1) % m_values.size();
    return value;
}

} // namespace fitxes::testing
