/*
 * Turns designed twips into whole pixels, dividing by 15 and rounding to the nearest: 495 gives
 * 33, 1575 gives 105.
 */
#include "Twips.h"

#include <cmath>

namespace fitxes {

namespace {

constexpr double TwipsPerPixel = 15.0;

} // namespace

int twipsToPixels(int twips) {
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}

QRect TwipRect::toPixels() const {
    return {twipsToPixels(x), twipsToPixels(y), twipsToPixels(width), twipsToPixels(height)};
}

} // namespace fitxes
