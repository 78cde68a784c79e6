#include "FileReplacement.h"

#include "SystemErrorText.h"

#include <QFile>
#include <QRandomGenerator>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

// The permission bits as stored, whoever asks: root may write anywhere, but a file without any
// write bit is still refused.
constexpr mode_t AnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
// Links followed from the name to the file, as the system counts them before it gives ELOOP.
constexpr int MostLinksFollowed = 40;
// Random names tried before a clash is taken as the reason.
constexpr int NameAttempts = 16;
constexpr mode_t NewFileMode = 0666;

QByteArray folderOf(const QByteArray &path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    if (slash == 0)
        return QByteArrayLiteral("/");
    return path.left(slash);
}

QByteArray temporaryNameIn(const QByteArray &folder) {
    const quint64 tag = QRandomGenerator::global()->generate64();
    return folder + "/.fitxa-" + QByteArray::number(tag, 16).rightJustified(16, '0') + ".tmp";
}

// The name of an open descriptor that linkat can give a second name to.
QByteArray descriptorPath(int descriptor) {
    return "/proc/self/fd/" + QByteArray::number(descriptor);
}

// The system's own rule for links in a shared folder such as /tmp: one that another user put
// there is not followed, so nobody can make root's sheet replace a file of their choice.
bool mayFollow(const QByteArray &link, const struct stat &linkStatus) {
    struct stat folder;
    if (::stat(folderOf(link).constData(), &folder) != 0)
        return true;
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return !shared || linkStatus.st_uid == folder.st_uid || linkStatus.st_uid == ::geteuid();
}

QString notARegularFile(mode_t mode) {
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return u"És un dispositiu, no un fitxer normal"_s;
    if (S_ISFIFO(mode))
        return u"És una canonada (FIFO), no un fitxer normal"_s;
    if (S_ISSOCK(mode))
        return u"És un sòcol, no un fitxer normal"_s;
    return u"No és un fitxer normal"_s;
}

} // namespace

FileReplacement::FileReplacement(QString targetPath)
    : m_targetPath(std::move(targetPath)) {}

FileReplacement::~FileReplacement() {
    discard();
}

bool FileReplacement::fail(int code) {
    return fail(systemErrorText(code));
}

bool FileReplacement::fail(const QString &reason) {
    m_error = reason;
    discard();
    return false;
}

void FileReplacement::discard() {
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
    if (!m_temporaryName.isEmpty())
        ::unlink(m_temporaryName.constData());
    m_temporaryName.clear();
}

bool FileReplacement::begin() {
    // The system call would stop at a NUL and put the page under another name.
    if (m_targetPath.contains(QChar(u'\0')))
        return fail(u"El nom conté un caràcter nul"_s);
    if (m_targetPath.isEmpty())
        return fail(ENOENT);
    m_finalPath = QFile::encodeName(m_targetPath);
    if (!checkTarget())
        return false;
    m_folder = folderOf(m_finalPath);
    return openUnnamed();
}

bool FileReplacement::checkTarget() {
    struct stat status;
    // A name ending in a slash can only be a folder.
    if (m_finalPath.endsWith('/'))
        return fail(::stat(m_finalPath.constData(), &status) != 0 ? errno : EISDIR);
    for (int followed = 0;; ++followed) {
        if (::lstat(m_finalPath.constData(), &status) != 0) {
            // A new file; a missing folder is told when the file is created in it.
            if (errno == ENOENT)
                return true;
            return fail(errno);
        }
        if (!S_ISLNK(status.st_mode))
            break;
        if (followed == MostLinksFollowed)
            return fail(ELOOP);
        if (!mayFollow(m_finalPath, status))
            return fail(EACCES);
        std::array<char, PATH_MAX> link;
        const ssize_t length = ::readlink(m_finalPath.constData(), link.data(), link.size());
        if (length < 0)
            return fail(errno);
        if (static_cast<size_t>(length) == link.size())
            return fail(ENAMETOOLONG);
        const QByteArray linked(link.data(), length);
        m_finalPath = linked.startsWith('/') ? linked : folderOf(m_finalPath) + '/' + linked;
    }
    if (S_ISDIR(status.st_mode))
        return fail(EISDIR);
    if (!S_ISREG(status.st_mode))
        return fail(notARegularFile(status.st_mode));
    if (::faccessat(AT_FDCWD, m_finalPath.constData(), W_OK, AT_EACCESS) != 0)
        return fail(errno);
    if ((status.st_mode & AnyWrite) == 0)
        return fail(EACCES);
    m_targetExists = true;
    m_mode = status.st_mode & 07777;
    return true;
}

bool FileReplacement::openUnnamed() {
    m_descriptor = ::open(m_folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, NewFileMode);
    if (m_descriptor < 0) {
        // The file system, or an old kernel, has no unnamed files.
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)
            return openNamed();
        return fail(errno);
    }
    // Without /proc the file could never be given its name.
    struct stat status;
    if (::stat(descriptorPath(m_descriptor).constData(), &status) != 0) {
        discard();
        return openNamed();
    }
    return true;
}

bool FileReplacement::openNamed() {
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const QByteArray name = temporaryNameIn(m_folder);
        m_descriptor =
            ::open(name.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, NewFileMode);
        if (m_descriptor >= 0) {
            m_temporaryName = name;
            return true;
        }
        if (errno != EEXIST)
            return fail(errno);
    }
    return fail(EEXIST);
}

bool FileReplacement::write(QByteArrayView bytes) {
    if (m_descriptor < 0)
        return false;
    const char *next = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(m_descriptor, next, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        next += written;
        left -= written;
    }
    return true;
}

bool FileReplacement::commit() {
    if (m_descriptor < 0)
        return false;
    if (::fsync(m_descriptor) != 0)
        return fail(errno);
    if (m_targetExists && ::fchmod(m_descriptor, m_mode) != 0)
        return fail(errno);
    if (!putInPlace())
        return false;
    // Every byte is on disk already: close has nothing left to report.
    ::close(m_descriptor);
    m_descriptor = -1;
    return syncFolder();
}

bool FileReplacement::putInPlace() {
    if (m_temporaryName.isEmpty()) {
        const QByteArray self = descriptorPath(m_descriptor);
        if (!m_targetExists) {
            // Named at once: there is no moment at which another name exists.
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, m_finalPath.constData(),
                         AT_SYMLINK_FOLLOW) != 0)
                return fail(errno);
            return true;
        }
        for (int attempt = 0; m_temporaryName.isEmpty(); ++attempt) {
            const QByteArray name = temporaryNameIn(m_folder);
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(),
                         AT_SYMLINK_FOLLOW) == 0)
                m_temporaryName = name;
            else if (errno != EEXIST || attempt + 1 == NameAttempts)
                return fail(errno);
        }
    }
    if (::rename(m_temporaryName.constData(), m_finalPath.constData()) != 0)
        return fail(errno);
    m_temporaryName.clear();
    return true;
}

bool FileReplacement::syncFolder() {
    // So that the new name survives a power cut. A folder this process may not read cannot be
    // opened to sync, and some file systems do not sync folders: the page is in place all the
    // same.
    const int folder = ::open(m_folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return true;
    const bool synced = ::fsync(folder) == 0 || errno == EINVAL;
    const int code = errno;
    ::close(folder);
    return synced || fail(code);
}

} // namespace fitxes
