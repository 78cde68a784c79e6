#pragma once

#include "ContentKind.h"

class QRadioButton;

namespace fitxes {

// The "Text", "Imatge" and "So" options of one frame, of which one is chosen at a time.
struct KindOptions final {
    QRadioButton *text = nullptr;
    QRadioButton *image = nullptr;
    QRadioButton *sound = nullptr;

    // "So" is never read: the kind is sound whenever neither other is.
    ContentKind chosenKind() const;
    // Chooses the option of a kind; no kind leaves the choice as it is.
    void choose(ContentKind kind) const;
};

} // namespace fitxes
