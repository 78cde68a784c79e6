/*
 * Compares two paths as absolute text first, then with links resolved.
 */
#include "SameFile.h"

#include <QFileInfo>

namespace fitxes {

bool isSameFile(const QString &path, const QString &other) {
    if (path.isEmpty() || other.isEmpty())
        return false;
    const QFileInfo first(path);
    const QFileInfo second(other);
    if (first.absoluteFilePath() == second.absoluteFilePath())
        return true;
    const QString canonical = first.canonicalFilePath();
    // Missing files have an empty canonical path, so without the first test two of them would
    // match.
    return !canonical.isEmpty() && canonical == second.canonicalFilePath();
}

} // namespace fitxes
