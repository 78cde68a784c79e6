#pragma once

#include "SheetData.h"
#include "SheetWriteError.h"

namespace fitxes {

// Marks the line breaks of Textes in place, then replaces fileName with the hidden-text
// sheet; on failure the file is left as it was. A record out of range is refused before it is
// marked.
WriteResult writeHiddenTextSheet(SheetData &data, const QString &fileName);

// The first NumSalts line feeds of Textes become "~", in one pass.
void markLineBreaks(SheetData &data);

} // namespace fitxes
