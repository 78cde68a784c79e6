/*
 * Holds the titles and filters of the file dialogs and rewrites a filter for Qt. fileDialogSetup
 * states each filter as a description, a bar and patterns parted by semicolons, which is the form
 * qtNameFilter takes apart.
 */
#include "FileFilter.h"

#include "MediaTypes.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

// "Totes les imatges (*.gif;*.jpg)|*.gif;*.jpg" for every extension of the kind.
QString everyExtension(const QString &description, MediaKind kind) {
    QStringList patterns;
    for (const QString &extension : mediaExtensions(kind))
        patterns.append(u"*."_s + extension);
    const QString joined = patterns.join(u';');
    // %2 stands twice, so the list the user reads and the patterns in use come from the same text.
    return u"%1 (%2)|%2"_s.arg(description, joined);
}

} // namespace

FileDialogSetup fileDialogSetup(FileDialogPreset preset) {
    switch (preset) {
    // The browser player plays the wider formats, so they come first; the designed entries stay,
    // second.
    case FileDialogPreset::ImageFileDialog:
        return {u"Selecciona el fitxer d'imatge"_s,
                {everyExtension(u"Totes les imatges"_s, MediaKind::Image),
                 u"Fitxers d'imatge (*.gif;*.jpg)|*.gif;*.jpg"_s}};
    case FileDialogPreset::SoundFileDialog:
        return {
            u"Selecciona el fitxer de so"_s,
            {everyExtension(u"Tots els sons"_s, MediaKind::Sound), u"Fitxer de so (*.au)|*.au"_s}};
    case FileDialogPreset::SheetFileDialog:
        return {u"Selecciona la fitxa"_s, {u"Fitxes (*.htm;*.html)|*.htm;*.html"_s}};
    }
    // A new preset needs its own case: this empty setup has no filter, and the dialogs choose the
    // first one.
    return {};
}

FileDialogSetup fileDialogSetup(SaveDialogPreset preset) {
    switch (preset) {
    case SaveDialogPreset::SheetSaveDialog:
        return {u"Desa la fitxa"_s, {u"Fitxes (*.html;*.htm)|*.html;*.htm"_s}};
    case SaveDialogPreset::OnePageSaveDialog:
        return {u"Desa una pàgina única"_s, {u"Pàgines web (*.html)|*.html"_s}};
    case SaveDialogPreset::ScormPackageSaveDialog:
        return {u"Desa un paquet SCORM"_s, {u"Paquets SCORM (*.zip)|*.zip"_s}};
    }
    return {};
}

QString qtNameFilter(const QString &filter) {
    const qsizetype bar = filter.indexOf(u'|');
    // Without a bar the whole text is the description and there are no patterns.
    QString description = bar < 0 ? filter : filter.left(bar);
    const QStringList given =
        (bar < 0 ? QString() : filter.mid(bar + 1)).split(u';', Qt::SkipEmptyParts);
    // Qt reads the patterns from the last parentheses, so the description keeps only its words.
    const qsizetype open = description.lastIndexOf(u'(');
    // "Fitxers d'imatge (*.gif;*.jpg)" is cut to "Fitxers d'imatge". A description that starts
    // with its only parenthesis is kept, since cutting it would leave nothing.
    if (open > 0 && description.endsWith(u')'))
        description = description.left(open).trimmed();

    // The patterns as given come first, then their upper-case forms, each one once: "*.gif;*.jpg"
    // becomes "*.gif *.jpg *.GIF *.JPG". A pattern with no letters, such as "*", is its own upper
    // case and is not repeated.
    QStringList patterns;
    for (const QString &pattern : given) {
        const QString trimmed = pattern.trimmed();
        if (!patterns.contains(trimmed))
            patterns.append(trimmed);
    }
    for (const QString &pattern : given) {
        const QString upper = pattern.trimmed().toUpper();
        if (!patterns.contains(upper))
            patterns.append(upper);
    }
    return description + u" ("_s + patterns.join(u' ') + u')';
}

} // namespace fitxes
