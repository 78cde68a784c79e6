/*
 * Builds decimal text that does not depend on the user's locale. realText gets 15 digits and an
 * exponent from scientific notation, then sets the point by hand.
 */
#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace fitxes {

QString integerText(qint64 value) {
    return QString::number(value);
}

QString realText(double value) {
    // Negative zero equals 0 and so loses its sign; infinities and NaN come out as "0" too.
    if (!std::isfinite(value) || value == 0)
        return QStringLiteral("0");

    // d.dddddddddddddde±x: the 15 significant digits and the place of the point. to_chars
    // ignores the C locale, which the program takes from the user (a comma in Catalan).
    char scientific[40];
    const auto converted = std::to_chars(scientific, scientific + sizeof scientific,
                                         std::fabs(value), std::chars_format::scientific, 14);
    const std::string_view text(scientific, static_cast<std::size_t>(converted.ptr - scientific));
    const std::size_t e = text.find('e');
    QByteArray digits;
    for (const char c : text.substr(0, e)) {
        if (c != '.')
            digits.append(c);
    }
    int exponent = 0;
    const std::string_view exponentText = text.substr(e + 1);
    // from_chars accepts a minus but not a plus, so the plus of "e+03" is stepped over.
    const char *exponentStart = exponentText.data() + (exponentText.front() == '+' ? 1 : 0);
    std::from_chars(exponentStart, exponentText.data() + exponentText.size(), exponent);

    QByteArray whole;
    QByteArray fraction;
    // 0.05 has exponent -2: one zero goes before the digits. 1234.5 has exponent 3: four digits
    // are whole. 1e20 gets six zeros after its 15 digits.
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

    // A fraction emptied above takes its point with it: 3 gives "3".
    QByteArray result = value < 0 ? "-" + whole : whole;
    if (!fraction.isEmpty())
        result += '.' + fraction;
    return QString::fromLatin1(result);
}

} // namespace fitxes
