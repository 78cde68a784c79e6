#pragma once

#include <QString>

namespace fitxes {

// What the program prints, whole and flushed at once, ending in a line break: text for standard
// output (help, version, a path written) and for standard error (warnings and reasons).
void printOut(const QString &text);
void printError(const QString &text);

} // namespace fitxes
