#pragma once

#include <QtGlobal>

namespace fitxes {

// Byte counts in 64 bits, so that a limit like 64 * MiB is never worked out as an int.
inline constexpr qint64 KiB = 1024;
inline constexpr qint64 MiB = 1024 * KiB;
// Decimal, as mail services count and as sizes are shown to the user.
inline constexpr qint64 MB = qint64{1000} * 1000;

} // namespace fitxes
