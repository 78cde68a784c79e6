#include "ScormPackage.h"

#include <QDate>
#include <QTime>
#include <algorithm>
#include <array>
#include <zlib.h>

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

// Little-endian fields of the zip headers.
void putLe(QByteArray &bytes, quint64 value, int width) {
    for (int i = 0; i < width; ++i)
        bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

quint32 crcOf(const QByteArrayList &pieces) {
    uLong crc = crc32_z(0, nullptr, 0);
    for (const QByteArray &piece : pieces)
        crc = crc32_z(crc, reinterpret_cast<const Bytef *>(piece.constData()),
                      static_cast<z_size_t>(piece.size()));
    return static_cast<quint32>(crc);
}

// MS-DOS time and date, in local time as zip tools show them.
struct DosStamp final {
    quint16 time = 0;
    quint16 date = 0;
};

DosStamp dosStamp(const QDateTime &stamp) {
    const QDate day = stamp.date();
    const QTime clock = stamp.time();
    const int year = std::clamp(day.year(), 1980, 2107);
    return {
        static_cast<quint16>((clock.hour() << 11) | (clock.minute() << 5) | (clock.second() / 2)),
        static_cast<quint16>(((year - 1980) << 9) | (day.month() << 5) | day.day())};
}

struct StoredEntry final {
    QByteArray name;
    QByteArrayList pieces;
    quint64 size = 0;
    quint32 crc = 0;
    quint64 offset = 0;
};

// Fields a local header and its central one share, from "version needed" to the name's length.
void putCommon(QByteArray &bytes, const StoredEntry &entry, DosStamp stamp) {
    putLe(bytes, 10, 2); // version 1.0 reads a stored entry
    putLe(bytes, 0, 2);  // no flags: ASCII names, sizes known ahead
    putLe(bytes, 0, 2);  // stored
    putLe(bytes, stamp.time, 2);
    putLe(bytes, stamp.date, 2);
    putLe(bytes, entry.crc, 4);
    putLe(bytes, entry.size, 4);
    putLe(bytes, entry.size, 4);
    putLe(bytes, static_cast<quint64>(entry.name.size()), 2);
}

QByteArray localHeader(const StoredEntry &entry, DosStamp stamp) {
    QByteArray bytes;
    putLe(bytes, 0x04034b50, 4);
    putCommon(bytes, entry, stamp);
    putLe(bytes, 0, 2); // no extra field
    return bytes + entry.name;
}

QByteArray centralHeader(const StoredEntry &entry, DosStamp stamp) {
    QByteArray bytes;
    putLe(bytes, 0x02014b50, 4);
    putLe(bytes, (3 << 8) | 20, 2); // made on Unix, so the mode below counts
    putCommon(bytes, entry, stamp);
    putLe(bytes, 0, 2); // extra field
    putLe(bytes, 0, 2); // comment
    putLe(bytes, 0, 2); // disk
    putLe(bytes, 0, 2); // internal attributes
    putLe(bytes, quint64{0100644} << 16, 4);
    putLe(bytes, entry.offset, 4);
    return bytes + entry.name;
}

constexpr quint64 ZipLimit = 0xFFFFFFFFu;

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

Result<QByteArrayList> scormZip(const QByteArray &manifest, const QByteArrayList &page,
                                const QDateTime &stamp) {
    // Stored, both: the page is mostly base64 of media that is compressed already, and
    // deflate would only win back base64's third at several times the cost of the export.
    std::array<StoredEntry, 2> entries{StoredEntry{"imsmanifest.xml", {manifest}},
                                       StoredEntry{"index.html", page}};
    const DosStamp dos = dosStamp(stamp);
    QByteArrayList zip;
    quint64 offset = 0;
    for (StoredEntry &entry : entries) {
        for (const QByteArray &piece : std::as_const(entry.pieces))
            entry.size += static_cast<quint64>(piece.size());
        entry.crc = crcOf(entry.pieces);
        entry.offset = offset;
        const QByteArray header = localHeader(entry, dos);
        offset += static_cast<quint64>(header.size()) + entry.size;
        zip.append(header);
        zip.append(entry.pieces);
    }
    QByteArray directory;
    for (const StoredEntry &entry : entries)
        directory += centralHeader(entry, dos);
    if (offset + static_cast<quint64>(directory.size()) > ZipLimit)
        return Failure{u"el paquet faria més de 4 GB, i un fitxer zip no pot ser tan gran"_s,
                       FailureKind::File,
                       {}};
    QByteArray end;
    putLe(end, 0x06054b50, 4);
    putLe(end, 0, 2); // this disk
    putLe(end, 0, 2); // the directory's disk
    putLe(end, entries.size(), 2);
    putLe(end, entries.size(), 2);
    putLe(end, static_cast<quint64>(directory.size()), 4);
    putLe(end, offset, 4);
    putLe(end, 0, 2); // no comment
    zip.append(directory + end);
    return zip;
}

} // namespace fitxes
