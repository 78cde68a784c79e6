#pragma once

#include "Result.h"
#include "SheetData.h"

namespace fitxes {

// Gives every lone line feed of the text and its words its CR, marks the line breaks of
// Textes in place, then replaces fileName with the hidden-text
// sheet; on failure the file is left as it was. A record out of range is refused before it is
// marked.
Result<void> writeHiddenTextSheet(SheetData &data, const QString &fileName);

// Every line feed of Textes and of the hidden words with its CR, as the text box gives them;
// the offsets follow. A lone line feed, marked, would come back as a "~".
void normaliseLineBreaks(SheetData &data);

// The first NumSalts line feeds of Textes become "~", in one pass.
void markLineBreaks(SheetData &data);

// The applet's height: a line for every 80 characters and every Enter, one more for every 400
// characters, each line 40 high, on a base. The reader takes the Enter presses back from it.
inline constexpr double CharactersPerLine = 80;
inline constexpr double CharactersPerExtraLine = 400;
inline constexpr double LineHeight = 40;
inline constexpr double BaseHeight = 150;

constexpr double hiddenTextHeight(double length, double enterPresses) {
    return ((length / CharactersPerLine + enterPresses) + length / CharactersPerExtraLine) *
               LineHeight +
           BaseHeight;
}

constexpr double enterPressesOfHeight(double height, double length) {
    return (height - BaseHeight) / LineHeight - length / CharactersPerLine -
           length / CharactersPerExtraLine;
}

} // namespace fitxes
