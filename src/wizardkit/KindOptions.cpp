/*
 * Translates between three radio buttons and a ContentKind. All three pointers must be set before
 * either method is called, as neither checks them for null.
 */
#include "KindOptions.h"

#include <QRadioButton>

namespace fitxes {

ContentKind KindOptions::chosenKind() const {
    if (text->isChecked())
        return ContentKind::Texte;
    if (image->isChecked())
        return ContentKind::Imatge;
    return ContentKind::So;
}

void KindOptions::choose(ContentKind kind) const {
    switch (kind) {
    case ContentKind::Texte:
        text->setChecked(true);
        break;
    case ContentKind::Imatge:
        image->setChecked(true);
        break;
    case ContentKind::So:
        sound->setChecked(true);
        break;
    }
}

} // namespace fitxes
