#pragma once

#include <QString>

namespace fitxes {

// Where the bundled player is, or why it is not there.
struct PlayerLocation final {
    // The folder holding the player's index.html; empty when none was found.
    QString folder;
    // In Catalan, naming every folder that was looked in.
    QString error;
};

// programFolder: the folder of the running executable (QCoreApplication::applicationDirPath()).
// First share/fitxes/player under the install prefix (the executable's folder's parent), then,
// for a program run from its build folder, the player of the source tree it was built from.
PlayerLocation findPlayer(const QString &programFolder);

} // namespace fitxes
