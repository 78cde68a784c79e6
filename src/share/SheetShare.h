#pragma once

#include "Result.h"
#include "SheetReader.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace fitxes {

// What the share screen shows of a saved sheet before anything is exported.
struct SharedSheet final {
    // The sheet's path as given, made absolute.
    QString path;
    QString title;
    SheetKind kind = SheetKind::Relations;
    // Every image and sound the sheet names, as written in it, once each, in page order.
    QStringList media;
    // Those of media that cannot be found next to the sheet, or are no image or sound the
    // player knows (and so never go into a page), as written.
    QStringList missingMedia;
    // The bytes of the media that were found.
    qint64 mediaBytes = 0;
};

// What an export did: the file written, absolute, or the reason in Catalan naming the file,
// in which case the earlier output file, if any, is as it was. Warnings (missing media, a page
// too big to mail) do not stop an export, and are kept when it fails later for another reason.
struct ShareOutcome final {
    QStringList warnings;
    Result<QString> written;
};

// The pass mark set at export: none, or a whole percent from 0 to 100.
using PassMark = std::optional<int>;

inline constexpr int MinPassMark = 0;
inline constexpr int MaxPassMark = 100;

// Either the sheet or the reason it cannot be shared, in Catalan and naming the file.
Result<SharedSheet> inspectSheet(const QString &sheetPath);

// playerFolder: the player's folder, as findPlayer() gives it.
ShareOutcome exportOnePage(const QString &sheetPath, const QString &playerFolder,
                           const QString &outputPath);

// A pass mark outside MinPassMark..MaxPassMark is refused with a reason.
ShareOutcome exportScormPackage(const QString &sheetPath, const QString &playerFolder,
                                const QString &outputPath, PassMark passMark = std::nullopt);

// The one-file page for trying the sheet in the browser, written into folder (a private
// temporary folder the caller owns) under the sheet's own file name, the path written.
ShareOutcome writePreviewPage(const QString &sheetPath, const QString &playerFolder,
                              const QString &folder);

} // namespace fitxes
