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
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void ClickablePicture::keyPressEvent(QKeyEvent *event) {
    // Space, as on a push button; Enter presses nothing on these screens.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

} // namespace fitxes
