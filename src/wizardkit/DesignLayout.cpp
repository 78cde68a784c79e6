#include "DesignLayout.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <algorithm>
#include <cmath>

namespace fitxes {

namespace {

QFont scaledFont(QFont font, double scale) {
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * scale);
    else if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * scale))));
    return font;
}

// Both edges scaled, so that neighbours that touched still touch.
QRect scaledPlace(QRect place, double scale, QPointF offset) {
    const auto edge = [scale](double at, double from) {
        return static_cast<int>(std::lround(from + at * scale));
    };
    const int left = edge(place.left(), offset.x());
    const int top = edge(place.top(), offset.y());
    const int right = edge(place.left() + place.width(), offset.x());
    const int bottom = edge(place.top() + place.height(), offset.y());
    return {left, top, right - left, bottom - top};
}

// Whether the caption of a label or a button shows whole in its box, in its font.
bool captionFits(const QWidget *control) {
    if (const auto *label = qobject_cast<const QLabel *>(control)) {
        if (label->text().isEmpty())
            return true;
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                          -label->margin(), -label->margin());
        const QFontMetrics metrics = label->fontMetrics();
        if (!label->wordWrap())
            return metrics.boundingRect(label->text()).width() <= room.width();
        const QRect needed =
            metrics.boundingRect(room, Qt::TextWordWrap | label->alignment(), label->text());
        return needed.height() <= room.height() && needed.width() <= room.width();
    }
    if (const auto *button = qobject_cast<const QPushButton *>(control)) {
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        return button->fontMetrics().horizontalAdvance(button->text()) + margin <= button->width();
    }
    if (const auto *option = qobject_cast<const QAbstractButton *>(control))
        return option->sizeHint().width() <= option->width();
    return true;
}

// Text does not shrink in step with its box: hinting can leave a caption a pixel or two wider
// than its scaled box. Its font gives way a little, never more than a fifth.
void fitCaption(QWidget *control) {
    const QFont designed = control->font();
    QFont font = designed;
    for (int step = 1; !captionFits(control) && step <= 16; ++step) {
        font.setPointSizeF(designed.pointSizeF() * (1.0 - step * 0.0125));
        control->setFont(font);
    }
}

} // namespace

void DesignLayout::take(QWidget *window) {
    m_taken = true;
    m_controls.clear();
    m_windowFont = window->font();
    m_content = QRect();
    // What the screen placed: its controls, the options of its frames and the borders drawn over
    // controls. The insides of a list or a text box are laid out by the control itself.
    QSet<const QWidget *> placed{window};
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        const QWidget *parent = widget->parentWidget();
        if (widget->isWindow() || !placed.contains(parent) ||
            (parent != window && !qobject_cast<const QGroupBox *>(parent) &&
             !qobject_cast<const QLabel *>(parent)))
            continue;
        placed.insert(widget);
        Control control{widget, widget->geometry(), widget->parentWidget() == window, {}, {}};
        if (widget->testAttribute(Qt::WA_SetFont))
            control.font = widget->font();
        if (const auto *label = qobject_cast<const QLabel *>(widget);
            label && !label->pixmap().isNull())
            control.picture = label->pixmap();
        // The ring around the focus follows what it rings; it is no part of the design.
        if (control.inWindow && widget->objectName() != QLatin1String("FocusRing"))
            m_content |= control.place;
        m_controls.push_back(std::move(control));
    }
}

double DesignLayout::layOut(QWidget *window) {
    if (!m_taken || m_content.isEmpty())
        return 1.0;
    const QSizeF room(window->width() - 2 * Margin, window->height() - 2 * Margin);
    const double scale = std::clamp(
        std::min(room.width() / m_content.width(), room.height() / m_content.height()), 0.1, 1.0);
    // Centred; where even the scaled design is wider than the window, from its left edge.
    const QPointF offset(std::max(0.0, (window->width() - m_content.width() * scale) / 2) -
                             m_content.left() * scale,
                         std::max(0.0, (window->height() - m_content.height() * scale) / 2) -
                             m_content.top() * scale);

    window->setFont(scaledFont(m_windowFont, scale));
    for (const Control &control : m_controls) {
        QWidget *widget = control.widget;
        if (!widget)
            continue;
        if (control.font)
            widget->setFont(scaledFont(*control.font, scale));
        else if (widget->testAttribute(Qt::WA_SetFont))
            widget->setFont(QFont()); // a caption's font given way at another size
        QWidget *parent = widget->parentWidget();
        // A frame drawn over the whole of its control stays over the whole of it.
        const Control *parentDesign = nullptr;
        for (const Control &other : m_controls) {
            if (other.widget == parent)
                parentDesign = &other;
        }
        if (parentDesign && control.place == QRect(QPoint(0, 0), parentDesign->place.size()))
            widget->setGeometry(parent->rect());
        else
            widget->setGeometry(
                scaledPlace(control.place, scale, control.inWindow ? offset : QPointF()));
        if (control.picture) {
            auto *label = static_cast<QLabel *>(widget);
            label->setPixmap(scale < 1.0 ? control.picture->scaled(
                                               (control.picture->size() * scale).expandedTo({1, 1}),
                                               Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                         : *control.picture);
        }
    }
    if (scale < 1.0) {
        for (const Control &control : m_controls) {
            if (control.widget && (qobject_cast<QLabel *>(control.widget) ||
                                   qobject_cast<QAbstractButton *>(control.widget)))
                fitCaption(control.widget);
        }
    }
    return scale;
}

} // namespace fitxes
