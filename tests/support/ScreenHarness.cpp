/*
 * Drives the program's screens for tests: it shows them through a navigator, finds controls by
 * name, sends them mouse and key events, and reads back focus and files. While a harness lives,
 * its own folder is the process's current directory. A click ends in settle, which runs pending
 * deletions and events and waits for the single loaded screen to be active; typing and Enter do
 * not, so a test that needs their later effects calls settle itself. Failures are reported at the
 * caller's place in the source.
 */
#include "ScreenHarness.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>

namespace fitxes::testing {

namespace {

// qFail records the failure and returns, so the calling method must leave by itself.
void fail(const QString &message, ScreenHarness::Where where) {
    QTest::qFail(qPrintable(message), where.file_name(), static_cast<int>(where.line()));
}

} // namespace

ScreenHarness::ScreenHarness()
    : m_previousFolder(QDir::currentPath()) {
    // Otherwise closing one test's last window could ask the application shared by the run to
    // quit.
    QApplication::setQuitOnLastWindowClosed(false);
    QDir::setCurrent(m_folder.path());
    QObject::connect(&navigator, &Navigator::allUnloaded, [this] { m_ended = true; });
}

ScreenHarness::~ScreenHarness() {
    for (const QString &name : navigator.loadedScreens())
        navigator.unload(name);
    // Deferred deletions run before the directory is restored, so relative paths they use still
    // fall in the harness's folder.
    settle();
    QDir::setCurrent(m_previousFolder);
}

Screen *ScreenHarness::show(const QString &name, Where where) {
    navigator.show(name);
    Screen *screen = navigator.screen(name);
    if (!screen) {
        fail(QStringLiteral("screen %1 was not shown").arg(name), where);
        return nullptr;
    }
    waitUntilActive(screen, name, where);
    // A failure earlier in the same test function also gives null here, even if this screen became
    // active.
    return QTest::currentTestFailed() ? nullptr : screen;
}

void ScreenHarness::waitUntilActive(Screen *screen, const QString &name, Where where) {
    if (!QTest::qWaitForWindowActive(screen))
        fail(QStringLiteral("screen %1 never became active").arg(name), where);
}

void ScreenHarness::failMissing(const QString &name, const char *type, Where where) const {
    const QString screen = current();
    fail(QStringLiteral("no control %1 of type %2 on screen %3")
             .arg(name, QLatin1String(type),
                  screen.isEmpty() ? QStringLiteral("(none current)") : screen),
         where);
}

// With no screen or several loaded there is no single answer, and the name is empty.
QString ScreenHarness::current() const {
    const QStringList loaded = navigator.loadedScreens();
    return loaded.size() == 1 ? loaded.constFirst() : QString();
}

void ScreenHarness::settle(Where where) {
    // processEvents alone does not deliver deferred deletions outside an event loop, so they are
    // sent by hand. The second pass takes those that the events just processed have asked for.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QString name = current();
    if (Screen *screen = navigator.screen(name))
        waitUntilActive(screen, name, where);
}

void ScreenHarness::click(const QString &name, Where where) {
    auto *widget = findControl<QWidget>(name);
    if (!widget)
        return failMissing(name, "QWidget", where);
    if (!widget->isVisible())
        return fail(name + QStringLiteral(" is hidden"), where);
    // The click may unload the screen and free the widget, so nothing after it uses the pointer.
    QTest::mouseClick(widget, Qt::LeftButton);
    settle(where);
}

void ScreenHarness::type(const QString &name, const QString &text, Where where) {
    auto *widget = findControl<QWidget>(name);
    if (!widget)
        return failMissing(name, "QWidget", where);
    typeInto(widget, text);
}

void ScreenHarness::pressEnter(const QString &name, Where where) {
    auto *widget = findControl<QWidget>(name);
    if (!widget)
        return failMissing(name, "QWidget", where);
    QTest::keyClick(widget, Qt::Key_Return);
}

// This is the screen's own record of its focus child, which holds even while the window is
// inactive.
QWidget *ScreenHarness::focused() const {
    Screen *screen = navigator.screen(current());
    return screen ? screen->focusWidget() : nullptr;
}

QString ScreenHarness::focusedName() const {
    QWidget *widget = focused();
    return widget ? widget->objectName() : QString();
}

QString ScreenHarness::pathOf(const QString &fileName) const {
    return QDir(m_folder.path()).filePath(fileName);
}

QByteArray ScreenHarness::fileBytes(const QString &fileName, Where where) const {
    return readBytes(pathOf(fileName), where);
}

QString copyOfFixture(const ScreenHarness &h, const QString &fixture, const QString &name,
                      ScreenHarness::Where where) {
    const QString path = h.pathOf(name.isEmpty() ? fixture : name);
    // QFile::copy refuses to overwrite, so an earlier copy must go first.
    QFile::remove(path);
    if (!QFile::copy(fixturePath(fixture), path)) {
        fail(QStringLiteral("cannot copy the fixture %1 to %2").arg(fixture, path), where);
        return {};
    }
    // The copy inherits the fixture's permissions; a read-only fixture would otherwise leave the
    // test a file it can't write.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

void typeInto(QWidget *widget, const QString &text) {
    QVERIFY2(widget, "typing into no widget");
    // Existing content is not cleared first.
    widget->setFocus();
    // QTest's key clicks know only printable ASCII and a few keys (it asserts on NUL and the
    // other controls); any other character goes in as the text of a key.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t code = c.unicode();
        if ((code >= 0x20 && code < 0x7F) || code == u'\t' || code == u'\r') {
            QTest::keyClick(widget, c.toLatin1());
            continue;
        }
        if (code == u'\n') { // Enter, as CR is
            QTest::keyClick(widget, Qt::Key_Return);
            continue;
        }
        // A surrogate pair must arrive as one key: U+1F600 is two units, so length is 2 and i
        // moves one further. A high surrogate at the very end goes alone.
        const qsizetype length = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(i, length),
                            Qt::NoModifier);
        i += length - 1;
    }
}

} // namespace fitxes::testing
