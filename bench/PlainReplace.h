#pragma once

#include "WriteAll.h"

#include <QByteArray>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace fitxes::bench {

// The sequence a sheet's replacement takes, on the same bytes with a plain loop and no encoding:
// an unnamed file in the folder, written and synced, linked under a temporary name, renamed over
// the target, and the folder synced.
inline void plainReplace(const std::string &folder, const std::string &path,
                         const QByteArray &bytes) {
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0)
        std::abort();
    writeAll(fd, bytes);
    if (::fsync(fd) != 0)
        std::abort();
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const std::string temporary = folder + "/.plain-replace.tmp";
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) != 0)
        std::abort();
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        std::abort();
    ::close(fd);
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0 || ::fsync(folderFd) != 0)
        std::abort();
    ::close(folderFd);
}

} // namespace fitxes::bench
