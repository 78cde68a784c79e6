#pragma once

#include "ContentKind.h"

class QRadioButton;

namespace fitxes {

// The "Texte", "Imatge" and "So" options of one frame, of which one is chosen at a time.
struct KindOptions final {
    QRadioButton *text = nullptr;
    QRadioButton *image = nullptr;
    QRadioButton *sound = nullptr;

    // "So" is never read: the kind is sound whenever neither other is.
    ContentKind chosenKind() const;
};

} // namespace fitxes
