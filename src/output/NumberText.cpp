/*
 * Turns numbers into plain decimal text without an exponent; reals are rounded to 15 significant
 * digits and lose the trailing zeros of their fraction.
 */
#include "output/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace fitxes {

QString integerText(qint64 value)
{
    return QString::number(value);
}

QString realText(double value)
{
    // NaN, the infinities and negative zero all become 0 as well.
    if (!std::isfinite(value) || value == 0)
        return QStringLiteral("0");

    // d.dddddddddddddde±x: the 15 significant digits and the place of the point.
    char scientific[40];
    std::snprintf(scientific, sizeof scientific, "%.14e", std::fabs(value));
    QByteArray digits;
    const char *p = scientific;
    for (; *p != 'e'; ++p) {
        if (*p != '.')
            digits.append(*p);
    }
    const int exponent = std::atoi(p + 1);

    QByteArray whole;
    QByteArray fraction;
    // 0.05 has exponent -2, so one zero goes before its digits; 5100 has exponent 3 and splits
    // after four digits; 1e20 gets six zeros appended.
    if (exponent < 0) {
        whole = "0";
        fraction = QByteArray(-exponent - 1, '0') + digits;
    } else if (exponent + 1 >= digits.size()) {
        whole = digits + QByteArray(exponent + 1 - digits.size(), '0');
    } else {
        whole = digits.left(exponent + 1);
        fraction = digits.mid(exponent + 1);
    }
    while (fraction.endsWith('0'))
        fraction.chop(1);

    QByteArray text = value < 0 ? "-" + whole : whole;
    if (!fraction.isEmpty())
        text += '.' + fraction;
    return QString::fromLatin1(text);
}

} // namespace fitxes
