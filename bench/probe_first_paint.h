#pragma once

// What both start-up probes share: the run ends once the first window has painted, and the
// exit status tells whether it did, so a probe that quits before anything is drawn fails.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

namespace probe {

// A probe that saw no paint ends with this status.
inline constexpr int NoPaintStatus = 3;

inline int &paintsSeen() {
    static int paints = 0;
    return paints;
}

class FirstPaintQuit final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && paintsSeen()++ == 0) {
            // Queued: the other widgets of the same frame paint before the loop ends.
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                      Qt::QueuedConnection);
        }
        return false;
    }
};

// Watches every paint of the application; a run that never paints ends after a while.
inline void quitAtFirstPaint() {
    QCoreApplication *app = QCoreApplication::instance();
    app->installEventFilter(new FirstPaintQuit(app));
    QTimer::singleShot(30000, app, &QCoreApplication::quit);
}

inline int statusAfterRun(int runStatus) {
    return runStatus != 0 ? runStatus : paintsSeen() > 0 ? 0 : NoPaintStatus;
}

} // namespace probe
