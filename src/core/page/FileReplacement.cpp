#include "FileReplacement.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <climits>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fitxes {

namespace {

#ifdef Q_OS_UNIX
// The permission bits as stored, whoever asks: Qt's "user" bits say what this process may do,
// and for root that is everything.
constexpr unsigned AnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;

bool readMode(const QString &path, unsigned &mode) {
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    mode = status.st_mode & 07777;
    return true;
}

bool applyMode(QFile &file, unsigned mode) {
    return ::fchmod(file.handle(), static_cast<mode_t>(mode)) == 0;
}
#else
constexpr unsigned AnyWrite =
    QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;

bool readMode(const QString &path, unsigned &mode) {
    mode = static_cast<unsigned>(QFileInfo(path).permissions().toInt());
    return true;
}

bool applyMode(QFile &file, unsigned mode) {
    return file.setPermissions(QFileDevice::Permissions::fromInt(static_cast<int>(mode)));
}
#endif

#ifdef NAME_MAX
constexpr qsizetype LongestName = NAME_MAX;
#else
constexpr qsizetype LongestName = 255;
#endif

QString temporaryNameIn(const QString &folder) {
    const quint64 tag = QRandomGenerator::global()->generate64();
    return QDir(folder).filePath(
        QStringLiteral(".fitxa-%1.tmp").arg(tag, 16, 16, QLatin1Char('0')));
}

} // namespace

FileReplacement::FileReplacement(QString targetPath)
    : m_targetPath(std::move(targetPath)) {}

FileReplacement::~FileReplacement() {
    discard();
}

bool FileReplacement::fail(const QString &reason) {
    m_error = reason;
    discard();
    return false;
}

void FileReplacement::discard() {
    if (m_temporary.fileName().isEmpty())
        return;
    m_temporary.close();
    QFile::remove(m_temporary.fileName());
    m_temporary.setFileName(QString());
}

bool FileReplacement::begin() {
    const QFileInfo target(m_targetPath);
    if (m_targetPath.isEmpty() || target.fileName().isEmpty())
        return fail(qt_error_string(ENOENT));
    // The system call would stop at a NUL and put the page under another name.
    if (m_targetPath.contains(QChar(u'\0')))
        return fail(qt_error_string(EINVAL));
    if (QFile::encodeName(target.fileName()).size() > LongestName)
        return fail(qt_error_string(ENAMETOOLONG));

    // Through a link, the file it points at is the one replaced.
    m_finalPath = target.isSymLink() && target.exists() ? target.canonicalFilePath()
                                                        : target.absoluteFilePath();
    const QFileInfo finalTarget(m_finalPath);
    if (finalTarget.isDir())
        return fail(qt_error_string(EISDIR));
    if (finalTarget.exists()) {
        // Root may write anywhere; a file without any write bit is still refused.
        if (!finalTarget.isWritable() || !readMode(m_finalPath, m_mode) || (m_mode & AnyWrite) == 0)
            return fail(qt_error_string(EACCES));
        m_keepMode = true;
    }

    const QString folder = finalTarget.absolutePath();
    const QFileInfo folderInfo(folder);
    if (!folderInfo.exists())
        return fail(qt_error_string(ENOENT));
    if (!folderInfo.isDir())
        return fail(qt_error_string(ENOTDIR));

    for (int attempt = 0; attempt < 16; ++attempt) {
        m_temporary.setFileName(temporaryNameIn(folder));
        if (m_temporary.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            return true;
        if (m_temporary.error() != QFileDevice::OpenError ||
            !QFile::exists(m_temporary.fileName())) {
            const QString reason = m_temporary.errorString();
            m_temporary.setFileName(QString());
            return fail(reason);
        }
    }
    m_temporary.setFileName(QString());
    return fail(qt_error_string(EEXIST));
}

bool FileReplacement::write(QByteArrayView bytes) {
    if (!m_temporary.isOpen())
        return false;
#ifdef Q_OS_UNIX
    // Straight to the descriptor: no copy through a buffer, and errno is the reason given.
    const char *next = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(m_temporary.handle(), next, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return fail(qt_error_string(errno));
        }
        next += written;
        left -= written;
    }
    return true;
#else
    if (m_temporary.write(bytes.data(), bytes.size()) != bytes.size())
        return fail(m_temporary.errorString());
    return true;
#endif
}

bool FileReplacement::commit() {
    if (!m_temporary.isOpen())
        return false;
    if (!m_temporary.flush() || m_temporary.error() != QFileDevice::NoError)
        return fail(m_temporary.errorString());
#ifdef Q_OS_UNIX
    if (::fsync(m_temporary.handle()) != 0)
        return fail(qt_error_string(errno));
#endif
    if (m_keepMode && !applyMode(m_temporary, m_mode))
        return fail(qt_error_string(errno));
    m_temporary.close();
    if (m_temporary.error() != QFileDevice::NoError)
        return fail(m_temporary.errorString());

    const QByteArray from = QFile::encodeName(m_temporary.fileName());
    const QByteArray to = QFile::encodeName(m_finalPath);
    if (std::rename(from.constData(), to.constData()) != 0)
        return fail(qt_error_string(errno));
    m_temporary.setFileName(QString());
    return true;
}

} // namespace fitxes
