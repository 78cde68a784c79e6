/*
 * Turns a design family name into a QFont with an ordered list of substitute families, and builds
 * the fixed fonts of the look through that one function.
 */
#include "DesignFonts.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

QFont designFont(const QString &family, double points, bool bold, bool italic) {
    QFont font;
    if (family == u"MS Sans Serif"_s) {
        font.setFamilies({u"Liberation Sans"_s, u"sans-serif"_s});
        font.setStyleHint(QFont::SansSerif);
    } else if (family == u"MS Serif"_s) {
        font.setFamilies({u"Liberation Serif"_s, u"serif"_s});
        font.setStyleHint(QFont::Serif);
    } else if (family == u"Courier"_s || family == u"Courier New"_s) {
        font.setFamilies({u"Courier New"_s, u"Liberation Mono"_s, u"monospace"_s});
        font.setStyleHint(QFont::TypeWriter);
    } else {
        // Names such as Arial and Times New Roman go through unchanged and are left to the
        // platform's font matching.
        font.setFamilies({family});
    }
    // Sizes such as 8.25 and 13.5 need the floating-point setter, since setPointSize() takes whole
    // points.
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

namespace look {

QFont screenFont() {
    return designFont(u"MS Sans Serif"_s, 8.25, true);
}

QFont bannerFont() {
    return designFont(u"Arial"_s, 24, true, true);
}

QFont promptFont() {
    return designFont(u"Times New Roman"_s, 18);
}

QFont captionFont() {
    return designFont(u"Times New Roman"_s, 13.5);
}

QFont bottomButtonFont() {
    return designFont(u"Times New Roman"_s, 12, true);
}

} // namespace look

} // namespace fitxes
