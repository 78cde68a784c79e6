/*
 * Works out which images and sounds a sheet names, finds them on this machine and decides whether
 * their bytes may go into a page. checkMedium takes a name as written through the type its name
 * gives, locateMedium, link resolution, the system folders, opening and a look at the first bytes,
 * and stops at the first step that fails. placeBesideSheet goes the other way and uses the same
 * base-name rule for absolute paths, so a file put there is found again. Nothing is kept between
 * calls: a result tells how the disk was at that moment.
 */
#include "SheetMedia.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <array>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

// Anything there but a folder: a FIFO or a device is found, and then refused with its reason.
bool isFile(const QString &path) {
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

// The file itself, or the one whose names differ from path's only in letter case.
std::optional<QString> existingFile(const QString &path) {
    // cleanPath folds "." and ".." by text alone, so the walk below meets real names only.
    QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (isFile(clean))
        return clean;
    // Any folder on the way may differ in case, so the walk goes down from the root one name at a
    // time. For /a/Fotos/GOS.PNG with /a/fotos/gos.png on disk, "a" is taken as it is, then
    // "fotos" and "gos.png" by comparison.
    const QStringList names = clean.split(u'/', Qt::SkipEmptyParts);
    QString found = u"/"_s;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QDir folder(found);
        const QString exact = folder.filePath(names[i]);
        // An exact name wins over one in another case. There is no way back: once a folder is
        // chosen, its namesakes in another case are not tried.
        if (QFileInfo::exists(exact)) {
            found = exact;
            continue;
        }
        // Names before the last must match folders, the last one a file. QDir::System also lists
        // FIFOs and devices, which checkMedium then refuses with a reason.
        const bool last = i + 1 == names.size();
        const QStringList entries = folder.entryList(
            (last ? QDir::Files | QDir::System : QDir::Dirs) | QDir::Hidden | QDir::NoDotAndDotDot);
        const auto match =
            std::find_if(entries.cbegin(), entries.cend(), [&](const QString &entry) {
                return entry.compare(names[i], Qt::CaseInsensitive) == 0;
            });
        if (match == entries.cend())
            return std::nullopt;
        found = folder.filePath(*match);
    }
    // An exact match of the last name may still be a folder, and a path of "/" has no names to
    // walk.
    if (!isFile(found))
        return std::nullopt;
    return found;
}

// Both separators count, whatever the system. With neither, cut is -1 and the whole path is the
// name; a path that ends in one gives an empty name.
QString baseName(const QString &path) {
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

// A drive letter is enough, with or without a separator after the colon: "C:gos.png" counts as
// absolute.
bool isWindowsAbsolute(const QString &path) {
    if (path.size() >= 2 && path.at(1) == u':' && path.at(0).isLetter() &&
        path.at(0).unicode() < 128)
        return true;
    // \\server\share, \folder, and //server/share
    return path.startsWith(u'\\') || path.startsWith(u"//"_s);
}

void addMedium(QStringList &media, QSet<QString> &seen, const QString &name) {
    if (name.trimmed().isEmpty() || seen.contains(name))
        return;
    seen.insert(name);
    media.append(name);
}

bool isMediaKind(ContentKind kind) {
    return kind == ContentKind::Imatge || kind == ContentKind::So;
}

} // namespace

QStringList mediaNamedBy(const OpenedSheet &sheet) {
    const SheetData &data = sheet.data;
    QStringList media;
    QSet<QString> seen;
    switch (sheet.kind) {
    case SheetKind::Relations: {
        const int pairs = static_cast<int>(data.NumBotons);
        for (int i = 1; i <= pairs; ++i) {
            if (isMediaKind(data.ContingutEsquerra))
                addMedium(media, seen, data.Esquerra[i]);
            if (isMediaKind(data.ContingutDreta))
                addMedium(media, seen, data.Dreta[i]);
        }
        break;
    }
    case SheetKind::Test: {
        const int questions = static_cast<int>(data.NumPreguntes);
        // One array per answer letter, each indexed by question: (*answers[a])[i] is answer a,
        // from 0, of question i, from 1.
        const OneBasedArray<QString, MaxQuestions> *answers[] = {
            &data.ContingutRespostesA, &data.ContingutRespostesB, &data.ContingutRespostesC,
            &data.ContingutRespostesD, &data.ContingutRespostesE};
        for (int i = 1; i <= questions; ++i) {
            if (isMediaKind(data.FormatPreguntes[i]))
                addMedium(media, seen, data.FitxersPreguntes[i]);
            if (isMediaKind(data.FormatRespostes[i])) {
                for (int a = 0; a < data.NumRespostes && a < MaxAnswers; ++a)
                    addMedium(media, seen, (*answers[a])[i]);
            }
        }
        break;
    }
    case SheetKind::HiddenText:
        break;
    }
    // These are sounds whatever the sheet's kind, so no format is asked; addMedium drops the empty
    // ones.
    addMedium(media, seen, data.SoCorrecte);
    addMedium(media, seen, data.SoIncorrecte);
    addMedium(media, seen, data.SoFi);
    return media;
}

std::optional<QString> locateMedium(const QString &written, const QString &sheetFolder) {
    const QString path = written.trimmed();
    // No file has such a name, and Qt would complain aloud of it.
    if (path.isEmpty() || path.contains(QChar(u'\0')))
        return std::nullopt;
    const QDir folder(sheetFolder);
    const auto besideSheet = [&]() -> std::optional<QString> {
        const QString name = baseName(path);
        if (name.isEmpty())
            return std::nullopt;
        return existingFile(folder.filePath(name));
    };
    // This test must come before the one for "/": //server/share begins with "/" too, and would be
    // taken for a Unix path.
    if (isWindowsAbsolute(path))
        return besideSheet();
    if (path.startsWith(u'/')) {
        // The program's own pickers write absolute paths of the teacher's machine.
        if (isFile(path))
            return QFileInfo(path).absoluteFilePath();
        return besideSheet();
    }
    QString relative = path;
    relative.replace(u'\\', u'/');
    // Tested here because cleanPath would later drop the final "/", and "gos.png/" would then find
    // the file gos.png. A relative path may still climb with "..": checkMedium marks such a file
    // as outside.
    if (relative.endsWith(u'/'))
        return std::nullopt;
    return existingFile(folder.filePath(relative));
}

std::optional<QString> placeBesideSheet(const QString &written) {
    const QString path = written.trimmed();
    if (!mediaTypeOfName(path) || path.contains(QChar(u'\0')))
        return std::nullopt;
    QStringList names;
    if (isWindowsAbsolute(path) || path.startsWith(u'/')) {
        names.append(baseName(path));
    } else {
        // A ".." is refused wherever it stands, even in "a/../gos.png", which would stay inside.
        // Empty names and "." are dropped: ".\fotos\\gos.png" gives "fotos/gos.png".
        for (const QString &name : QString(path).replace(u'\\', u'/').split(u'/')) {
            if (name == u".."_s)
                return std::nullopt;
            if (!name.isEmpty() && name != u"."_s)
                names.append(name);
        }
    }
    const QString place = names.join(u'/');
    if (place.isEmpty())
        return std::nullopt;
    return place;
}

// A tab comes out as "\x09", padded to two digits. A backslash in the name is not escaped, so the
// result is for reading and cannot be turned back.
QString shownName(const QString &written) {
    QString shown;
    shown.reserve(written.size());
    for (const QChar c : written) {
        const char16_t u = c.unicode();
        if (u == 0)
            shown += u"\\0"_s;
        else if (u < 0x20 || u == 0x7F)
            shown += u"\\x"_s + QString::number(u, 16).toUpper().rightJustified(2, u'0');
        else
            shown += c;
    }
    return shown;
}

CheckedMedium checkMedium(const QString &written, const QString &sheetFolder) {
    CheckedMedium medium;
    // Moves medium out, so a call to it must be what the function returns. What was already set in
    // found and outside goes along.
    const auto refuse = [&](const QString &why) {
        medium.verdict = CheckedMedium::Verdict::Refused;
        medium.refusal = u"El fitxer «%1» %2: no s'hi posa, i a la pàgina hi sortirà com a fitxer "
                         u"que falta."_s.arg(shownName(written), why);
        medium.file.reset();
        return std::move(medium);
    };
    // Comes before the search, so a name of another type is refused even when no such file exists,
    // not reported as missing.
    const MediaType *type = mediaTypeOfName(written.trimmed());
    if (!type)
        return refuse(u"no és una imatge ni un so que la pàgina pugui fer servir"_s);
    const std::optional<QString> located = locateMedium(written, sheetFolder);
    if (!located)
        return medium;
    // From here on the file is judged by where its links lead, not by its name. An empty result
    // means it has gone since it was located, which counts as missing.
    medium.found = QFileInfo(*located).canonicalFilePath();
    if (medium.found.isEmpty())
        return CheckedMedium{};
    static constexpr std::array SystemFolders{u"/proc", u"/dev", u"/sys"};
    for (const char16_t *folder : SystemFolders) {
        const QString root = QString::fromUtf16(folder);
        if (medium.found == root || medium.found.startsWith(root + u'/'))
            return refuse(u"és un fitxer del sistema (%1)"_s.arg(shownPath(medium.found)));
    }
    // The "/" added to home keeps /a/fitxes2/gos.png from passing as inside /a/fitxes. When home
    // is the root it is not added, since no path begins with "//". A folder that cannot be
    // resolved makes everything outside.
    const QString home = QFileInfo(sheetFolder).canonicalFilePath();
    medium.outside =
        home.isEmpty() || !medium.found.startsWith(home == u"/"_s ? home : home + u'/');
    Result<RegularFile> file = RegularFile::open(medium.found);
    if (!file) {
        medium.verdict = CheckedMedium::Verdict::Refused;
        medium.refusal =
            u"%1 No s'hi posa, i a la pàgina «%2» hi sortirà com a fitxer que falta."_s.arg(
                file.error().reason, shownName(written));
        return medium;
    }
    Result<QByteArray> head = file->readAtMost(MediaHeadBytes - 1);
    if (!head)
        return refuse(u"no es pot llegir"_s);
    if (!isWhatItsNameSays(*type, *head)) {
        return refuse(type->kind == MediaKind::Image
                          ? u"no és una imatge que la pàgina pugui mostrar"_s
                          : u"no és un so que la pàgina pugui fer sonar"_s);
    }
    // The file is handed over open and already read past head: whoever wants the whole medium
    // takes head first and then reads on.
    medium.verdict = CheckedMedium::Verdict::Shareable;
    medium.file = std::move(*file);
    medium.head = std::move(*head);
    return medium;
}

} // namespace fitxes
