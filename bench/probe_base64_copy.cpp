// The floor of an export as a whole process: reads each file named after the output, encodes
// its bytes in base64 and appends them to the output, one file at a time, then makes the output
// durable. Exits with 1 when a file cannot be read or written.
//
//   probe_base64_copy OUTPUT FILE...
#include "WriteAll.h"

#include <QByteArray>
#include <QFile>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char **argv) {
    if (argc < 3) {
        std::fputs("usage: probe_base64_copy OUTPUT FILE...\n", stderr);
        return 2;
    }
    const int fd = ::open(argv[1], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return 1;
    for (int i = 2; i < argc; ++i) {
        QFile file(QFile::decodeName(argv[i]));
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        fitxes::bench::writeAll(fd, file.readAll().toBase64());
    }
    return ::fsync(fd) == 0 && ::close(fd) == 0 ? 0 : 1;
}
