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

} // namespace fitxes
