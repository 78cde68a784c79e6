#pragma once

#include <QString>

namespace fitxes {

// Decimal digits, "-" before a negative value, nothing else.
QString integerText(qint64 value);

// Rounded to 15 significant digits, plain decimal notation, always a point, no trailing zeros.
QString realText(double value);

} // namespace fitxes
