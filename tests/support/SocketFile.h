#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <algorithm>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace fitxes::testing {

// A socket at path, left there when the test ends; false if it could not be made.
inline bool makeSocket(const QString &path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (name.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::copy(name.cbegin(), name.cend(), address.sun_path);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool bound = socket >= 0 && ::bind(socket, reinterpret_cast<const sockaddr *>(&address),
                                             sizeof address) == 0;
    if (socket >= 0)
        ::close(socket);
    return bound;
}

} // namespace fitxes::testing
