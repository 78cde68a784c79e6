#include "SheetMedia.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

bool isFile(const QString &path) {
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}

// The file itself, or the one whose names differ from path's only in letter case.
QString existingFile(const QString &path) {
    QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (isFile(clean))
        return clean;
    const QStringList names = clean.split(u'/', Qt::SkipEmptyParts);
    QString found = u"/"_s;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QDir folder(found);
        const QString exact = folder.filePath(names[i]);
        if (QFileInfo::exists(exact)) {
            found = exact;
            continue;
        }
        const bool last = i + 1 == names.size();
        const QStringList entries = folder.entryList((last ? QDir::Files : QDir::Dirs) |
                                                     QDir::Hidden | QDir::NoDotAndDotDot);
        const auto match =
            std::find_if(entries.cbegin(), entries.cend(), [&](const QString &entry) {
                return entry.compare(names[i], Qt::CaseInsensitive) == 0;
            });
        if (match == entries.cend())
            return {};
        found = folder.filePath(*match);
    }
    return isFile(found) ? found : QString();
}

QString baseName(const QString &path) {
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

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

bool isShareableMedium(const QString &written) {
    static const QStringList Extensions{u"gif"_s, u"jpg"_s, u"jpeg"_s, u"png"_s, u"webp"_s,
                                        u"svg"_s, u"bmp"_s, u"au"_s,   u"snd"_s, u"wav"_s,
                                        u"mp3"_s, u"ogg"_s, u"oga"_s};
    const QString name = baseName(written.trimmed());
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot >= 0 && Extensions.contains(name.mid(dot + 1), Qt::CaseInsensitive);
}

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
    addMedium(media, seen, data.SoCorrecte);
    addMedium(media, seen, data.SoIncorrecte);
    addMedium(media, seen, data.SoFi);
    return media;
}

QString locateMedium(const QString &written, const QString &sheetFolder) {
    const QString path = written.trimmed();
    if (path.isEmpty())
        return {};
    const QDir folder(sheetFolder);
    if (isWindowsAbsolute(path)) {
        const QString name = baseName(path);
        return name.isEmpty() ? QString() : existingFile(folder.filePath(name));
    }
    if (path.startsWith(u'/')) {
        // The program's own pickers write absolute paths of the teacher's machine.
        if (isFile(path))
            return QFileInfo(path).absoluteFilePath();
        const QString name = baseName(path);
        return name.isEmpty() ? QString() : existingFile(folder.filePath(name));
    }
    QString relative = path;
    relative.replace(u'\\', u'/');
    if (relative.endsWith(u'/'))
        return {};
    return existingFile(folder.filePath(relative));
}

QString placeBesideSheet(const QString &written) {
    const QString path = written.trimmed();
    if (!isShareableMedium(path) || path.contains(QChar(u'\0')))
        return {};
    if (isWindowsAbsolute(path) || path.startsWith(u'/'))
        return baseName(path);
    QStringList names;
    for (const QString &name : QString(path).replace(u'\\', u'/').split(u'/')) {
        if (name == u".."_s)
            return {};
        if (!name.isEmpty() && name != u"."_s)
            names.append(name);
    }
    return names.join(u'/');
}

} // namespace fitxes
