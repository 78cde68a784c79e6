#pragma once

#include "SheetFile.h"
#include "SheetWriteError.h"

#include <QString>
#include <functional>

namespace fitxes {

// Opens fileName for a new page, lets printPage print it and puts it in the file's place; on any
// failure the file is left as it was and the reason returned. printPage runs only once the file
// is open.
WriteResult writeSheetFile(const QString &fileName,
                           const std::function<void(SheetFile &)> &printPage);

} // namespace fitxes
