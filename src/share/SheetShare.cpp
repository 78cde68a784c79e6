/*
 * Turns a sheet and its media into a single page or a SCORM package, or reports what such an
 * export would hold. Both exports go through exportBuiltPage, which bundles the sheet with the
 * media that checkMedium lets through, builds the page and passes it to a finish step that writes
 * it. All reading and building comes before the output is touched, and the output goes through a
 * FileReplacement, so a failure leaves an earlier file as it was. A missing or refused medium
 * costs a warning, not the export. inspectSheet does the same loading and checking but writes
 * nothing.
 */
#include "SheetShare.h"

#include "ByteSize.h"
#include "FileReplacement.h"
#include "OnePage.h"
#include "RegularFile.h"
#include "ScormPackage.h"
#include "SheetMedia.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

// Mail services refuse messages of 20 to 25 MB, and base64 makes the media a third bigger.
constexpr qint64 MailableMediaBytes = 15 * MB;

// The sheet's bytes, read once: the reader learns from them what the page embeds exactly.
struct LoadedSheet final {
    QByteArray bytes;
    OpenedSheet opened;
    QString folder;
};

Result<LoadedSheet> loadSheet(const QString &path) {
    Result<QByteArray> bytes = readSheetBytes(path);
    if (!bytes)
        return bytes.error();
    Result<OpenedSheet> reading = readSheetPage(*bytes, path);
    if (!reading)
        return reading.error();
    // absolutePath does not resolve links: for a sheet reached through a link, media are sought
    // beside the link, not beside its target.
    return LoadedSheet{std::move(*bytes), std::move(*reading), QFileInfo(path).absolutePath()};
}

// Millions of bytes with one decimal and a decimal comma: 15340000 gives "15,3".
QString megabytes(qint64 bytes) {
    return QString::number(static_cast<double>(bytes) / 1e6, 'f', 1).replace(u'.', u',');
}

Failure pageTooLarge(const QString &path) {
    return {u"La fitxa «%1» i els seus fitxers fan més de %2 MB: no caben en una pàgina que "
            u"un navegador pugui obrir."_s.arg(shownPath(path))
                .arg(MaxPageContentBytes / MB),
            FailureKind::File, path};
}

// The sheet and its media as a page embeds them, with what the teacher is warned of.
struct Bundle final {
    PageContent content;
    QStringList warnings;
};

Result<Bundle> bundleSheet(const QString &sheetPath, std::optional<int> passMark,
                           const OutsideMedia &outside) {
    const QString path = QFileInfo(sheetPath).absoluteFilePath();
    Result<LoadedSheet> sheet = loadSheet(path);
    if (!sheet)
        return sheet.error();
    Bundle bundle;
    bundle.content.title = sheet->opened.data.TitolFitxa;
    bundle.content.sheetName = QFileInfo(path).fileName();
    bundle.content.passMark = passMark;
    // What a browser can open is bounded by what is read, not by what a file says it holds.
    qint64 room = MaxPageContentBytes - sheet->bytes.size();
    // Counts the media alone, for the mail warning, while room also pays for the sheet's own
    // bytes.
    qint64 mediaTotal = 0;
    for (const QString &written : mediaNamedBy(sheet->opened)) {
        CheckedMedium medium = checkMedium(written, sheet->folder);
        if (medium.verdict == CheckedMedium::Verdict::Missing) {
            bundle.warnings.append(
                u"No s'ha trobat el fitxer «%1»: a la pàgina hi sortirà com a fitxer que falta."_s
                    .arg(shownName(written)));
            continue;
        }
        if (medium.verdict == CheckedMedium::Verdict::Refused) {
            bundle.warnings.append(medium.refusal);
            continue;
        }
        // With no list in allowed, every outside file may go in; with an empty list, none. The
        // list is compared with the resolved path, the form inspectSheet gives in outsideMedia,
        // not with the name written in the sheet.
        if (medium.outside && outside.allowed && !outside.allowed->contains(medium.found)) {
            bundle.warnings.append(
                u"El fitxer «%1» és fora de la carpeta de la fitxa (%2): no s'hi posa, i a la "
                u"pàgina hi sortirà com a fitxer que falta."_s.arg(shownName(written),
                                                                   shownPath(medium.found)));
            continue;
        }
        // checkMedium has already read these bytes from the file, so the medium starts with them
        // and the rest is appended; reading on alone would lose its beginning.
        QByteArray bytes = std::move(medium.head);
        // Turns a large file away before it is read. The length is tested again after reading, as
        // the size reported need not be what comes out. If 30 bytes are left and a medium has 31,
        // the whole export fails: the medium is not just left out.
        if (medium.file->size() > room || bytes.size() > room)
            return pageTooLarge(path);
        Result<QByteArray> rest = medium.file->readAtMost(room - bytes.size());
        if (!rest)
            return rest.error();
        bytes += *rest;
        if (bytes.size() > room)
            return pageTooLarge(path);
        room -= bytes.size();
        mediaTotal += bytes.size();
        if (medium.outside && outside.named) {
            bundle.warnings.append(
                u"El fitxer «%1» és fora de la carpeta de la fitxa (%2), i s'ha posat a la pàgina."_s
                    .arg(shownName(written), shownPath(medium.found)));
        }
        // Kept under the name as written. Two spellings of one file, such as "gos.png" and
        // "GOS.png", are therefore two media, embedded twice and taken twice from room.
        bundle.content.media.append({written, std::move(bytes)});
    }
    // Measured before base64: 15 MB of media make about 20 MB of page.
    if (mediaTotal > MailableMediaBytes) {
        bundle.warnings.append(
            u"Les imatges i els sons de la fitxa fan %1 MB: la pàgina pot ser massa gran per "
            u"enviar-la per correu."_s.arg(megabytes(mediaTotal)));
    }
    bundle.content.sheetBytes = std::move(sheet->bytes);
    return bundle;
}

// An export written over its own sheet would lose the sheet.
Result<void> notOverSheet(const QString &sheetPath, const QString &outputPath) {
    // Resolved paths are compared, so an output that reaches the sheet through a link or ".." is
    // recognised. An output that does not exist yet resolves to an empty path and differs from the
    // sheet. A sheet that does not exist passes here, and loadSheet reports it.
    const QString sheet = QFileInfo(sheetPath).canonicalFilePath();
    if (sheet.isEmpty() || sheet != QFileInfo(outputPath).canonicalFilePath())
        return {};
    const QString path = QFileInfo(outputPath).absoluteFilePath();
    return Failure{
        u"No s'ha pogut desar el fitxer «%1»: és la fitxa mateixa, que es perdria."_s.arg(
            shownPath(path)),
        FailureKind::File, path};
}

Failure saveFailure(const QString &path, const Failure &failure) {
    return Failure{u"No s'ha pogut desar el fitxer «%1»: %2"_s.arg(shownPath(path), failure.reason),
                   failure.kind, path};
}

// Through the same replacement as a sheet: a failure keeps the earlier file as it was.
Result<QString> writeOutput(const QString &outputPath, const QByteArrayList &parts) {
    const QString path = QFileInfo(outputPath).absoluteFilePath();
    FileReplacement replacement(path);
    Result<void> written = replacement.begin();
    // The first failed write ends the loop and skips the commit, so a partly written page never
    // takes the file's place.
    for (qsizetype i = 0; written && i < parts.size(); ++i)
        written = replacement.write(parts[i]);
    if (written)
        written = replacement.commit();
    if (!written)
        return saveFailure(path, written.error());
    return path;
}

// What both exports begin with: never over the sheet, the sheet bundled and its page built;
// finish writes the output from the content and the page. Warnings are kept whatever fails.
template<typename Finish>
ShareOutcome exportBuiltPage(const QString &sheetPath, const QString &playerFolder,
                             const QString &outputPath, PassMark passMark,
                             const OutsideMedia &outside, Finish finish) {
    if (const Result<void> allowed = notOverSheet(sheetPath, outputPath); !allowed)
        return {{}, allowed.error()};
    const Result<Bundle> bundle = bundleSheet(sheetPath, passMark, outside);
    // Fails without warnings, since those gathered so far are lost with the bundle; from the next
    // step on they go with the outcome.
    if (!bundle)
        return {{}, bundle.error()};
    const Result<QByteArrayList> page = buildOnePage(playerFolder, bundle->content);
    if (!page)
        return {bundle->warnings, page.error()};
    return {bundle->warnings, finish(bundle->content, *page)};
}

// The SCORM package of the page, named by the sheet's bytes, with the content's pass mark.
Result<QString> writePackage(const QString &outputPath, const PageContent &content,
                             const QByteArrayList &page) {
    // The hexadecimal hash keeps to the letters, digits and "-" that scormManifest asks for, 46
    // characters in all. The same sheet gives the same identifier at each export, and a changed
    // sheet another one.
    const QString identifier =
        u"fitxa-"_s +
        QString::fromLatin1(
            QCryptographicHash::hash(content.sheetBytes, QCryptographicHash::Sha1).toHex());
    const QString path = QFileInfo(outputPath).absoluteFilePath();
    FileReplacement replacement(path);
    // writeScormZip begins and commits the replacement itself, so neither is called here.
    const Result<void> written = writeScormZip(
        replacement, scormManifest(identifier, content.title, content.passMark), page);
    if (!written) {
        // A file name in the failure means that the replacement failed, and the message is the one
        // for saving. Failures from libzip carry none and are told as a package that could not be
        // made.
        if (!written.error().fileName.isEmpty())
            return saveFailure(path, written.error());
        return Failure{
            u"No s'ha pogut fer el paquet «%1»: %2."_s.arg(shownPath(path), written.error().reason),
            FailureKind::File, path};
    }
    return path;
}

} // namespace

Result<SharedSheet> inspectSheet(const QString &sheetPath) {
    const QString path = QFileInfo(sheetPath).absoluteFilePath();
    const Result<LoadedSheet> sheet = loadSheet(path);
    if (!sheet)
        return sheet.error();
    SharedSheet shared;
    shared.path = path;
    shared.title = sheet->opened.data.TitolFitxa;
    shared.kind = sheet->opened.kind;
    shared.media = mediaNamedBy(sheet->opened);
    for (const QString &written : std::as_const(shared.media)) {
        const CheckedMedium medium = checkMedium(written, sheet->folder);
        // missingMedia takes refused media as well as those not found: whatever the page will show
        // as missing.
        if (medium.verdict != CheckedMedium::Verdict::Shareable) {
            shared.missingMedia.append(written);
            continue;
        }
        // One outside file under two names is listed once, by its resolved path, but its size is
        // added below for each name, as the export embeds it for each.
        if (medium.outside && !shared.outsideMedia.contains(medium.found))
            shared.outsideMedia.append(medium.found);
        shared.mediaBytes += medium.file->size();
    }
    return shared;
}

ShareOutcome exportOnePage(const QString &sheetPath, const QString &playerFolder,
                           const QString &outputPath, const OutsideMedia &outside) {
    return exportBuiltPage(sheetPath, playerFolder, outputPath, std::nullopt, outside,
                           [&](const PageContent &, const QByteArrayList &page) {
                               return writeOutput(outputPath, page);
                           });
}

ShareOutcome exportScormPackage(const QString &sheetPath, const QString &playerFolder,
                                const QString &outputPath, PassMark passMark,
                                const OutsideMedia &outside) {
    // Checked first, so a wrong mark is reported before any file is read.
    if (const Result<void> checked = checkPassMark(passMark); !checked)
        return {{}, checked.error()};
    return exportBuiltPage(sheetPath, playerFolder, outputPath, passMark, outside,
                           [&](const PageContent &content, const QByteArrayList &page) {
                               return writePackage(outputPath, content, page);
                           });
}

ShareOutcome writePreviewPage(const QString &sheetPath, const QString &playerFolder,
                              const QString &folder) {
    // Only the last suffix is dropped: "animals.v2.txt" gives "animals.v2.html". A name that is
    // all suffix, such as ".txt", leaves nothing and becomes "fitxa.html".
    QString name = QFileInfo(sheetPath).completeBaseName();
    if (name.isEmpty())
        name = u"fitxa"_s;
    return exportOnePage(sheetPath, playerFolder, QDir(folder).filePath(name + u".html"_s),
                         OutsideMedia::every());
}

} // namespace fitxes
