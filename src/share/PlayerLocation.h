#pragma once

#include "Result.h"

#include <QString>

namespace fitxes {

// programFolder: the folder of the running executable (QCoreApplication::applicationDirPath()).
// First share/fitxes/player under the install prefix (the executable's folder's parent), then,
// for a program run from its build folder, the player of the source tree it was built from.
// The folder holding the player's index.html, or why there is none, naming every folder that
// was looked in.
Result<QString> findPlayer(const QString &programFolder);

} // namespace fitxes
