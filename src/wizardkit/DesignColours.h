#pragma once

#include <QColor>

namespace fitxes::look {

inline const QColor WizardBackground{0xFF, 0xC0, 0x80};
inline const QColor TitleBackground{0x00, 0x00, 0x40};
inline const QColor BannerText{0xFF, 0xFF, 0x00};
inline const QColor BannerBackground{0x40, 0x00, 0x40};
inline const QColor Shadow{0x00, 0x00, 0x00};
// The ring around the focused control: the title screen's dark blue.
inline const QColor FocusRing = TitleBackground;

} // namespace fitxes::look
