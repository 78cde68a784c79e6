#pragma once

#include "ByteSize.h"
#include "Result.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QString>
#include <optional>

namespace fitxes {

// What a one-file page carries besides the player.
struct PageContent final {
    struct Medium final {
        // As written in the sheet: the player looks it up by that.
        QString path;
        QByteArray bytes;
    };
    QString title;
    // The sheet's file name, for the player to call it by when it has no title.
    QString sheetName;
    // The sheet's own bytes, embedded exactly.
    QByteArray sheetBytes;
    QList<Medium> media;
    std::optional<int> passMark;
};

// The most of the sheet's and its media's own bytes that one page holds. Chromium cannot open a
// page whose data block, in base64, passes its longest string (about 400 MB of media); this
// keeps well below it, with room for the memory the page takes. The only page size limit.
inline constexpr qint64 MaxPageContentBytes = 256 * MB;

// The data block's id, which the player's start-up seam looks for.
inline constexpr char16_t BundleElementId[] = u"fitxes-fitxa";

// The player's index.html with every script and style sheet it references inlined, its own
// Content-Security-Policy (no network; inline code by hash; images and sounds from data: and
// blob:), the sheet's title in <title>, and the content as a JSON block that never runs.
// The page comes in pieces, written one after the other: the media are not copied into one
// buffer. A failure names the player's folder or file.
Result<QByteArrayList> buildOnePage(const QString &playerFolder, const PageContent &content);

} // namespace fitxes
