#pragma once

#include "ScriptedRandom.h"

#include <QString>

namespace fitxes::testing {

// Random records' parts, all from the stream of one seed.
class RecordMaker final {
public:
    explicit RecordMaker(quint32 seed);

    // The same stream, for the writers that draw orders as they go.
    RandomSource &random() { return m_random; }

    // A number from low to high, both included.
    int between(int low, int high);

    // Up to `pieces` pieces, each a sort of text that has given encoders trouble: controls, lone
    // surrogates, references, the code page and far beyond it.
    QString text(int pieces);
    // Up to maxLength characters that every writer keeps and the reader gives back as they were:
    // markup, references, the code page and beyond it, and Windows line breaks if asked.
    QString readableText(int maxLength, bool lineBreaks = false);
    QString nonEmptyReadableText(int maxLength);

    // Offsets around the 16- and 32-bit edges, and small ones.
    qint64 offset();
    // A kind field takes a code whether it is held as a number or as the enum.
    int kind() { return between(1, 3); }

private:
    QString piece();

    ScriptedRandom m_random;
};

} // namespace fitxes::testing
