#include "ReadingOrder.h"

#include <QWidget>
#include <algorithm>

namespace fitxes {

namespace {

// Any control that takes the focus: Qt gives Tab to the chosen option of a frame only, and
// takes it back from the others, so an option is ordered whether it has Tab now or not.
bool isTabStop(const QWidget *widget) {
    return widget->focusPolicy() != Qt::NoFocus && !widget->focusProxy();
}

// A control, or a frame with the controls it holds, at its place in its parent.
struct Placed {
    QRect place;
    QList<QWidget *> stops;
};

QList<Placed> placedIn(QWidget *container) {
    QList<Placed> placed;
    for (QObject *child : container->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget || widget->isWindow())
            continue;
        if (isTabStop(widget)) {
            // What it holds, a list's line edit or a view's viewport, is its own affair.
            placed.append({widget->geometry(), {widget}});
        } else if (QList<QWidget *> inner = tabStopsInReadingOrder(widget); !inner.isEmpty()) {
            placed.append({widget->geometry(), inner});
        }
    }
    return placed;
}

} // namespace

QList<QWidget *> tabStopsInReadingOrder(QWidget *window) {
    QList<Placed> rest = placedIn(window);
    std::stable_sort(rest.begin(), rest.end(), [](const Placed &a, const Placed &b) {
        return a.place.center().y() < b.place.center().y();
    });
    QList<QWidget *> order;
    while (!rest.isEmpty()) {
        const QRect first = rest.constFirst().place;
        QList<Placed> line;
        for (auto it = rest.begin(); it != rest.end();) {
            const int middle = it->place.center().y();
            if (middle >= first.top() && middle <= first.bottom()) {
                line.append(*it);
                it = rest.erase(it);
            } else {
                ++it;
            }
        }
        std::stable_sort(line.begin(), line.end(), [](const Placed &a, const Placed &b) {
            return a.place.left() < b.place.left();
        });
        for (const Placed &placed : std::as_const(line))
            order.append(placed.stops);
    }
    return order;
}

} // namespace fitxes
