#pragma once

#include "Result.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace fitxes {

// The package's manifest: one organization with one item titled title, one SCO resource
// index.html; a pass mark becomes the item's adlcp:masteryscore. identifier is made of
// letters, digits and "-" only.
QByteArray scormManifest(const QString &identifier, const QString &title,
                         std::optional<int> passMark);

// A zip with exactly imsmanifest.xml and index.html at its root, or libzip's reason.
Result<QByteArray> scormZip(const QByteArray &manifest, const QByteArray &page);

} // namespace fitxes
