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

} // namespace fitxes
