#pragma once

#include <QString>

namespace fitxes {

// The program's title: the title screen's caption and the title of untitled message boxes.
inline const QString AppTitle = QStringLiteral("GENERACIÓ DE FITXES HTML");

// The desktop's name for the program: its entry, icon and metainfo are named after it.
inline const QString AppId = QStringLiteral("org.fitxes.Fitxes");

} // namespace fitxes
