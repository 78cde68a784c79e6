#pragma once

#include "Result.h"

#include <QStringView>
#include <optional>

namespace fitxes {

// The pass mark set at export: none, or a whole percent from MinPassMark to MaxPassMark.
using PassMark = std::optional<int>;

inline constexpr int MinPassMark = 0;
inline constexpr int MaxPassMark = 100;

// The mark as typed on the command line or in the share screen, by one rule: blanks around it
// are dropped; nothing left is no mark; otherwise ASCII digits only (no sign, no point, no
// percent sign), read as a whole number from MinPassMark to MaxPassMark ("050" is 50).
Result<PassMark> parsePassMark(QStringView typed);

// A mark given as a number is refused outside MinPassMark..MaxPassMark.
Result<void> checkPassMark(PassMark mark);

} // namespace fitxes
