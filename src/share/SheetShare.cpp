/*
 * Turns a saved sheet into a one-file page or a SCORM package, or reports on its media without
 * writing anything. Both exports run through exportBuiltPage: refuse to overwrite the sheet, load
 * it, gather its media, build the page, then hand content and page to a final step that writes the
 * output. A medium that is missing or not shareable only adds a warning, while an unreadable sheet
 * or too many bytes of media stops the export. The preview is an ordinary one-page export with a
 * chosen file name.
 */
#include "SheetShare.h"

#include "ByteSize.h"
#include "FileReplacement.h"
#include "OnePage.h"
#include "ScormPackage.h"
#include "SheetMedia.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

// As the reader allows: a sheet is a page of text, never this big.
constexpr qint64 MaxSheetBytes = 64 * MiB;
// Mail services refuse messages of 20 to 25 MB, and base64 makes the media a third bigger.
constexpr qint64 MailableMediaBytes = 15 * MB;
// A page holds its media in memory twice over, and browsers choke on much less.
constexpr qint64 MaxMediaBytes = 512 * MiB;

QString shown(const QString &path) {
    return QDir::toNativeSeparators(path);
}

// The sheet's bytes, read once: the reader learns from them what the page embeds exactly.
struct LoadedSheet final {
    QByteArray bytes;
    OpenedSheet opened;
    QString folder;
};

Failure unreadable(const QString &path, const QFile &file) {
    return {u"No es pot llegir el fitxer «%1»: %2."_s.arg(shown(path), file.errorString()),
            FailureKind::File, path};
}

Result<LoadedSheet> loadSheet(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return unreadable(path, file);
    // The size is checked before reading, so an oversized file is never loaded into memory.
    if (file.size() > MaxSheetBytes) {
        return Failure{u"El fitxer «%1» és massa gran per ser una fitxa."_s.arg(shown(path)),
                       FailureKind::NotASheet, path};
    }
    LoadedSheet sheet;
    sheet.bytes = file.readAll();
    // readAll gives whatever it managed to read, even after an error, so without this check a
    // sheet cut short could go on to the reader.
    if (file.error() != QFileDevice::NoError)
        return unreadable(path, file);
    Result<OpenedSheet> reading = readSheetPage(sheet.bytes, path);
    if (!reading)
        return reading.error();
    sheet.opened = std::move(*reading);
    // Relative media names are resolved against this folder, not against the program's current
    // one.
    sheet.folder = QFileInfo(path).absolutePath();
    return sheet;
}

QString megabytes(qint64 bytes) {
    // Decimal megabytes with one decimal and a comma, as Catalan writes them: 15300000 bytes read
    // "15,3".
    return QString::number(static_cast<double>(bytes) / 1e6, 'f', 1).replace(u'.', u',');
}

// The sheet and its media as a page embeds them, with what the teacher is warned of.
struct Bundle final {
    PageContent content;
    QStringList warnings;
};

Result<Bundle> bundleSheet(const QString &sheetPath, std::optional<int> passMark) {
    const QString path = QFileInfo(sheetPath).absoluteFilePath();
    Result<LoadedSheet> sheet = loadSheet(path);
    if (!sheet)
        return sheet.error();
    Bundle bundle;
    bundle.content.title = sheet->opened.data.TitolFitxa;
    bundle.content.sheetName = QFileInfo(path).fileName();
    bundle.content.passMark = passMark;
    qint64 total = 0;
    for (const QString &written : mediaNamedBy(sheet->opened)) {
        // The kind is checked before the file is looked for, so a sheet that names some other
        // document does not even get it opened.
        if (!isShareableMedium(written)) {
            bundle.warnings.append(
                u"El fitxer «%1» no és una imatge ni un so que la pàgina pugui fer servir: no s'hi "
                u"posa, i hi sortirà com a fitxer que falta."_s.arg(written));
            continue;
        }
        const QString found = locateMedium(written, sheet->folder);
        QFile file(found);
        // An empty path means nothing was found. A file that was found but cannot be opened is
        // treated the same way: a warning, and the export goes on.
        if (found.isEmpty() || !file.open(QIODevice::ReadOnly)) {
            bundle.warnings.append(
                u"No s'ha trobat el fitxer «%1»: a la pàgina hi sortirà com a fitxer que falta."_s
                    .arg(written));
            continue;
        }
        // The limit is tested with the file's size before its bytes are read, so the sum stays
        // within bounds: with 500 MiB gathered, a 20 MiB file ends the export here.
        if (total + file.size() > MaxMediaBytes) {
            return Failure{
                u"Els fitxers de la fitxa «%1» fan més de %2 MB: no caben en una pàgina."_s.arg(
                    shown(path), megabytes(MaxMediaBytes)),
                FailureKind::File, path};
        }
        QByteArray bytes = file.readAll();
        // Unlike a file that cannot be opened, one that fails halfway ends the export, since its
        // bytes may be incomplete.
        if (file.error() != QFileDevice::NoError)
            return unreadable(found, file);
        total += bytes.size();
        // The name is stored as written in the sheet, not as found on disk, because the player
        // looks media up by the sheet's spelling.
        bundle.content.media.append({written, std::move(bytes)});
    }
    if (total > MailableMediaBytes) {
        bundle.warnings.append(
            u"Les imatges i els sons de la fitxa fan %1 MB: la pàgina pot ser massa gran per "
            u"enviar-la per correu."_s.arg(megabytes(total)));
    }
    // Moved only now that the loop is done with the loaded sheet; the bytes are not copied.
    bundle.content.sheetBytes = std::move(sheet->bytes);
    return bundle;
}

// An export written over its own sheet would lose the sheet.
Result<void> notOverSheet(const QString &sheetPath, const QString &outputPath) {
    // Canonical paths follow symbolic links, so a link to the sheet is recognised as the sheet.
    // The canonical path of a file that does not exist is empty: a new output file passes, and a
    // missing sheet passes too, to be reported when it is loaded.
    const QString sheet = QFileInfo(sheetPath).canonicalFilePath();
    if (sheet.isEmpty() || sheet != QFileInfo(outputPath).canonicalFilePath())
        return {};
    const QString path = QFileInfo(outputPath).absoluteFilePath();
    return Failure{
        u"No s'ha pogut desar el fitxer «%1»: és la fitxa mateixa, que es perdria."_s.arg(
            shown(path)),
        FailureKind::File, path};
}

// Through the same replacement as a sheet: a failure keeps the earlier file as it was.
Result<QString> writeOutput(const QString &outputPath, const QByteArrayList &parts) {
    const QString path = QFileInfo(outputPath).absoluteFilePath();
    FileReplacement replacement(path);
    Result<void> written = replacement.begin();
    // The loop stops at the first piece that fails, and commit is reached only when all of them
    // were written. Otherwise the error of the step that failed is the one reported.
    for (qsizetype i = 0; written && i < parts.size(); ++i)
        written = replacement.write(parts[i]);
    if (written)
        written = replacement.commit();
    if (!written) {
        return Failure{
            u"No s'ha pogut desar el fitxer «%1»: %2"_s.arg(shown(path), written.error().reason),
            written.error().kind, path};
    }
    return path;
}

// What both exports begin with: never over the sheet, the sheet bundled and its page built;
// finish writes the output from the content and the page. Warnings are kept whatever fails.
template<typename Finish>
ShareOutcome exportBuiltPage(const QString &sheetPath, const QString &playerFolder,
                             const QString &outputPath, PassMark passMark, Finish finish) {
    // This comes before any reading or building, and well before finish can touch the output.
    if (const Result<void> allowed = notOverSheet(sheetPath, outputPath); !allowed)
        return {{}, allowed.error()};
    const Result<Bundle> bundle = bundleSheet(sheetPath, passMark);
    if (!bundle)
        return {{}, bundle.error()};
    const Result<QByteArrayList> page = buildOnePage(playerFolder, bundle->content);
    if (!page)
        return {bundle->warnings, page.error()};
    // Finish runs only with a complete page, and its result becomes the outcome as it is, success
    // or failure.
    return {bundle->warnings, finish(bundle->content, *page)};
}

// The SCORM package of the page, named by the sheet's bytes, with the content's pass mark.
Result<QString> writePackage(const QString &outputPath, const PageContent &content,
                             const QByteArrayList &page) {
    // The SHA-1 in hexadecimal is 40 digits and lower-case letters, which keeps to what the
    // manifest allows in an identifier. The same sheet bytes give the same identifier on each
    // export; any edit to the sheet gives another.
    const QString identifier =
        u"fitxa-"_s +
        QString::fromLatin1(
            QCryptographicHash::hash(content.sheetBytes, QCryptographicHash::Sha1).toHex());
    // The zip entry needs one continuous buffer, so the pieces of the page are joined here, at the
    // cost of a second copy in memory.
    const Result<QByteArray> zip =
        scormZip(scormManifest(identifier, content.title, content.passMark), page.join());
    if (!zip) {
        const QString path = QFileInfo(outputPath).absoluteFilePath();
        return Failure{
            u"No s'ha pogut fer el paquet «%1»: %2."_s.arg(shown(path), zip.error().reason),
            FailureKind::File, path};
    }
    return writeOutput(outputPath, {*zip});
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
    // Only sizes are looked up; the media are not opened. A file that exists but later fails to
    // open can therefore count as found here and still give a warning on export.
    for (const QString &written : std::as_const(shared.media)) {
        const QString found =
            isShareableMedium(written) ? locateMedium(written, sheet->folder) : QString();
        if (found.isEmpty())
            shared.missingMedia.append(written);
        else
            shared.mediaBytes += QFileInfo(found).size();
    }
    return shared;
}

ShareOutcome exportOnePage(const QString &sheetPath, const QString &playerFolder,
                           const QString &outputPath) {
    return exportBuiltPage(sheetPath, playerFolder, outputPath, std::nullopt,
                           [&](const PageContent &, const QByteArrayList &page) {
                               return writeOutput(outputPath, page);
                           });
}

ShareOutcome exportScormPackage(const QString &sheetPath, const QString &playerFolder,
                                const QString &outputPath, PassMark passMark) {
    // Both ends are allowed, so 0 and 100 pass and 101 is refused. The check comes first, so a bad
    // mark is reported before the sheet is read.
    if (passMark && (*passMark < MinPassMark || *passMark > MaxPassMark)) {
        return {{},
                Failure{u"La nota per aprovar ha de ser de %1 a %2, i és %3."_s.arg(MinPassMark)
                            .arg(MaxPassMark)
                            .arg(*passMark),
                        FailureKind::Record,
                        {}}};
    }
    return exportBuiltPage(sheetPath, playerFolder, outputPath, passMark,
                           [&](const PageContent &content, const QByteArrayList &page) {
                               return writePackage(outputPath, content, page);
                           });
}

ShareOutcome writePreviewPage(const QString &sheetPath, const QString &playerFolder,
                              const QString &folder) {
    // Only the last extension goes: "fraccions.v2.abc" becomes "fraccions.v2.html". A name that is
    // nothing but an extension, such as ".abc", leaves an empty base and needs the fallback.
    QString name = QFileInfo(sheetPath).completeBaseName();
    if (name.isEmpty())
        name = u"fitxa"_s;
    return exportOnePage(sheetPath, playerFolder, QDir(folder).filePath(name + u".html"_s));
}

} // namespace fitxes
