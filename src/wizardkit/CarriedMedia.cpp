/*
 * Puts the images and sounds carried by a page back as files beside its sheet. Each medium is
 * taken in turn: one without a place is noted, one already there with the same bytes is left
 * alone, and a differing file is replaced only if the user agrees. A failure does not stop the
 * rest; the reasons are gathered and shown together in one message at the end.
 */
#include "CarriedMedia.h"

#include "Dialogs.h"
#include "FileReplacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

QString shown(const QString &path) {
    return QDir::toNativeSeparators(path);
}

bool holdsTheSame(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    // Comparing sizes first spares reading files that cannot match. A file that cannot be opened
    // or read to the end counts as different, so the user is asked before it is replaced.
    if (file.size() != bytes.size() || !file.open(QIODevice::ReadOnly))
        return false;
    return file.readAll() == bytes && file.error() == QFileDevice::NoError;
}

Result<void> writeMedium(const QString &path, const QByteArray &bytes) {
    // A place may name subfolders that do not exist yet; mkpath creates the whole chain and also
    // succeeds when it is already there.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return Failure{
            u"No s'ha pogut crear la carpeta %1"_s.arg(shown(QFileInfo(path).absolutePath())),
            FailureKind::File, path};
    FileReplacement replacement(path);
    Result<void> written = replacement.begin();
    // Each step runs only if the one before it succeeded, so the first failure is the one
    // returned.
    if (written)
        written = replacement.write(bytes);
    if (written)
        written = replacement.commit();
    return written;
}

} // namespace

void placeCarriedMedia(Dialogs &dialogs, const QString &sheetPath, const CarriedMedia &carried) {
    const QDir folder = QFileInfo(sheetPath).absoluteDir();
    QStringList notPlaced;
    QSet<QString> placed;
    for (const CarriedMedia::Medium &medium : carried.media) {
        if (!medium.place) {
            notPlaced.append(u"«%1»: queda fora de la carpeta de la fitxa."_s.arg(medium.written));
            continue;
        }
        // Two names of the sheet that come to one place: the first one is put there.
        if (placed.contains(*medium.place))
            continue;
        // Noted before anything is written, so a second name for the same place brings no second
        // question, even if the user declined or the write failed.
        placed.insert(*medium.place);
        const QString path = folder.filePath(*medium.place);
        const QFileInfo existing(path);
        if (existing.isFile()) {
            if (holdsTheSame(path, medium.bytes))
                continue;
            // Saying no keeps the user's file and is not listed as a failure.
            if (!dialogs.askYesNo(u"Al costat de la fitxa ja hi ha un fitxer «%1», diferent del "
                                  u"que porta la pàgina. Vols substituir-lo?"_s.arg(shown(path)),
                                  u"SUBSTITUIR"_s))
                continue;
        }
        if (const Result<void> written = writeMedium(path, medium.bytes); !written)
            notPlaced.append(u"«%1»: %2"_s.arg(shown(path), written.error().reason));
    }
    if (notPlaced.isEmpty())
        return;
    // Keeps the message box to a readable height: 18 failures show 15 lines and then "… i 3 més."
    constexpr qsizetype MostLines = 15;
    QStringList lines = notPlaced.mid(0, MostLines);
    if (notPlaced.size() > MostLines)
        lines.append(u"… i %1 més."_s.arg(notPlaced.size() - MostLines));
    dialogs.showMessage(u"Aquestes imatges i sons no s'han pogut desar al costat de la fitxa:\n"_s +
                        lines.join(u'\n') +
                        u"\nLa pàgina «%1» encara els porta."_s.arg(shown(carried.page)));
}

} // namespace fitxes
