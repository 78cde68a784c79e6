#pragma once

#include <QtGlobal>

class QRadioButton;

namespace fitxes {

// The "Text", "Imatge" and "So" options of one frame, of which one is chosen at a time.
struct KindOptions final {
    QRadioButton *text = nullptr;
    QRadioButton *image = nullptr;
    QRadioButton *sound = nullptr;

    // The ContentKind code; "So" is never read: the kind is sound whenever neither other is.
    qint16 chosenKind() const;
};

} // namespace fitxes
