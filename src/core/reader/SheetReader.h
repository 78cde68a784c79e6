#pragma once

#include "Result.h"
#include "SheetData.h"
#include "SheetKind.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>

namespace fitxes {

// A sheet read back: the record fields its page holds, every other field at its start value,
// and NomFitxer the path it was read from.
struct OpenedSheet final {
    SheetKind kind = SheetKind::Relations;
    SheetData data;
    // What was mended on the way and the user must be told: hidden words dropped.
    QStringList warnings;
};

// Either a whole sheet or the reason, in Catalan and naming the file; never half of one.
Result<OpenedSheet> readSheetFile(const QString &path);
// The page's bytes as read from path; path only names the file in the error and NomFitxer.
Result<OpenedSheet> readSheetPage(QByteArrayView bytes, const QString &path);

} // namespace fitxes
