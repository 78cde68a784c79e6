/*
 * Opens the sheet file, runs the caller's printing function on it and returns the result of
 * closing it.
 */
#include "SheetWriting.h"

namespace fitxes {

Result<void> writeSheetFile(const QString &fileName,
                            const std::function<void(SheetFile &)> &printPage) {
    SheetFile file;
    if (Result<void> opened = file.open(fileName); !opened)
        return opened;
    printPage(file);
    return file.close();
}

} // namespace fitxes
