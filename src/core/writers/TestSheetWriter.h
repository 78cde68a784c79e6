#pragma once

#include "SheetData.h"
#include "SheetWriteError.h"

namespace fitxes {

// Replaces fileName with the test sheet; on failure, a record out of range included, the file
// is left as it was.
WriteResult writeTestSheet(const SheetData &data, const QString &fileName);

} // namespace fitxes
