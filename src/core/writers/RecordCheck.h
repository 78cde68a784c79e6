#pragma once

#include "Result.h"
#include "SheetData.h"

#include <QString>

namespace fitxes {

// The screens only hand over records in range; a writer still refuses any other, before it
// touches the record or the file, with the field that is wrong named in the reason.

// Succeeds when the record can be written as a relation sheet: NumBotons a whole number from 2
// to 6, both column kinds 1 to 3.
Result<void> checkRelationRecord(const SheetData &data, const QString &fileName);
// NumPreguntes a whole number from 1 to 20, NumRespostes 3 to 5, the kinds of questions 1 to
// NumPreguntes 1 to 3.
Result<void> checkTestRecord(const SheetData &data, const QString &fileName);
// 0 to 100 hidden words (SeguentParaula 1 to 101), no offset below 0.
Result<void> checkHiddenTextRecord(const SheetData &data, const QString &fileName);

} // namespace fitxes
