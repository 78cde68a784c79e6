#include "SheetWriting.h"

namespace fitxes {

WriteResult writeSheetFile(const QString &fileName,
                           const std::function<void(SheetFile &)> &printPage) {
    SheetFile file;
    if (!file.open(fileName))
        return file.error();
    printPage(file);
    if (!file.close())
        return file.error();
    return std::nullopt;
}

} // namespace fitxes
