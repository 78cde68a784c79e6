#include "ScormPackage.h"

#include "ByteSize.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <vector>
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

constexpr qsizetype GatheredBytes = MiB;

// The archive's own source: libzip writes a new archive through it straight into the
// replacement, so the package is never held whole and a failure leaves the target as it was.
// A new archive has nothing to read back, and reading is refused.
class ReplacementSink final {
public:
    explicit ReplacementSink(FileReplacement &target)
        : m_target(target) {
        zip_error_init(&m_error);
    }
    ~ReplacementSink() { zip_error_fini(&m_error); }
    ReplacementSink(const ReplacementSink &) = delete;
    ReplacementSink &operator=(const ReplacementSink &) = delete;

    static zip_int64_t call(void *sink, void *data, zip_uint64_t length, zip_source_cmd_t command) {
        return static_cast<ReplacementSink *>(sink)->handle(data, length, command);
    }

    // The replacement's failure, in its own words, when it is what stopped libzip.
    const std::optional<Failure> &failure() const { return m_failure; }

private:
    zip_int64_t handle(void *data, zip_uint64_t length, zip_source_cmd_t command) {
        switch (command) {
        case ZIP_SOURCE_SUPPORTS:
            return ZIP_SOURCE_SUPPORTS_WRITABLE;
        case ZIP_SOURCE_STAT: {
            // Before it is written, the archive is a new one: there is nothing to open.
            if (!m_begun) {
                zip_error_set(&m_error, ZIP_ER_READ, ENOENT);
                return -1;
            }
            auto *stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &m_error);
            if (!stat)
                return -1;
            zip_stat_init(stat);
            stat->size = m_end;
            stat->valid |= ZIP_STAT_SIZE;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_BEGIN_WRITE:
            m_begun = true;
            m_position = m_end = 0;
            m_gathered.reserve(GatheredBytes);
            return settled(m_target.begin());
        case ZIP_SOURCE_WRITE:
            if (!gather(QByteArrayView(static_cast<const char *>(data),
                                       static_cast<qsizetype>(length))))
                return -1;
            return static_cast<zip_int64_t>(length);
        case ZIP_SOURCE_SEEK_WRITE: {
            if (!flush())
                return -1;
            const zip_int64_t position =
                zip_source_seek_compute_offset(m_position, m_end, data, length, &m_error);
            if (position < 0)
                return -1;
            m_position = static_cast<quint64>(position);
            return 0;
        }
        case ZIP_SOURCE_TELL_WRITE:
            return static_cast<zip_int64_t>(m_position);
        case ZIP_SOURCE_COMMIT_WRITE:
            if (!flush())
                return -1;
            return settled(m_target.commit());
        case ZIP_SOURCE_ROLLBACK_WRITE:
        case ZIP_SOURCE_REMOVE:
            m_begun = false;
            m_gathered.clear();
            m_target.discard();
            return 0;
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&m_error, data, length);
        case ZIP_SOURCE_CLOSE:
        case ZIP_SOURCE_FREE:
            return 0;
        default:
            zip_error_set(&m_error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
        }
    }

    // libzip hands over a few kilobytes at a time: written one by one, the system calls would
    // cost the package a third more than the page.
    bool gather(QByteArrayView bytes) {
        if (m_gathered.size() + bytes.size() > GatheredBytes && !flush())
            return false;
        if (bytes.size() >= GatheredBytes) {
            if (settled(m_target.writeAt(m_position, bytes)) < 0)
                return false;
        } else {
            m_gathered.append(bytes);
        }
        m_position += static_cast<quint64>(bytes.size());
        m_end = std::max(m_end, m_position);
        return true;
    }

    bool flush() {
        if (m_gathered.isEmpty())
            return true;
        const quint64 start = m_position - static_cast<quint64>(m_gathered.size());
        const bool written = settled(m_target.writeAt(start, m_gathered)) == 0;
        m_gathered.resize(0); // keeps its room

        return written;
    }

    zip_int64_t settled(const Result<void> &step) {
        if (step)
            return 0;
        m_failure = step.error();
        zip_error_set(&m_error, ZIP_ER_WRITE, 0);
        return -1;
    }

    FileReplacement &m_target;
    zip_error_t m_error;
    std::optional<Failure> m_failure;
    // Bytes not yet written, which end at m_position.
    QByteArray m_gathered;
    quint64 m_position = 0;
    quint64 m_end = 0;
    bool m_begun = false;
};

struct ArchiveDiscard final {
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveDiscard>;

Failure zipFailure(zip_error_t *error) {
    return Failure{QString::fromLocal8Bit(zip_error_strerror(error)), FailureKind::File, {}};
}

Failure zipFailure(zip_t *archive) {
    return Failure{QString::fromLocal8Bit(zip_strerror(archive)), FailureKind::File, {}};
}

// One entry, stored, from bytes that stay where they are until the archive is closed.
Result<void> addStored(zip_t *archive, const char *name, const QByteArrayList &pieces,
                       const QDateTime &stamp) {
    std::vector<zip_buffer_fragment_t> fragments;
    fragments.reserve(static_cast<size_t>(pieces.size()));
    for (const QByteArray &piece : pieces) {
        if (!piece.isEmpty())
            fragments.push_back({reinterpret_cast<zip_uint8_t *>(const_cast<char *>(piece.data())),
                                 static_cast<zip_uint64_t>(piece.size())});
    }
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source =
        zip_source_buffer_fragment_create(fragments.data(), fragments.size(), 0, &error);
    if (!source) {
        Failure failed = zipFailure(&error);
        zip_error_fini(&error);
        return failed;
    }
    zip_error_fini(&error);
    const zip_int64_t index = zip_file_add(archive, name, source, ZIP_FL_ENC_GUESS);
    if (index < 0) {
        zip_source_free(source);
        return zipFailure(archive);
    }
    const auto added = static_cast<zip_uint64_t>(index);
    // Made on Unix, so that unzipped files are readable by every user.
    if (zip_set_file_compression(archive, added, ZIP_CM_STORE, 0) < 0 ||
        zip_file_set_mtime(archive, added, static_cast<time_t>(stamp.toSecsSinceEpoch()), 0) < 0 ||
        zip_file_set_external_attributes(archive, added, 0, ZIP_OPSYS_UNIX, 0100644u << 16) < 0)
        return zipFailure(archive);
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

Result<void> writeScormZip(FileReplacement &target, const QByteArray &manifest,
                           const QByteArrayList &page, const QDateTime &stamp) {
    ReplacementSink sink(target);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = zip_source_function_create(&ReplacementSink::call, &sink, &error);
    Archive archive(source ? zip_open_from_source(source, ZIP_CREATE | ZIP_TRUNCATE, &error)
                           : nullptr);
    if (!archive) {
        Failure failed = zipFailure(&error);
        zip_error_fini(&error);
        zip_source_free(source);
        return failed;
    }
    zip_error_fini(&error);
    // Stored, both: the page is mostly base64 of media that is compressed already, and
    // deflate would only win back base64's third at several times the cost of the export.
    Result<void> added = addStored(archive.get(), "imsmanifest.xml", {manifest}, stamp);
    if (added)
        added = addStored(archive.get(), "index.html", page, stamp);
    if (!added)
        return added;
    if (zip_close(archive.get()) < 0) {
        if (sink.failure())
            return *sink.failure();
        return zipFailure(archive.get());
    }
    // Closed, and freed with it.
    static_cast<void>(archive.release());
    return {};
}

} // namespace fitxes
