/*
 * Turns a label into something that behaves like a push button, announcing mouse and keyboard
 * activation through the one clicked signal.
 */
#include "ClickablePicture.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace fitxes {

ClickablePicture::ClickablePicture(QWidget *parent)
    : QLabel(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void ClickablePicture::mouseReleaseEvent(QMouseEvent *event) {
    // Dragging off the picture before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void ClickablePicture::keyPressEvent(QKeyEvent *event) {
    // Space and Enter, as on a focused push button.
    const int key = event->key();
    // A key held down counts once; its repeats go on to QLabel.
    if (!event->isAutoRepeat() &&
        (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

} // namespace fitxes
