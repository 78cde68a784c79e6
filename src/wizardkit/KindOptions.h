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
    // Chooses the option of a ContentKind code; any other code leaves the choice as it is.
    void choose(qint16 kind) const;
};

} // namespace fitxes
