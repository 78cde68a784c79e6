/*
 * Holds the titles and filters of the file dialogs and turns a filter into the form Qt reads. The
 * presets write each filter as a description, a bar and patterns parted by semicolons, which is
 * what qtNameFilter takes apart.
 */
#include "FileFilter.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

FileDialogSetup fileDialogSetup(FileDialogPreset preset) {
    switch (preset) {
    // The browser player plays the wider formats, so they come first; the designed entries stay,
    // second.
    case FileDialogPreset::ImageFileDialog:
        return {u"Selecciona el fitxer d'imatge"_s,
                {u"Totes les imatges (*.gif;*.jpg;*.jpeg;*.png;*.webp;*.svg)|"
                 u"*.gif;*.jpg;*.jpeg;*.png;*.webp;*.svg"_s,
                 u"Fitxers d'imatge (*.gif;*.jpg)|*.gif;*.jpg"_s}};
    case FileDialogPreset::SoundFileDialog:
        return {u"Selecciona el fitxer de so"_s,
                {u"Tots els sons (*.au;*.wav;*.mp3;*.ogg;*.oga)|*.au;*.wav;*.mp3;*.ogg;*.oga"_s,
                 u"Fitxer de so (*.au)|*.au"_s}};
    case FileDialogPreset::SheetFileDialog:
        return {u"Selecciona la fitxa"_s, {u"Fitxes (*.htm;*.html)|*.htm;*.html"_s}};
    }
    // Reached only by a value outside the enum. With no default case, a compiler can warn about a
    // preset left out of the switch.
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

// For example, "Fitxer de so (*.au)|*.au" becomes "Fitxer de so (*.au *.AU)".
QString qtNameFilter(const QString &filter) {
    // Without a bar the whole text is the description and there are no patterns.
    const qsizetype bar = filter.indexOf(u'|');
    QString description = bar < 0 ? filter : filter.left(bar);
    const QStringList given =
        (bar < 0 ? QString() : filter.mid(bar + 1)).split(u';', Qt::SkipEmptyParts);
    // Qt reads the patterns from the last parentheses, so the description keeps only its words.
    const qsizetype open = description.lastIndexOf(u'(');
    // A description that starts with its parenthesis is left whole, as cutting there would leave
    // no words.
    if (open > 0 && description.endsWith(u')'))
        description = description.left(open).trimmed();

    QStringList patterns;
    for (const QString &pattern : given) {
        const QString trimmed = pattern.trimmed();
        if (!patterns.contains(trimmed))
            patterns.append(trimmed);
    }
    // Adds the capital forms after those written, for file systems where *.jpg does not match
    // FOTO.JPG. A pattern that capitals do not change, such as *.*, is not repeated.
    for (const QString &pattern : given) {
        const QString upper = pattern.trimmed().toUpper();
        if (!patterns.contains(upper))
            patterns.append(upper);
    }
    return description + u" ("_s + patterns.join(u' ') + u')';
}

} // namespace fitxes
