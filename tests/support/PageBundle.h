#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QString>

// What a one-file page carries, read back from its bytes as the player reads it.
namespace fitxes::testing {

// The page's data block, empty when it has none.
inline QJsonObject bundleOf(const QByteArray &page) {
    const QByteArray open = "<script type=\"application/json\" id=\"fitxes-fitxa\">";
    const qsizetype start = page.indexOf(open);
    const qsizetype end = page.indexOf("</script>", start);
    if (start < 0 || end < 0)
        return {};
    const qsizetype from = start + open.size();
    return QJsonDocument::fromJson(page.sliced(from, end - from)).object();
}

// Each medium of the block by its path as the sheet writes it, its bytes decoded.
inline QMap<QString, QByteArray> embeddedMedia(const QJsonObject &bundle) {
    QMap<QString, QByteArray> media;
    for (const QJsonValue &medium : bundle.value(QStringLiteral("media")).toArray()) {
        media.insert(medium[QStringLiteral("path")].toString(),
                     QByteArray::fromBase64(medium[QStringLiteral("bytes")].toString().toLatin1()));
    }
    return media;
}

} // namespace fitxes::testing
