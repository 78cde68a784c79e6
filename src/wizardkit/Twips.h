#pragma once

#include <QRect>

namespace fitxes {

// A place and size as designed, in twips: 15 to a pixel at 96 dots per inch.
struct TwipRect final {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    QRect toPixels() const;
};

int twipsToPixels(int twips);

} // namespace fitxes
