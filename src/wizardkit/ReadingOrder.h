#pragma once

#include <QList>

class QWidget;

namespace fitxes {

// The controls of a window that Tab visits, in the order a reader meets them: line by line from
// the top, and from left to right along each line. A control is on a line when its middle is
// level with the first control of that line, the highest-standing one not yet placed; a frame is
// placed as one control, and its own controls follow one another in the same order within it.
QList<QWidget *> tabStopsInReadingOrder(QWidget *window);

} // namespace fitxes
