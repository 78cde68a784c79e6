#pragma once

#include <QString>

namespace fitxes {

// The program's title: the title screen's caption and the title of untitled message boxes.
inline const QString AppTitle = QStringLiteral("GENERACIÓ DE FITXES HTML");

} // namespace fitxes
