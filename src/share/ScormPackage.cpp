#include "ScormPackage.h"

#include <memory>
#include <zip.h>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

// Text for XML 1.0, which has no place for the control characters but tab, CR and LF, for a
// lone surrogate, nor for U+FFFE and U+FFFF: those are left out, or the manifest is no XML.
QString xmlText(const QString &text) {
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            kept += c;
            kept += text.at(++i);
            continue;
        }
        const char16_t u = c.unicode();
        const bool control = u < 0x20 && u != u'\t' && u != u'\r' && u != u'\n';
        if (!control && !c.isSurrogate() && u != 0xFFFE && u != 0xFFFF)
            kept += c;
    }
    return kept;
}

struct ZipSourceFree {
    void operator()(zip_source_t *source) const { zip_source_free(source); }
};
using ZipSource = std::unique_ptr<zip_source_t, ZipSourceFree>;

// An archive not closed is discarded, whatever way the function leaves.
struct ZipDiscard {
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
using ZipArchive = std::unique_ptr<zip_t, ZipDiscard>;

QString zipError(zip_error_t *error) {
    return QString::fromLocal8Bit(zip_error_strerror(error));
}

Result<void> addEntry(zip_t *archive, const char *name, const QByteArray &bytes,
                      zip_int32_t method = ZIP_CM_DEFAULT) {
    zip_source_t *source =
        zip_source_buffer(archive, bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0);
    const zip_int64_t index =
        source ? zip_file_add(archive, name, source, ZIP_FL_ENC_GUESS) : zip_int64_t{-1};
    if (index < 0) {
        Failure failed{QString::fromLocal8Bit(zip_strerror(archive)), FailureKind::File, {}};
        zip_source_free(source);
        return failed;
    }
    if (zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), method, 0) < 0)
        return Failure{QString::fromLocal8Bit(zip_strerror(archive)), FailureKind::File, {}};
    return {};
}

} // namespace

QByteArray scormManifest(const QString &identifier, const QString &title,
                         std::optional<int> passMark) {
    const QString kept = xmlText(title);
    const QString shownTitle = (kept.trimmed().isEmpty() ? u"Fitxa"_s : kept).toHtmlEscaped();
    const QString mastery =
        passMark ? u"        <adlcp:masteryscore>%1</adlcp:masteryscore>\n"_s.arg(*passMark)
                 : QString();
    return uR"(<?xml version="1.0" encoding="UTF-8"?>
<manifest identifier="%1" version="1.0"
    xmlns="http://www.imsproject.org/xsd/imscp_rootv1p1p2"
    xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2"
    xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
    xsi:schemaLocation="http://www.imsproject.org/xsd/imscp_rootv1p1p2 imscp_rootv1p1p2.xsd http://www.imsglobal.org/xsd/imsmd_rootv1p2p1 imsmd_rootv1p2p1.xsd http://www.adlnet.org/xsd/adlcp_rootv1p2 adlcp_rootv1p2.xsd">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>1.2</schemaversion>
  </metadata>
  <organizations default="%1-org">
    <organization identifier="%1-org">
      <title>%2</title>
      <item identifier="%1-item" identifierref="%1-sco" isvisible="true">
        <title>%2</title>
%3      </item>
    </organization>
  </organizations>
  <resources>
    <resource identifier="%1-sco" type="webcontent" adlcp:scormtype="sco" href="index.html">
      <file href="index.html"/>
    </resource>
  </resources>
</manifest>
)"_s.arg(identifier, shownTitle, mastery)
        .toUtf8();
}

Result<QByteArray> scormZip(const QByteArray &manifest, const QByteArray &page) {
    zip_error_t error;
    zip_error_init(&error);
    // The zip is made in memory and written like a sheet, so a failure keeps the earlier file.
    ZipSource buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!buffer) {
        Failure failed{zipError(&error), FailureKind::File, {}};
        zip_error_fini(&error);
        return failed;
    }
    ZipArchive archive(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error));
    if (!archive) {
        Failure failed{zipError(&error), FailureKind::File, {}};
        zip_error_fini(&error);
        return failed;
    }
    // The archive frees its source when it closes; the bytes are read after that.
    zip_source_keep(buffer.get());
    Result<void> added = addEntry(archive.get(), "imsmanifest.xml", manifest);
    if (added)
        // The page is mostly base64 of media that is compressed already: deflate would only
        // win back base64's third, at several times the cost of the whole rest of the export.
        added = addEntry(archive.get(), "index.html", page, ZIP_CM_STORE);
    if (!added)
        return added.error();
    if (zip_close(archive.get()) < 0)
        return Failure{QString::fromLocal8Bit(zip_strerror(archive.get())), FailureKind::File, {}};
    // Closed, and freed by the close.
    (void)archive.release();

    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(buffer.get(), &stat) < 0 || zip_source_open(buffer.get()) < 0)
        return Failure{zipError(zip_source_error(buffer.get())), FailureKind::File, {}};
    QByteArray zip(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
    const zip_int64_t read = zip_source_read(buffer.get(), zip.data(), stat.size);
    zip_source_close(buffer.get());
    if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size)
        return Failure{zipError(zip_source_error(buffer.get())), FailureKind::File, {}};
    return zip;
}

} // namespace fitxes
