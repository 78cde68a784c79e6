#pragma once

#include <QByteArray>
#include <cstdlib>
#include <unistd.h>

namespace fitxes::bench {

// Every byte to the file, as a plain loop of write(2); a benchmark has no use for a short write.
inline void writeAll(int fd, const QByteArray &bytes) {
    const char *next = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, static_cast<size_t>(left));
        if (written <= 0)
            std::abort();
        next += written;
        left -= written;
    }
}

} // namespace fitxes::bench
