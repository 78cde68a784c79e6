#pragma once

#include <QString>

namespace fitxes {

// Whether two paths name one file: the same absolute path, or, where both exist, one file
// reached through links. An empty path names no file.
bool isSameFile(const QString &path, const QString &other);

} // namespace fitxes
