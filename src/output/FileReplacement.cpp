/*
 * Replaces a file as a whole: the new bytes go to a temporary file in the target's folder, which
 * is renamed over the target at the end. begin() must succeed before write(), and commit()
 * finishes the job. Until the rename the target is not touched, and a failure, or destruction
 * without a commit, discards the temporary file. The file name in m_temporary carries that state:
 * while it is set, there is something to discard.
 */
#include "output/FileReplacement.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <climits>
#include <unistd.h>
#endif

namespace fitxes {

namespace {

constexpr QFileDevice::Permissions AnyWrite = QFileDevice::WriteOwner | QFileDevice::WriteUser
    | QFileDevice::WriteGroup | QFileDevice::WriteOther;

#ifdef NAME_MAX
constexpr qsizetype LongestName = NAME_MAX;
#else
constexpr qsizetype LongestName = 255;
#endif

QString temporaryNameIn(const QString &folder)
{
    const quint64 tag = QRandomGenerator::global()->generate64();
    // Sixteen hex digits, padded with zeros: a tag of 255 gives .fitxa-00000000000000ff.tmp.
    return QDir(folder).filePath(QStringLiteral(".fitxa-%1.tmp").arg(tag, 16, 16, QLatin1Char('0')));
}

} // namespace

FileReplacement::FileReplacement(QString targetPath)
    : m_targetPath(std::move(targetPath))
{}

FileReplacement::~FileReplacement()
{
    discard();
}

bool FileReplacement::fail(const QString &reason)
{
    m_error = reason;
    discard();
    return false;
}

void FileReplacement::discard()
{
    if (m_temporary.fileName().isEmpty())
        return;
    m_temporary.close();
    QFile::remove(m_temporary.fileName());
    m_temporary.setFileName(QString());
}

bool FileReplacement::begin()
{
    const QFileInfo target(m_targetPath);
    if (m_targetPath.isEmpty() || target.fileName().isEmpty())
        return fail(qt_error_string(ENOENT));
    // The system call would stop at a NUL and put the page under another name.
    if (m_targetPath.contains(QChar(u'\0')))
        return fail(qt_error_string(EINVAL));
    // The limit is compared with encoded bytes, not characters: in UTF-8 an é takes two.
    if (QFile::encodeName(target.fileName()).size() > LongestName)
        return fail(qt_error_string(ENAMETOOLONG));

    // Through a link, the file it points at is the one replaced.
    m_finalPath = target.isSymLink() && target.exists() ? target.canonicalFilePath()
                                                        : target.absoluteFilePath();
    // A link that points nowhere keeps its own path here, so the link itself is what gets
    // replaced.
    const QFileInfo finalTarget(m_finalPath);
    if (finalTarget.isDir())
        return fail(qt_error_string(EISDIR));
    if (finalTarget.exists()) {
        // Root may write anywhere; a file without any write bit is still refused.
        m_permissions = finalTarget.permissions();
        if (!finalTarget.isWritable() || (m_permissions & AnyWrite) == 0)
            return fail(qt_error_string(EACCES));
        m_keepPermissions = true;
    }

    const QString folder = finalTarget.absolutePath();
    const QFileInfo folderInfo(folder);
    if (!folderInfo.exists())
        return fail(qt_error_string(ENOENT));
    if (!folderInfo.isDir())
        return fail(qt_error_string(ENOTDIR));

    for (int attempt = 0; attempt < 16; ++attempt) {
        m_temporary.setFileName(temporaryNameIn(folder));
        if (m_temporary.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return true;
        // Only a name already taken is worth another draw; other failures end the loop. The name
        // is cleared before fail() so that discard() does not delete a file this object did not
        // create.
        if (m_temporary.error() != QFileDevice::OpenError || !QFile::exists(m_temporary.fileName())) {
            const QString reason = m_temporary.errorString();
            m_temporary.setFileName(QString());
            return fail(reason);
        }
    }
    m_temporary.setFileName(QString());
    return fail(qt_error_string(EEXIST));
}

bool FileReplacement::write(QByteArrayView bytes)
{
    // A failure closes the file, so later calls stop here and the first reason stays in m_error.
    if (!m_temporary.isOpen())
        return false;
    if (m_temporary.write(bytes.data(), bytes.size()) != bytes.size())
        return fail(m_temporary.errorString());
    return true;
}

bool FileReplacement::commit()
{
    if (!m_temporary.isOpen())
        return false;
    if (!m_temporary.flush() || m_temporary.error() != QFileDevice::NoError)
        return fail(m_temporary.errorString());
#ifdef Q_OS_UNIX
    // flush() only hands the bytes to the system; fsync() asks for them to reach the disk before
    // the rename gives them the target's name.
    if (::fsync(m_temporary.handle()) != 0)
        return fail(qt_error_string(errno));
#endif
    // Done before the rename, so the new file already has the old one's permissions when it takes
    // its place.
    if (m_keepPermissions && !m_temporary.setPermissions(m_permissions))
        return fail(m_temporary.errorString());
    m_temporary.close();
    if (m_temporary.error() != QFileDevice::NoError)
        return fail(m_temporary.errorString());

    const QByteArray from = QFile::encodeName(m_temporary.fileName());
    const QByteArray to = QFile::encodeName(m_finalPath);
    if (std::rename(from.constData(), to.constData()) != 0)
        return fail(qt_error_string(errno));
    // The temporary name is gone after the rename; clearing it leaves the destructor nothing to
    // remove.
    m_temporary.setFileName(QString());
    return true;
}

} // namespace fitxes
