#include "SheetSaver.h"

#include "CarriedMedia.h"
#include "Dialogs.h"
#include "EditSession.h"
#include "SameFile.h"
#include "ScreenContext.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

// A message box lays a text of a million characters out for seconds; a pasted name that long
// is shown by its two ends.
constexpr qsizetype LongestNameShown = 300;

QString nameForMessage(const QString &name) {
    if (name.size() <= LongestNameShown)
        return name;
    // Half of 300 is 150, so a name of 1000 characters is shown as its first 150, an ellipsis and
    // its last 150.
    const qsizetype end = LongestNameShown / 2;
    return name.left(end) + u'…' + name.right(end);
}

// Only a file can be replaced. A folder, a device, a FIFO or a socket is not asked about: the
// writer refuses it at once, saying what it is; a missing file is simply written.
bool replacingAsks(const QString &path, const SaveOptions &options) {
    const QFileInfo target(path);
    return target.isFile() && !isSameFile(path, options.editedFile);
}

// Nothing when the user gives up: Cancel, or a name cleared and confirmed.
std::optional<QString> askOtherName(Dialogs &dialogs, const QString &name) {
    std::optional<QString> other =
        dialogs.askText(u"Quin nom vols donar al fitxer de la fitxa?"_s, u"DEMANAR NOM"_s, name);
    if (other && other->isEmpty())
        return std::nullopt;
    return other;
}

} // namespace

QString sheetPath(const QString &name, const QString &folder) {
    if (folder.isEmpty() || QDir::isAbsolutePath(name))
        return name;
    return QDir(folder).filePath(name);
}

std::optional<QString> saveSheet(Dialogs &dialogs, const QString &fileName,
                                 const SheetWriter &write, const SaveOptions &options) {
    QString name = fileName;
    for (;;) {
        const QString path = sheetPath(name, options.folder);
        if (replacingAsks(path, options) &&
            !dialogs.askYesNo(u"Ja existeix el fitxer «"_s + nameForMessage(name) +
                                  u"». Vols substituir-lo?"_s,
                              u"SUBSTITUIR"_s)) {
            const std::optional<QString> other = askOtherName(dialogs, name);
            if (!other)
                return std::nullopt;
            name = *other;
            continue;
        }
        const Result<void> written = write(path);
        if (written)
            return path;
        dialogs.showMessage(u"No s'ha pogut desar la fitxa al fitxer "_s + nameForMessage(path) +
                            u": "_s + written.error().reason);
        const std::optional<QString> other = askOtherName(dialogs, name);
        if (!other)
            return std::nullopt;
        name = *other;
    }
}

std::optional<QString> saveSheet(ScreenContext &context, const QString &fileName,
                                 const SheetWriter &write, const QString &folder) {
    std::optional<QString> written =
        saveSheet(context.dialogs, fileName, write, {editedFile(context), folder});
    if (!written)
        return written;
    context.savedSheet = QFileInfo(*written).absoluteFilePath();
    // A sheet out of a one-file page gets its images and sounds beside it, the first time.
    if (context.editing) {
        const CarriedMedia carried = context.editing->takeCarriedMedia();
        if (!carried.media.isEmpty())
            placeCarriedMedia(context.dialogs, *context.savedSheet, carried);
    }
    return written;
}

} // namespace fitxes
