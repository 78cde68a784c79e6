/*
 * Makes a label behave like a button: it takes the keyboard focus, and a left click, Space, Return
 * or Enter emits the same clicked signal.
 */
#include "shell/ClickablePicture.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace fitxes {

ClickablePicture::ClickablePicture(QWidget *parent)
    : QLabel(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void ClickablePicture::mouseReleaseEvent(QMouseEvent *event)
{
    // The click counts on release and only inside the picture, so dragging away before letting go
    // cancels it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void ClickablePicture::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: emit clicked(); return;
    default: QLabel::keyPressEvent(event);
    }
}

} // namespace fitxes
