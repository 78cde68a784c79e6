#pragma once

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

// A zip with exactly imsmanifest.xml and index.html at its root, both stored, dated stamp: its
// bytes in pieces to write one after the other, the page's pieces among them uncopied. Fails
// only when it would pass 4 GiB, which a zip without zip64 cannot hold.
Result<QByteArrayList> scormZip(const QByteArray &manifest, const QByteArrayList &page,
                                const QDateTime &stamp = QDateTime::currentDateTime());

} // namespace fitxes
