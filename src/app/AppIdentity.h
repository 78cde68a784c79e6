#pragma once

#include <QString>

namespace fitxes {

// The program's title: the title screen's caption and the title of untitled message boxes.
inline const QString AppTitle = QStringLiteral("GENERACIÓ DE FITXES HTML");

// The program's name and version, as the command line and the application object give them.
inline const QString AppName = QStringLiteral("fitxes");
inline const QString AppOrganisation = QStringLiteral("Fitxes");
inline const QString AppVersion = QStringLiteral(FITXES_VERSION);

// The desktop's name for the program: its entry, icon and metainfo are named after it. Typed
// once, in the top CMakeLists.txt, which names the installed files by it too.
inline const QString AppId = QStringLiteral(FITXES_APP_ID);

} // namespace fitxes
