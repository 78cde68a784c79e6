#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <optional>
#include <zip.h>

// Reading back the packages the exports made; the tests that include it link libzip through
// fitxes_ziptestsupport.
namespace fitxes::testing {

struct ZipEntry final {
    QString name;
    QByteArray bytes;
};

// Every entry of a zip in its order, or nothing when it cannot be opened or read whole.
inline std::optional<QList<ZipEntry>> zipContents(const QString &path) {
    int error = 0;
    zip_t *archive =
        zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive)
        return std::nullopt;
    QList<ZipEntry> entries;
    bool whole = true;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_uint64_t i = 0; whole && i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t stat;
        zip_file_t *file = nullptr;
        whole = zip_stat_index(archive, i, 0, &stat) == 0 &&
                (file = zip_fopen_index(archive, i, 0)) != nullptr;
        if (!whole)
            break;
        QByteArray bytes(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
        whole = zip_fread(file, bytes.data(), stat.size) == static_cast<zip_int64_t>(stat.size);
        zip_fclose(file);
        entries.append({QString::fromUtf8(stat.name), bytes});
    }
    zip_discard(archive);
    if (!whole)
        return std::nullopt;
    return entries;
}

} // namespace fitxes::testing
