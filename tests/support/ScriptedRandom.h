#pragma once

#include "RandomSource.h"

#include <QList>
#include <QtGlobal>
#include <optional>
#include <random>

namespace fitxes::testing {

// The tests' one random source: the values a test names, handed out in turn, or the stream of
// one fixed seed where a test needs many draws (so a failing draw can be run again).
class ScriptedRandom final : public RandomSource {
public:
    // Restart: every reseed starts the stream again, so two writes of one record draw alike.
    // Continue: reseeding changes nothing, so a run of records draws ever new orders.
    enum class OnReseed { Restart, Continue };

    // Starts again from the first value once all are used.
    explicit ScriptedRandom(QList<float> values = {0.3f, 0.9f, 0.1f, 0.6f, 0.8f, 0.25f, 0.75f,
                                                   0.5f});
    static ScriptedRandom seeded(quint32 seed, OnReseed onReseed = OnReseed::Restart);

    void setValues(QList<float> values);
    void reseedRandom() override;
    float nextRandom() override;

    int reseeds() const { return m_reseeds; }
    int drawn() const { return m_drawn; }

    // The seeded stream, for the record makers that draw from it too.
    std::mt19937 &engine();

private:
    struct Stream final {
        quint32 seed;
        OnReseed onReseed;
        std::mt19937 engine;
    };

    QList<float> m_values;
    qsizetype m_next = 0;
    std::optional<Stream> m_stream;
    int m_reseeds = 0;
    int m_drawn = 0;
};

} // namespace fitxes::testing
