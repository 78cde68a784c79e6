#pragma once

#include "Result.h"
#include "SheetData.h"

namespace fitxes {

// Replaces fileName with the test sheet; on failure, a record out of range included, the file
// is left as it was.
Result<void> writeTestSheet(const SheetData &data, const QString &fileName);

} // namespace fitxes
