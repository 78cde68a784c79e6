#include "HiddenWordRule.h"

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

HiddenWordVerdict checkHiddenWord(QStringView selectedText, qsizetype selectionLength) {
    if (selectedText.isEmpty())
        return HiddenWordVerdict::NoSelection;
    if (selectedText.contains(u' '))
        return HiddenWordVerdict::BlankInside;
    if (selectionLength < 2)
        return HiddenWordVerdict::TooShort;
    for (QChar c : selectedText) {
        if (SpecialCharacters.contains(c))
            return HiddenWordVerdict::SpecialCharacter;
    }
    return HiddenWordVerdict::Accepted;
}

QString hiddenWordMessage(HiddenWordVerdict verdict) {
    switch (verdict) {
    case HiddenWordVerdict::Accepted:
        return {};
    case HiddenWordVerdict::NoSelection:
        return u"Has de seleccionar una part del text !!!"_s;
    case HiddenWordVerdict::BlankInside:
        return u"No hi poden haver espais en blanc dins de la paraula seleccionada!!!"_s;
    case HiddenWordVerdict::TooShort:
        return u"No es pot amagar una paraula tan petita !!!"_s;
    case HiddenWordVerdict::SpecialCharacter:
        return u"No es poden seleccionar paraules amb lletres especials (vocals accentuades,...) !!"_s;
    }
    return {};
}

} // namespace fitxes
