#include "FileReplacement.h"

#include "SystemErrorText.h"

#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <sys/file.h>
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
// The temporary file's name: a prefix, 16 hexadecimal digits and a suffix.
constexpr char TemporaryPrefix[] = ".fitxa-";
constexpr char TemporarySuffix[] = ".tmp";
constexpr qsizetype TemporaryTagLength = 16;
// An empty temporary file may be one a save has just created and not yet locked; it is taken as
// left behind only once it is this old.
constexpr time_t EmptyTemporaryAge = 60;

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
    return folder + '/' + TemporaryPrefix +
           QByteArray::number(tag, 16).rightJustified(TemporaryTagLength, '0') + TemporarySuffix;
}

bool isTemporaryName(QByteArrayView name) {
    const QByteArrayView prefix(TemporaryPrefix);
    const QByteArrayView suffix(TemporarySuffix);
    if (name.size() != prefix.size() + TemporaryTagLength + suffix.size() ||
        !name.startsWith(prefix) || !name.endsWith(suffix))
        return false;
    const QByteArrayView tag = name.sliced(prefix.size(), TemporaryTagLength);
    return std::all_of(tag.begin(), tag.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A temporary file of ours that no save holds locked any more: one killed, or stopped by a power
// cut, where the file system has no unnamed files or between the link and the rename.
bool isLeftBehind(int folder, const char *name, int file) {
    struct stat held;
    if (::fstat(file, &held) != 0 || !S_ISREG(held.st_mode) || held.st_uid != ::geteuid())
        return false;
    if (held.st_size == 0 && held.st_mtime > std::time(nullptr) - EmptyTemporaryAge)
        return false;
    if (::flock(file, LOCK_EX | LOCK_NB) != 0)
        return false;
    // Still the file opened, not one put under its name since.
    struct stat named;
    return ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

// Held until the file is closed, so that no other save takes it for one left behind while it has
// a name. Where the file system has no locks, no save can take one, and nothing is removed.
void holdLock(int file) {
    static_cast<void>(::flock(file, LOCK_EX));
}

// Best effort: a folder that cannot be read keeps what it holds, and the save goes on.
void removeLeftBehindTemporaries(const QByteArray &folderPath) {
    const int folder = ::open(folderPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return;
    DIR *listing = ::fdopendir(folder);
    if (!listing) {
        ::close(folder);
        return;
    }
    while (const dirent *entry = ::readdir(listing)) {
        if (!isTemporaryName(QByteArrayView(entry->d_name)))
            continue;
        const int file = ::openat(folder, entry->d_name,
                                  O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (file < 0)
            continue;
        if (isLeftBehind(folder, entry->d_name, file))
            ::unlinkat(folder, entry->d_name, 0);
        ::close(file);
    }
    ::closedir(listing);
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

} // namespace

FileReplacement::FileReplacement(QString targetPath)
    : m_targetPath(std::move(targetPath)) {}

FileReplacement::~FileReplacement() {
    discard();
}

Failure FileReplacement::fail(int code) {
    return fail(systemErrorText(code));
}

Failure FileReplacement::fail(const QString &reason) {
    discard();
    return Failure{reason, FailureKind::File, m_targetPath};
}

void FileReplacement::discard() {
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
    if (!m_temporaryName.isEmpty())
        ::unlink(m_temporaryName.constData());
    m_temporaryName.clear();
}

Result<void> FileReplacement::begin() {
    // The system call would stop at a NUL and put the page under another name.
    if (m_targetPath.contains(QChar(u'\0')))
        return fail(u"El nom conté un caràcter nul"_s);
    if (m_targetPath.isEmpty())
        return fail(ENOENT);
    m_finalPath = QFile::encodeName(m_targetPath);
    if (Result<void> checked = checkTarget(); !checked)
        return checked;
    m_folder = folderOf(m_finalPath);
    removeLeftBehindTemporaries(m_folder);
    return openUnnamed();
}

Result<void> FileReplacement::checkTarget() {
    struct stat status;
    // A name ending in a slash can only be a folder.
    if (m_finalPath.endsWith('/'))
        return fail(::stat(m_finalPath.constData(), &status) != 0 ? errno : EISDIR);
    for (int followed = 0;; ++followed) {
        if (::lstat(m_finalPath.constData(), &status) != 0) {
            // A new file; a missing folder is told when the file is created in it.
            if (errno == ENOENT)
                return {};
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
    if (!S_ISREG(status.st_mode))
        return fail(notARegularFileText(status.st_mode));
    if (::faccessat(AT_FDCWD, m_finalPath.constData(), W_OK, AT_EACCESS) != 0)
        return fail(errno);
    if ((status.st_mode & AnyWrite) == 0)
        return fail(EACCES);
    m_targetExists = true;
    m_mode = status.st_mode & 07777;
    return {};
}

Result<void> FileReplacement::openUnnamed() {
    m_descriptor = ::open(m_folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, NewFileMode);
    if (m_descriptor < 0) {
        // The file system, or an old kernel, has no unnamed files.
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)
            return openNamed();
        return fail(errno);
    }
    holdLock(m_descriptor);
    // Without /proc the file could never be given its name.
    struct stat status;
    if (::stat(descriptorPath(m_descriptor).constData(), &status) != 0) {
        discard();
        return openNamed();
    }
    return {};
}

Result<void> FileReplacement::openNamed() {
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const QByteArray name = temporaryNameIn(m_folder);
        m_descriptor =
            ::open(name.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, NewFileMode);
        if (m_descriptor >= 0) {
            m_temporaryName = name;
            holdLock(m_descriptor);
            return {};
        }
        if (errno != EEXIST)
            return fail(errno);
    }
    return fail(EEXIST);
}

Result<void> FileReplacement::write(QByteArrayView bytes) {
    if (m_descriptor < 0)
        return fail(EBADF);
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
    return {};
}

Result<void> FileReplacement::writeAt(quint64 offset, QByteArrayView bytes) {
    if (m_descriptor < 0)
        return fail(EBADF);
    const char *next = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        if (offset > static_cast<quint64>(std::numeric_limits<off_t>::max()))
            return fail(EFBIG);
        const ssize_t written =
            ::pwrite(m_descriptor, next, static_cast<size_t>(left), static_cast<off_t>(offset));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        next += written;
        left -= written;
        offset += static_cast<quint64>(written);
    }
    return {};
}

Result<void> FileReplacement::commit() {
    if (m_descriptor < 0)
        return fail(EBADF);
    if (::fsync(m_descriptor) != 0)
        return fail(errno);
    if (m_targetExists && ::fchmod(m_descriptor, m_mode) != 0)
        return fail(errno);
    if (Result<void> placed = putInPlace(); !placed)
        return placed;
    // Every byte is on disk already: close has nothing left to report.
    ::close(m_descriptor);
    m_descriptor = -1;
    return syncFolder();
}

Result<void> FileReplacement::putInPlace() {
    if (m_temporaryName.isEmpty()) {
        const QByteArray self = descriptorPath(m_descriptor);
        if (!m_targetExists) {
            // Named at once: there is no moment at which another name exists.
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, m_finalPath.constData(),
                         AT_SYMLINK_FOLLOW) != 0)
                return fail(errno);
            return {};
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
    return {};
}

Result<void> FileReplacement::syncFolder() {
    // So that the new name survives a power cut. A folder this process may not read cannot be
    // opened to sync, and some file systems do not sync folders: the page is in place all the
    // same.
    const int folder = ::open(m_folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return {};
    const bool synced = ::fsync(folder) == 0 || errno == EINVAL;
    const int code = errno;
    ::close(folder);
    if (!synced)
        return fail(code);
    return {};
}

} // namespace fitxes
