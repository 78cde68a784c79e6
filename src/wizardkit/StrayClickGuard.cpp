/*
 * Filters the mouse events of the whole application and drops a press, with its release, that
 * comes too soon after a release on a screen since gone. Each release let through on a screen is
 * remembered with its time, and the next press is measured against it.
 */
#include "StrayClickGuard.h"

#include "Screen.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyleHints>

namespace fitxes {

namespace {

Screen *screenOf(QObject *target) {
    auto *widget = qobject_cast<QWidget *>(target);
    return widget ? qobject_cast<Screen *>(widget->window()) : nullptr;
}

} // namespace

StrayClickGuard::StrayClickGuard(QObject *parent)
    : QObject(parent) {
    if (QCoreApplication *application = QCoreApplication::instance())
        application->installEventFilter(this);
}

bool StrayClickGuard::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        Screen *screen = screenOf(watched);
        if (!screen)
            break;
        const auto *mouse = static_cast<const QMouseEvent *>(event);
        // The screen is gone when the QPointer is null or the screen hidden; clicking quickly
        // between two visible screens is not affected.
        const bool earlierScreenGone =
            m_hadRelease && m_releasedOn != screen && (!m_releasedOn || !m_releasedOn->isVisible());
        const quint64 interval =
            static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        if (m_droppingClick ||
            (earlierScreenGone && mouse->timestamp() - m_releasedAt < interval)) {
            // Stays set until a release on a screen, so the control underneath gets neither half
            // of the click.
            m_droppingClick = true;
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        Screen *screen = screenOf(watched);
        if (m_droppingClick && screen) {
            m_droppingClick = false;
            m_hadRelease = false;
            return true;
        }
        if (!screen)
            break;
        m_releasedOn = screen;
        m_hadRelease = true;
        m_releasedAt = static_cast<const QMouseEvent *>(event)->timestamp();
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace fitxes
