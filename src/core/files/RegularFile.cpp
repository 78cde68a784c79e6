/*
 * Reads a regular file into memory under a byte limit, turning each refusal into a Failure that
 * carries the path. RegularFile::open checks the name, opens it and checks the descriptor again;
 * the object then owns that descriptor until it is destroyed or moved from. readWholeFile joins
 * open, the size test and readAtMost, and readSheetBytes calls it with the sheet limit and its own
 * message. Reading moves the descriptor's offset on, so a second readAtMost goes on where the
 * first ended.
 */
#include "RegularFile.h"

#include "SystemErrorText.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

Failure cannotRead(const QString &path, const QString &reason) {
    return {u"No es pot llegir el fitxer «%1»: %2."_s.arg(shownPath(path), reason),
            FailureKind::File, path};
}

// Files of these systems can pass S_ISREG, so they are told apart by the magic number of the file
// system holding the open descriptor.
bool isPseudoFileSystem(int descriptor) {
    struct statfs system;
    if (::fstatfs(descriptor, &system) != 0)
        return false;
    const auto type = static_cast<unsigned long>(system.f_type);
    return type == PROC_SUPER_MAGIC || type == SYSFS_MAGIC || type == DEBUGFS_MAGIC ||
           type == SECURITYFS_MAGIC || type == CGROUP_SUPER_MAGIC || type == CGROUP2_SUPER_MAGIC;
}

} // namespace

QString shownPath(const QString &path) {
    return QDir::toNativeSeparators(path);
}

Result<RegularFile> RegularFile::open(const QString &path) {
    // The system call would stop at a NUL and open another file; Qt would complain aloud.
    if (path.isEmpty() || path.contains(QChar(u'\0')))
        return cannotRead(path, systemErrorText(ENOENT));
    const QByteArray name = QFile::encodeName(path);
    // A device or a FIFO may never end, or never open: refused before it is opened.
    struct stat status;
    if (::stat(name.constData(), &status) != 0)
        return cannotRead(path, systemErrorText(errno));
    if (!S_ISREG(status.st_mode))
        return cannotRead(path, notARegularFileText(status.st_mode));
    // O_NONBLOCK keeps the open from hanging if a FIFO has taken the name since the stat, and
    // O_NOCTTY keeps a terminal from becoming the controlling one.
    const int descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        return cannotRead(path, systemErrorText(errno));
    // The name may have been pointed elsewhere since; what counts is what was opened.
    RegularFile file(path, descriptor, 0);
    // From here on file owns the descriptor, so each early return closes it through the
    // destructor.
    if (::fstat(descriptor, &status) != 0)
        return cannotRead(path, systemErrorText(errno));
    if (!S_ISREG(status.st_mode))
        return cannotRead(path, notARegularFileText(status.st_mode));
    if (isPseudoFileSystem(descriptor))
        return cannotRead(path, systemFileText());
    file.m_size = status.st_size;
    return file;
}

RegularFile::RegularFile(QString path, int descriptor, qint64 size)
    : m_path(std::move(path))
    , m_descriptor(descriptor)
    , m_size(size) {}

RegularFile::RegularFile(RegularFile &&other) noexcept
    : m_path(std::move(other.m_path))
    , m_descriptor(std::exchange(other.m_descriptor, -1))
    , m_size(other.m_size) {}

RegularFile &RegularFile::operator=(RegularFile &&other) noexcept {
    // Without this test, a self-move would close the descriptor still in use.
    if (this != &other) {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        m_path = std::move(other.m_path);
        m_descriptor = std::exchange(other.m_descriptor, -1);
        m_size = other.m_size;
    }
    return *this;
}

RegularFile::~RegularFile() {
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

Result<QByteArray> RegularFile::readAtMost(qint64 maxBytes) {
    // At least 1, as a negative limit counts as 0; the extra byte is what shows that there is
    // more.
    const qint64 most = std::max<qint64>(maxBytes, 0) + 1;
    // The reported size is a hint only: a file that grows is read up to the limit and a byte.
    QByteArray bytes(std::clamp<qint64>(m_size + 1, 1, most), Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        // With a reported size of 0 and a limit of 100000, the buffer goes from 1 byte to 65536,
        // then to 100001, where reading stops. With a true size of 10 it starts at 11, and the
        // spare byte lets the last read meet the end without growing.
        if (filled == bytes.size()) {
            if (filled >= most)
                break;
            bytes.resize(std::min<qint64>(most, std::max<qint64>(2 * filled, 64 * KiB)));
        }
        const ssize_t got =
            ::read(m_descriptor, bytes.data() + filled, static_cast<size_t>(bytes.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return cannotRead(m_path, systemErrorText(errno));
        if (got == 0)
            break;
        filled += got;
    }
    // Cuts off the tail that was never filled, which is uninitialized memory.
    bytes.truncate(filled);
    return bytes;
}

Result<QByteArray> readWholeFile(const QString &path, qint64 maxBytes, const Failure &tooLarge) {
    Result<RegularFile> file = RegularFile::open(path);
    if (!file)
        return file.error();
    // Refuses by the reported size before any buffer is allocated; the test after the read catches
    // a file that reported less than it held.
    if (file->size() > maxBytes)
        return tooLarge;
    Result<QByteArray> bytes = file->readAtMost(maxBytes);
    if (bytes && bytes->size() > maxBytes)
        return tooLarge;
    return bytes;
}

Result<QByteArray> readSheetBytes(const QString &path) {
    return readWholeFile(path, MaxSheetBytes,
                         {u"El fitxer «%1» és massa gran per ser una fitxa."_s.arg(shownPath(path)),
                          FailureKind::Page, path});
}

} // namespace fitxes
