#pragma once

#include "Result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <sys/types.h>

namespace fitxes {

// Puts a new file in the target's place only once every byte of it is on disk, so a failure at
// any step leaves the earlier file untouched, and a process killed on the way leaves nothing.
//
// Not QSaveFile: Qt 6.4's reports success when the disk fills up. POSIX, with Linux's unnamed
// files: the page is written into a file without a name in the target's folder, which the
// system drops by itself when the process dies; it gets a name only when it is complete. On a
// file system without unnamed files it is a hidden named file, removed on every failure; one a
// killed save left behind, which no living save holds locked, is removed at the next save there.
//
// Only a regular file is replaced. A link is followed to the file it names, which is created
// when it does not exist yet, as editors do: the link stays, and the sheet is where it points.
// As for the system's own opens, a link another user left in a shared folder is not followed.
class FileReplacement final {
public:
    explicit FileReplacement(QString targetPath);
    ~FileReplacement();
    FileReplacement(const FileReplacement &) = delete;
    FileReplacement &operator=(const FileReplacement &) = delete;

    // Checks the target and creates the file written into. Each step's failure names the target
    // and says why, in Catalan.
    Result<void> begin();
    Result<void> write(QByteArrayView bytes);
    // At offset from the file's start, as a zip's headers are written again once their entry's
    // size is known; the next write() goes on where the last one ended, not after this.
    Result<void> writeAt(quint64 offset, QByteArrayView bytes);
    Result<void> commit();
    // Drops what was written: the target stays as it was. Also done on every failure.
    void discard();

private:
    Failure fail(int code);
    Failure fail(const QString &reason);
    Result<void> checkTarget();
    Result<void> openUnnamed();
    Result<void> openNamed();
    Result<void> putInPlace();
    Result<void> syncFolder();

    QString m_targetPath;
    QByteArray m_finalPath;
    QByteArray m_folder;
    // Empty while the file written into has no name.
    QByteArray m_temporaryName;
    int m_descriptor = -1;
    bool m_targetExists = false;
    mode_t m_mode = 0;
};

} // namespace fitxes
