#include "SheetSharing.h"

#include "BusyCursor.h"
#include "Dialogs.h"
#include "PlayerLocation.h"
#include "SameFile.h"
#include "SheetPreview.h"
#include "SheetShare.h"
#include "WebBrowser.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

// What differs between saving a page and saving a package.
struct ExportKind final {
    SaveDialogPreset preset;
    // Added to the sheet's base name for the name suggested.
    QString nameEnding;
    // The first is added to a name that has none of them.
    QStringList extensions;
    // With the file's path.
    QString doneText;
};

namespace {

const ExportKind OnePageExport{SaveDialogPreset::OnePageSaveDialog,
                               u"-pagina"_s,
                               {u"html"_s, u"htm"_s},
                               u"S'ha desat la pàgina única %1."_s};
const ExportKind PackageExport{SaveDialogPreset::ScormPackageSaveDialog,
                               u"-scorm"_s,
                               {u"zip"_s},
                               u"S'ha desat el paquet SCORM %1."_s};

// "Relacio1.html" in its folder becomes "Relacio1-pagina.html" there: never the sheet itself.
QString suggestedName(const QString &sheet, const ExportKind &kind) {
    const QFileInfo info(sheet);
    return info.dir().filePath(info.completeBaseName() + kind.nameEnding + u'.' +
                               kind.extensions.constFirst());
}

// A name typed without the kind's extension gets it: a platform takes a package by its ".zip".
QString withExtension(const QString &target, const ExportKind &kind) {
    if (kind.extensions.contains(QFileInfo(target).suffix(), Qt::CaseInsensitive))
        return target;
    return target + u'.' + kind.extensions.constFirst();
}

// A sheet naming a hundred missing files, or one pasted path of a whole page, must not make
// a message taller than the screen or slow to lay out.
QString warningText(const QStringList &warnings) {
    constexpr qsizetype MostLines = 15;
    constexpr qsizetype LongestLine = 300;
    QStringList lines;
    for (qsizetype i = 0; i < warnings.size() && i < MostLines; ++i) {
        const QString &warning = warnings[i];
        lines.append(warning.size() <= LongestLine ? warning : warning.left(LongestLine) + u'…');
    }
    if (warnings.size() > MostLines)
        lines.append(u"… i %1 avisos més."_s.arg(warnings.size() - MostLines));
    return lines.join(u'\n');
}

// Full paths one a line, no more than a message box shows.
QString pathLines(const QStringList &paths) {
    constexpr qsizetype MostLines = 15;
    QStringList lines = paths.first(std::min(paths.size(), MostLines));
    if (paths.size() > MostLines)
        lines.append(u"… i %1 més."_s.arg(paths.size() - MostLines));
    return lines.join(u'\n');
}

QString withWarnings(const QStringList &warnings, const QString &text) {
    if (warnings.isEmpty())
        return text;
    return warningText(warnings) + u"\n\n"_s + text;
}

} // namespace

SheetSharing::SheetSharing(Dialogs &dialogs, WebBrowser &browser, const QString &programFolder)
    : m_dialogs(dialogs)
    , m_browser(browser)
    , m_programFolder(programFolder) {}

SheetSharing::~SheetSharing() = default;

bool SheetSharing::choose(const QString &sheet) {
    Result<SharedSheet> inspection = [&] {
        const BusyCursor busy;
        return inspectSheet(sheet);
    }();
    if (!inspection) {
        m_dialogs.showMessage(inspection.error().reason);
        return false;
    }
    m_chosen = std::move(*inspection);
    return true;
}

std::optional<QString> SheetSharing::previewFolder() const {
    if (!m_previews)
        return std::nullopt;
    return m_previews->path();
}

std::optional<QString> SheetSharing::playerFolder() {
    const Result<QString> player = findPlayer(m_programFolder);
    if (!player) {
        m_dialogs.showMessage(player.error().reason);
        return std::nullopt;
    }
    return *player;
}

void SheetSharing::preview(const QString &sheet) {
    const std::optional<QString> player = playerFolder();
    if (!player)
        return;
    // A folder a cleaner took away is made anew, private again, rather than remade by mkpath.
    if (m_previews && !QFileInfo(m_previews->path()).isDir())
        m_previews.reset();
    if (!m_previews) {
        Result<std::unique_ptr<QTemporaryDir>> made = makePrivateFolder();
        if (!made) {
            m_dialogs.showMessage(made.error().reason);
            return;
        }
        m_previews = std::move(*made);
    }
    // A folder of its own for each try, so a page still open in the browser stays as it was.
    const QString folder = QDir(m_previews->path()).filePath(QString::number(++m_previewCount));
    if (!QDir().mkdir(folder)) {
        m_dialogs.showMessage(u"No s'ha pogut crear la carpeta temporal %1."_s.arg(folder));
        return;
    }
    std::optional<BusyCursor> busy(std::in_place);
    // Read before the browser opens: its window would hide them.
    const auto showWarnings = [&](const QStringList &warnings) {
        busy.reset();
        m_dialogs.showMessage(warningText(warnings));
        busy.emplace();
    };
    const ShareOutcome outcome =
        previewSheet(sheet, *player, folder, m_browser.opener(), showWarnings);
    busy.reset();
    if (!outcome.written) {
        const QString &reason = outcome.written.error().reason;
        m_dialogs.showMessage(outcome.warnings.isEmpty()
                                  ? reason
                                  : reason + u"\n\n"_s + warningText(outcome.warnings));
    } else if (!outcome.warnings.isEmpty())
        m_dialogs.showMessage(warningText(outcome.warnings));
}

void SheetSharing::savePage(const QString &sheet) {
    const std::optional<QString> player = playerFolder();
    if (!player)
        return;
    saveExport(sheet, OnePageExport, [&](const QString &target, const OutsideMedia &outside) {
        return exportOnePage(sheet, *player, target, outside);
    });
}

void SheetSharing::savePackage(const QString &sheet) {
    const std::optional<QString> player = playerFolder();
    if (!player)
        return;
    QString typed;
    PassMark mark;
    for (;;) {
        const std::optional<QString> answer =
            m_dialogs.askText(u"Percentatge d'encerts per aprovar (de 0 a 100, buit per a cap)"_s,
                              u"NOTA PER APROVAR"_s, typed);
        // Cancel gives up the package; only an empty field means no mark.
        if (!answer)
            return;
        typed = *answer;
        const Result<PassMark> read = parsePassMark(typed);
        if (read) {
            mark = *read;
            break;
        }
        m_dialogs.showMessage(read.error().reason);
    }
    saveExport(sheet, PackageExport, [&](const QString &target, const OutsideMedia &outside) {
        return exportScormPackage(sheet, *player, target, mark, outside);
    });
}

OutsideMedia SheetSharing::askAboutOutsideMedia(const QString &sheet) {
    const Result<SharedSheet> inspection = [&] {
        const BusyCursor busy;
        return inspectSheet(sheet);
    }();
    // A sheet that cannot be read now is refused by the export itself, with its reason.
    if (!inspection || inspection->outsideMedia.isEmpty())
        return OutsideMedia::only({});
    const bool yes = m_dialogs.askYesNo(
        u"Aquests fitxers són fora de la carpeta de la fitxa:\n%1\n\nVols posar-los a la "
        u"pàgina? Si no, hi sortiran com a fitxers que falten."_s.arg(
            pathLines(inspection->outsideMedia)),
        u"FITXERS DE FORA"_s);
    return OutsideMedia::only(yes ? inspection->outsideMedia : QStringList());
}

void SheetSharing::saveExport(
    const QString &sheet, const ExportKind &kind,
    const std::function<ShareOutcome(const QString &, const OutsideMedia &)> &write) {
    std::optional<OutsideMedia> outside;
    QString suggested = suggestedName(sheet, kind);
    for (;;) {
        const std::optional<QString> picked = m_dialogs.pickSaveFile(kind.preset, suggested);
        if (!picked || picked->isEmpty())
            return;
        const QString target = withExtension(*picked, kind);
        suggested = target;
        if (isSameFile(target, sheet)) {
            m_dialogs.showMessage(
                u"El fitxer %1 és la mateixa fitxa: tria un altre nom."_s.arg(target));
            continue;
        }
        // Only a file is asked about: the export says what is wrong with a folder, a device, a
        // FIFO or a socket.
        if (const QFileInfo existing(target);
            existing.isFile() &&
            !m_dialogs.askYesNo(u"Ja existeix el fitxer «%1». Vols substituir-lo?"_s.arg(target),
                                u"SUBSTITUIR"_s))
            continue;
        // Asked once the name is settled, and once only however often the name is asked.
        if (!outside)
            outside = askAboutOutsideMedia(sheet);
        const ShareOutcome outcome = [&] {
            const BusyCursor busy;
            return write(target, *outside);
        }();
        if (outcome.written) {
            m_dialogs.showMessage(
                withWarnings(outcome.warnings, kind.doneText.arg(*outcome.written)));
            return;
        }
        // As for a sheet: why, then another name, starting from the one that failed.
        m_dialogs.showMessage(outcome.written.error().reason);
    }
}

} // namespace fitxes
