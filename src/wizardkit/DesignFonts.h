#pragma once

#include <QFont>
#include <QString>

namespace fitxes {

// A font asked for by its design family; Times New Roman, Arial and Courier New resolve to
// their metric-compatible faces, MS Sans Serif and MS Serif to the sans and serif families.
QFont designFont(const QString &family, double points, bool bold = false, bool italic = false);

namespace look {

QFont screenFont();       // MS Sans Serif 8.25 bold: controls that set no font of their own
QFont bannerFont();       // Arial 24 bold italic
QFont promptFont();       // Times New Roman 18
QFont captionFont();      // Times New Roman 13.5
QFont bottomButtonFont(); // Times New Roman 12 bold

} // namespace look

} // namespace fitxes
