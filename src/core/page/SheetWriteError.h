#pragma once

#include <QString>
#include <optional>

namespace fitxes {

// Why a sheet file could not be written: the file as named and the reason, in Catalan.
struct SheetWriteError final {
    QString fileName;
    QString reason;
};

// Empty when the sheet was written whole.
using WriteResult = std::optional<SheetWriteError>;

} // namespace fitxes
