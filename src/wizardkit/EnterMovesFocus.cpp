/*
 * Swallows Return and keypad Enter in one box and hands the focus to a fixed target. The filter is
 * the box's child, so it is deleted with it.
 */
#include "EnterMovesFocus.h"

#include <QKeyEvent>

namespace fitxes {

EnterMovesFocus::EnterMovesFocus(QWidget *box, QWidget *target)
    : QObject(box)
    , m_target(target) {
    box->installEventFilter(this);
}

bool EnterMovesFocus::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // A deleted target reads as null here; the key is consumed all the same.
            if (m_target)
                m_target->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace fitxes
