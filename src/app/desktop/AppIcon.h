#pragma once

#include <QIcon>
#include <QPixmap>

namespace fitxes {

// The program's own pictures, a sheet with its lines and a pencil, from the committed files
// that the desktop also installs.
QPixmap iconPixmap(int size);
QIcon appIcon();
// The title screen's picture, 98 x 128 pixels.
QPixmap titlePicture();

} // namespace fitxes
