#pragma once

#include <QIcon>
#include <QPixmap>

namespace fitxes {

// The program's own pictures, drawn in code: a sheet with its lines and a pencil.
QPixmap iconPixmap(int size);
QIcon appIcon();
// The title screen's picture, 98 x 128 pixels.
QPixmap titlePicture();

} // namespace fitxes
