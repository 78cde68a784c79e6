#pragma once

#include <QString>
#include <QStringView>

namespace fitxes {

// Letters and signs that a hidden word must not hold, as the applet has always refused them.
inline constexpr QStringView SpecialCharacters =
    u"üéâäàåêëèïîìÄÅÉæÆôöòûùÿÖÜø£Øáíóú®½¼«»ÁÂÀÀ©¢¥ãÃ¤ðÊËÈÍÎÏÌÓßÔÒõÕµþÞÚÛÙýÝ¯±¾¶§÷°¹³²";

enum class HiddenWordVerdict {
    Accepted,
    NoSelection,
    BlankInside,
    TooShort,
    SpecialCharacter,
};

HiddenWordVerdict checkHiddenWord(QStringView selectedText, qsizetype selectionLength);

// The message that tells the user why a selection was refused; empty for Accepted.
QString hiddenWordMessage(HiddenWordVerdict verdict);

} // namespace fitxes
