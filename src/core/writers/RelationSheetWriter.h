#pragma once

#include "RandomSource.h"
#include "Result.h"
#include "SheetData.h"

namespace fitxes {

// Reseeds, draws both column orders into the record and replaces fileName with the relation
// sheet; on failure the file is left as it was and the reason returned. A record out of range
// is refused before anything is drawn.
Result<void> writeRelationSheet(SheetData &data, const QString &fileName, RandomSource &random);
// The same page in the orders the record already holds, drawing none.
Result<void> writeRelationSheetAsDrawn(const SheetData &data, const QString &fileName);

} // namespace fitxes
