#pragma once

#include "RandomSource.h"
#include "SheetData.h"

namespace fitxes {

// Draws a fresh order of 1..NumBotons into both order columns, left and right interleaved; a
// right column that comes out in the left one's order is drawn again, from the same stream,
// until the two differ.
void shufflePairs(SheetData &data, RandomSource &random);
bool isDrawnLeft(const SheetData &data, qint16 value);
bool isDrawnRight(const SheetData &data, qint16 value);

} // namespace fitxes
