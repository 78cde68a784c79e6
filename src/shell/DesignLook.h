#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

namespace fitxes {

// A place and size as designed, in twips: 15 to a pixel at 96 dots per inch.
struct TwipRect final {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    QRect toPixels() const;
};

int twipsToPixels(int twips);

// A font asked for by its design family; Times New Roman, Arial and Courier New resolve to
// their metric-compatible faces, MS Sans Serif and MS Serif to the sans and serif families.
QFont designFont(const QString &family, double points, bool bold = false, bool italic = false);

namespace look {

inline const QColor WizardBackground{0xFF, 0xC0, 0x80};
inline const QColor TitleBackground{0x00, 0x00, 0x40};
inline const QColor BannerText{0xFF, 0xFF, 0x00};
inline const QColor BannerBackground{0x40, 0x00, 0x40};
inline const QColor Shadow{0x00, 0x00, 0x00};

QFont screenFont();       // MS Sans Serif 8.25 bold: controls that set no font of their own
QFont bannerFont();       // Arial 24 bold italic
QFont promptFont();       // Times New Roman 18
QFont captionFont();      // Times New Roman 13.5
QFont bottomButtonFont(); // Times New Roman 12 bold

} // namespace look

} // namespace fitxes
