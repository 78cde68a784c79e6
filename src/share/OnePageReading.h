#pragma once

#include "OnePage.h"
#include "Result.h"

#include <QByteArrayView>
#include <QString>
#include <optional>

namespace fitxes {

// What a one-file page of this program carries in its data block, as OnePage wrote it.
struct PageBundle final {
    // The sheet's file name when it was exported; only a name, never a path.
    QString sheetName;
    // The sheet's own bytes, exactly.
    QByteArray sheetBytes;
    // Each under the path the sheet writes.
    QList<PageContent::Medium> media;
    std::optional<int> passMark;
};

// The page's data block, read as the player reads it: nothing when the page has none, so is no
// page of ours; a failure, naming the file at path, when it has one that cannot be read.
Result<std::optional<PageBundle>> readPageBundle(QByteArrayView page, const QString &path);

// The same for the file at path, which is read whole: a failure when it cannot be, or is no
// regular file, or is bigger than any page the program makes.
Result<std::optional<PageBundle>> readPageBundleFile(const QString &path);

} // namespace fitxes
