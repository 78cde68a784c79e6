#pragma once

#include "FileReplacement.h"
#include "Result.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QDateTime>
#include <QString>
#include <optional>

namespace fitxes {

// The package's manifest: one organization with one item titled title, one SCO resource
// index.html; a pass mark becomes the item's adlcp:masteryscore. identifier is made of
// letters, digits and "-" only.
QByteArray scormManifest(const QString &identifier, const QString &title,
                         std::optional<int> passMark);

// Writes into target, which it begins and commits, a zip with exactly imsmanifest.xml and
// index.html at its root, both stored, dated stamp, the page's pieces read where they are. On
// failure the target's file is as it was; the failure is the replacement's own, which names
// the file, or libzip's reason, which names none.
Result<void> writeScormZip(FileReplacement &target, const QByteArray &manifest,
                           const QByteArrayList &page,
                           const QDateTime &stamp = QDateTime::currentDateTime());

} // namespace fitxes
