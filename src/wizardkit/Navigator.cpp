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

Navigator::~Navigator() = default;

void Navigator::registerScreen(const QString &name, Factory factory) {
    m_factories[name] = std::move(factory);
}

void Navigator::show(const QString &name) {
    emit showRequested(name);
    Screen *screen = this->screen(name);
    if (!screen) {
        const auto factory = m_factories.constFind(name);
        if (factory == m_factories.cend()) {
            qWarning("No screen is registered under %s", qPrintable(name));
            return;
        }
        std::unique_ptr<Screen> built = (*factory)();
        screen = built.get();
        screen->setObjectName(name);
        m_loaded.insert_or_assign(name, std::move(built));
        screen->load();
        screen->finishLoading();
    }
    screen->showMaximized();
    screen->raise();
    screen->activateWindow();
    focusFirstControl(screen);
}

void Navigator::unload(const QString &name) {
    if (const auto loaded = m_loaded.find(name); loaded != m_loaded.end()) {
        std::unique_ptr<Screen> screen = std::move(loaded->second);
        m_loaded.erase(loaded);
        screen->hide();
        // The running handler may belong to this screen: Qt deletes it once that has returned.
        screen.release()->deleteLater();
    }
    // Queued, so a handler that unloads its own screen and shows another does not end the run.
    const int level = QThread::currentThread()->loopLevel();
    QMetaObject::invokeMethod(
        this, [this, level] { checkForEnd(level); }, Qt::QueuedConnection);
}

bool Navigator::isLoaded(const QString &name) const {
    return m_loaded.find(name) != m_loaded.end();
}

Screen *Navigator::screen(const QString &name) const {
    const auto loaded = m_loaded.find(name);
    return loaded == m_loaded.end() ? nullptr : loaded->second.get();
}

QStringList Navigator::loadedScreens() const {
    QStringList names;
    for (const auto &[name, screen] : m_loaded)
        names.append(name);
    return names;
}

void Navigator::checkForEnd(int unloadLoopLevel) {
    if (!m_loaded.empty())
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
