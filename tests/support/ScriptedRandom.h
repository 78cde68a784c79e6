#pragma once

#include "RandomSource.h"

#include <QList>

namespace fitxes::testing {

// Hands out the given values in turn, starting again from the first once all are used.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(QList<float> values = {0.3f, 0.9f, 0.1f, 0.6f, 0.8f, 0.25f, 0.75f,
                                                   0.5f});

    void setValues(QList<float> values);
    void reseedRandom() override { ++m_reseeds; }
    float nextRandom() override;

    int reseeds() const { return m_reseeds; }
    int drawn() const { return m_drawn; }

private:
    QList<float> m_values;
    qsizetype m_next = 0;
    int m_reseeds = 0;
    int m_drawn = 0;
};

} // namespace fitxes::testing
