#include "Navigator.h"

#include "Screen.h"
#include "StrayClickGuard.h"

#include <QThread>
#include <QTimer>
#include <chrono>

namespace fitxes {

namespace {

using namespace std::chrono_literals;
constexpr auto RecheckAfterDialog = 50ms;

bool canTakeFocus(const QWidget *control, const QWidget *window) {
    return (control->focusPolicy() & Qt::TabFocus) && control->isEnabled() &&
           control->isVisibleTo(window);
}

// The first control of the designed tab order that can take the focus.
void focusFirstControl(Screen *screen) {
    QWidget *start = screen->firstInTabOrder();
    if (!start)
        start = screen->nextInFocusChain();
    for (QWidget *w = start; w;) {
        if (w != screen && canTakeFocus(w, screen)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
        w = w->nextInFocusChain();
        if (w == start)
            return;
    }
}

} // namespace

Navigator::Navigator(QObject *parent)
    : QObject(parent) {
    new StrayClickGuard(this);
}

Navigator::~Navigator() {
    for (const QPointer<Screen> &screen : std::as_const(m_loaded))
        delete screen.data();
}

void Navigator::registerScreen(const QString &name, Factory factory) {
    m_factories.insert(name, std::move(factory));
}

void Navigator::show(const QString &name) {
    emit showRequested(name);
    Screen *screen = m_loaded.value(name);
    if (!screen) {
        const auto factory = m_factories.constFind(name);
        if (factory == m_factories.cend()) {
            qWarning("No screen is registered under %s", qPrintable(name));
            return;
        }
        screen = (*factory)();
        screen->setObjectName(name);
        m_loaded.insert(name, screen);
        screen->load();
    }
    screen->showMaximized();
    screen->raise();
    screen->activateWindow();
    focusFirstControl(screen);
}

void Navigator::unload(const QString &name) {
    const QPointer<Screen> screen = m_loaded.take(name);
    if (screen) {
        screen->hide();
        screen->deleteLater();
    }
    // Queued, so a handler that unloads its own screen and shows another does not end the run.
    const int level = QThread::currentThread()->loopLevel();
    QMetaObject::invokeMethod(
        this, [this, level] { checkForEnd(level); }, Qt::QueuedConnection);
}

bool Navigator::isLoaded(const QString &name) const {
    return m_loaded.contains(name);
}

Screen *Navigator::screen(const QString &name) const {
    return m_loaded.value(name);
}

QStringList Navigator::loadedScreens() const {
    return m_loaded.keys();
}

void Navigator::checkForEnd(int unloadLoopLevel) {
    if (!m_loaded.isEmpty())
        return;
    // A modal dialog opened by the handler that unloaded runs a nested event loop: that
    // handler has not returned yet and may still show a screen. Look again once it has.
    if (QThread::currentThread()->loopLevel() > unloadLoopLevel) {
        QTimer::singleShot(RecheckAfterDialog, this,
                           [this, unloadLoopLevel] { checkForEnd(unloadLoopLevel); });
        return;
    }
    emit allUnloaded();
}

} // namespace fitxes
