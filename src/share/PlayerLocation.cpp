/*
 * Finds the folder of the player, known by its index.html. The place relative to the program's own
 * folder is tried first; the source tree counts only for a program run from the build folder. The
 * failure names the places that were looked at.
 */
#include "PlayerLocation.h"

#include "RegularFile.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

bool holdsPlayer(const QString &folder) {
    return QFileInfo(QDir(folder).filePath(u"index.html"_s)).isFile();
}

// The added slash keeps a neighbour out: /src/build2 is not inside /src/build.
bool isInside(const QString &path, const QString &folder) {
    const QString cleanPath = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString cleanFolder = QDir::cleanPath(folder);
    return cleanPath == cleanFolder || cleanPath.startsWith(cleanFolder + u'/');
}

} // namespace

Result<QString> findPlayer(const QString &programFolder) {
    // bin/fitxes and share/fitxes/player under the same prefix.
    const QString installed =
        QDir::cleanPath(QDir(programFolder).filePath(QString::fromUtf8(FITXES_INSTALLED_PLAYER)));
    if (holdsPlayer(installed))
        return installed;
    QStringList looked{shownPath(installed)};
    const QString source = QString::fromUtf8(FITXES_SOURCE_PLAYER);
    // Keeps a program installed elsewhere from picking up the player of a source tree.
    if (isInside(programFolder, QString::fromUtf8(FITXES_BUILD_DIR))) {
        if (holdsPlayer(source))
            return QDir::cleanPath(source);
        looked.append(shownPath(source));
    }
    return Failure{u"No es troba el reproductor de fitxes: s'ha buscat a «%1»."_s.arg(
                       looked.join(u"» i a «"_s)),
                   FailureKind::File,
                   {}};
}

} // namespace fitxes
