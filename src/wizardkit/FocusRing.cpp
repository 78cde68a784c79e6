#include "FocusRing.h"

#include "DesignColours.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

namespace fitxes {

namespace {

// A blank line of pixels between the control and its ring, so the ring hides none of it.
constexpr int Gap = 1;

} // namespace

FocusRing::FocusRing(QWidget *window)
    : QWidget(window) {
    setObjectName(QStringLiteral("FocusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        // The focus gone to a dialog or a list's popup stays where it was in this window.
        if (now && now->window() == parentWidget())
            follow(now);
    });
}

QColor FocusRing::colour() const {
    const QColor background = parentWidget()->palette().color(QPalette::Window);
    return background.lightness() < 96 ? look::BannerText : look::FocusRing;
}

void FocusRing::follow(QWidget *control) {
    if (m_control == control) {
        refresh();
        return;
    }
    if (m_control)
        m_control->removeEventFilter(this);
    m_control = control;
    if (m_control)
        m_control->installEventFilter(this);
    refresh();
}

void FocusRing::refresh() {
    QWidget *window = parentWidget();
    if (!m_control || m_control == window || !m_control->isVisibleTo(window) ||
        window->focusWidget() != m_control) {
        hide();
        return;
    }
    constexpr int Outside = Gap + Width;
    const QRect place(m_control->mapTo(window, QPoint(0, 0)), m_control->size());
    setGeometry(place.adjusted(-Outside, -Outside, Outside, Outside));
    raise();
    show();
    update();
}

void FocusRing::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const QRect inner = rect().adjusted(Width, Width, -Width, -Width);
    const QColor ring = colour();
    // Four bands, so no pen rounding at any scale leaves a pixel out.
    painter.fillRect(QRect(0, 0, width(), Width), ring);
    painter.fillRect(QRect(0, inner.bottom() + 1, width(), Width), ring);
    painter.fillRect(QRect(0, Width, Width, inner.height()), ring);
    painter.fillRect(QRect(inner.right() + 1, Width, Width, inner.height()), ring);
}

bool FocusRing::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_control) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::FocusOut:
            refresh();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace fitxes
