#pragma once

#include "PassMark.h"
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
    // The images and sounds that may go into a page but lie outside the sheet's folder and
    // the folders below it, by their full paths, links resolved.
    QStringList outsideMedia;
    // The bytes of the media that may go into a page.
    qint64 mediaBytes = 0;
};

// What becomes of the media outside the sheet's folder tree (an absolute path, ".." above the
// folder, a link leading out). They are the teacher's own pictures in the usual case, but a
// sheet received from someone else can name any file.
struct OutsideMedia final {
    // Those that may go into the page, by their full paths as SharedSheet::outsideMedia gives
    // them; nothing for every one.
    std::optional<QStringList> allowed;
    // Each one put in is named in a warning.
    bool named = false;

    // The command line's: every one, each named.
    static OutsideMedia everyNamed() { return {std::nullopt, true}; }
    // A preview's, which stays on this machine: every one.
    static OutsideMedia every() { return {std::nullopt, false}; }
    // Only those the teacher was shown and said yes to.
    static OutsideMedia only(QStringList paths) { return {std::move(paths), false}; }
};

// What an export did: the file written, absolute, or the reason in Catalan naming the file,
// in which case the earlier output file, if any, is as it was. Warnings (missing media, a page
// too big to mail) do not stop an export, and are kept when it fails later for another reason.
struct ShareOutcome final {
    QStringList warnings;
    Result<QString> written;
};

// Either the sheet or the reason it cannot be shared, in Catalan and naming the file.
Result<SharedSheet> inspectSheet(const QString &sheetPath);

// playerFolder: the player's folder, as findPlayer() gives it.
ShareOutcome exportOnePage(const QString &sheetPath, const QString &playerFolder,
                           const QString &outputPath,
                           const OutsideMedia &outside = OutsideMedia::everyNamed());

// A pass mark outside MinPassMark..MaxPassMark is refused with a reason.
ShareOutcome exportScormPackage(const QString &sheetPath, const QString &playerFolder,
                                const QString &outputPath, PassMark passMark = std::nullopt,
                                const OutsideMedia &outside = OutsideMedia::everyNamed());

// The one-file page for trying the sheet in the browser, written into folder (a private
// temporary folder the caller owns) under the sheet's own file name, the path written. The
// media outside the sheet's folder go in unasked: the page stays on this machine.
ShareOutcome writePreviewPage(const QString &sheetPath, const QString &playerFolder,
                              const QString &folder);

} // namespace fitxes
