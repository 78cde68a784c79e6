#pragma once

#include "Result.h"
#include "SheetFile.h"

#include <QString>
#include <functional>

namespace fitxes {

// Opens fileName for a new page, lets printPage print it and puts it in the file's place; on any
// failure the file is left as it was and the reason returned. printPage runs only once the file
// is open.
Result<void> writeSheetFile(const QString &fileName,
                            const std::function<void(SheetFile &)> &printPage);

} // namespace fitxes
