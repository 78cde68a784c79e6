#pragma once

#include <QString>
#include <QStringView>

namespace fitxes {

// Signs and letters that a hidden word must not hold. Letters with an accent (acute, grave,
// circumflex), a diaeresis or a cedilla, and the middle dot of l·l, are Catalan's own and are
// played by our player; what is left is signs, figures and letters of other languages.
inline constexpr QStringView SpecialCharacters = u"åÅæÆø£Ø®½¼«»©¢¥ãÃ¤ðßõÕµþÞ¯±¾¶§÷°¹³²";

enum class HiddenWordVerdict {
    Accepted,
    NoSelection,
    BlankInside,
    TooShort,
    SpecialCharacter,
};

// Reads the selection once, however long: a blank anywhere refuses it before its length or its
// letters, as it always has.
HiddenWordVerdict checkHiddenWord(QStringView selectedText, qsizetype selectionLength);

// The part of a selection that the rule is applied to: its leading and trailing blanks left out,
// as Ctrl+Shift+Right takes a word with its blank. Blanks alone are kept, so that the rule
// refuses them for their blank as before.
struct SelectionPart final {
    qsizetype start = 0;
    qsizetype length = 0;
};
SelectionPart withoutOuterBlanks(QStringView selectedText);

// The message that tells the user why a selection was refused; empty for Accepted.
QString hiddenWordMessage(HiddenWordVerdict verdict);

} // namespace fitxes
