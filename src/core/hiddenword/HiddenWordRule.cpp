#include "HiddenWordRule.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

constexpr char16_t lowestSpecial() {
    char16_t lowest = 0xFFFF;
    for (qsizetype i = 0; i < SpecialCharacters.size(); ++i)
        lowest = std::min(lowest, SpecialCharacters[i].unicode());
    return lowest;
}

constexpr char16_t highestSpecial() {
    char16_t highest = 0;
    for (qsizetype i = 0; i < SpecialCharacters.size(); ++i)
        highest = std::max(highest, SpecialCharacters[i].unicode());
    return highest;
}

constexpr char16_t LowestSpecial = lowestSpecial();
constexpr char16_t HighestSpecial = highestSpecial();

// One flag per character from the lowest special one to the highest, so that a look-up is one
// load whatever the list holds.
constexpr auto SpecialFlags = [] {
    std::array<bool, HighestSpecial - LowestSpecial + 1> flags{};
    for (qsizetype i = 0; i < SpecialCharacters.size(); ++i)
        flags[SpecialCharacters[i].unicode() - LowestSpecial] = true;
    return flags;
}();

bool isSpecial(char16_t c) {
    return c >= LowestSpecial && c <= HighestSpecial && SpecialFlags[c - LowestSpecial];
}

// The one blank the rule refuses inside a word.
constexpr char16_t Blank = u' ';

} // namespace

SelectionPart withoutOuterBlanks(QStringView selectedText) {
    qsizetype from = 0;
    qsizetype to = selectedText.size();
    while (from < to && selectedText[from] == Blank)
        ++from;
    if (from == to)
        return {0, selectedText.size()};
    while (selectedText[to - 1] == Blank)
        --to;
    return {from, to - from};
}

HiddenWordVerdict checkHiddenWord(QStringView selectedText, qsizetype selectionLength) {
    if (selectedText.isEmpty())
        return HiddenWordVerdict::NoSelection;
    // One pass for the blank and the special characters: a special one found first still gives
    // way to a blank further on. Most text lies below the lowest special character.
    bool special = false;
    for (const QChar c : selectedText) {
        const char16_t code = c.unicode();
        if (code == Blank)
            return HiddenWordVerdict::BlankInside;
        if (code >= LowestSpecial && !special)
            special = isSpecial(code);
    }
    if (selectionLength < 2)
        return HiddenWordVerdict::TooShort;
    return special ? HiddenWordVerdict::SpecialCharacter : HiddenWordVerdict::Accepted;
}

QString hiddenWordMessage(HiddenWordVerdict verdict) {
    switch (verdict) {
    case HiddenWordVerdict::Accepted:
        return {};
    case HiddenWordVerdict::NoSelection:
        return u"Has de seleccionar una part del text!!!"_s;
    case HiddenWordVerdict::BlankInside:
        return u"No hi pot haver espais en blanc dins de la paraula seleccionada!!!"_s;
    case HiddenWordVerdict::TooShort:
        return u"No es pot amagar una paraula tan petita!!!"_s;
    case HiddenWordVerdict::SpecialCharacter:
        return u"No es poden seleccionar paraules amb signes o lletres especials (°, £, ², æ, "
               u"ø, etc.)!!"_s;
    }
    return {};
}

} // namespace fitxes
