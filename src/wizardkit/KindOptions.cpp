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

} // namespace fitxes
