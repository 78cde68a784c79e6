#include "KindOptions.h"

#include "ContentKind.h"

#include <QRadioButton>

namespace fitxes {

qint16 KindOptions::chosenKind() const {
    if (text->isChecked())
        return kindCode(ContentKind::Texte);
    if (image->isChecked())
        return kindCode(ContentKind::Imatge);
    return kindCode(ContentKind::So);
}

void KindOptions::choose(qint16 kind) const {
    if (kind == kindCode(ContentKind::Texte))
        text->setChecked(true);
    else if (kind == kindCode(ContentKind::Imatge))
        image->setChecked(true);
    else if (kind == kindCode(ContentKind::So))
        sound->setChecked(true);
}

} // namespace fitxes
