/*
 * Makes a label act as a button: a left click let go over it, or a press key while it has the
 * focus, emits clicked.
 */
#include "ClickablePicture.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace fitxes {

bool isPressKey(const QKeyEvent &event) {
    const int key = event.key();
    return !event.isAutoRepeat() &&
           (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter);
}

ClickablePicture::ClickablePicture(QWidget *parent)
    : QLabel(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void ClickablePicture::mouseReleaseEvent(QMouseEvent *event) {
    // Dragging off the picture before letting go cancels the click, as on a push button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void ClickablePicture::keyPressEvent(QKeyEvent *event) {
    if (isPressKey(*event)) {
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

} // namespace fitxes
