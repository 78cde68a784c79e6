#include "ScreenHarness.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>

namespace fitxes::testing {

ScreenHarness::ScreenHarness()
    : m_previousFolder(QDir::currentPath()) {
    QApplication::setQuitOnLastWindowClosed(false);
    QDir::setCurrent(m_folder.path());
    QObject::connect(&navigator, &Navigator::allUnloaded, [this] { m_ended = true; });
}

ScreenHarness::~ScreenHarness() {
    for (const QString &name : navigator.loadedScreens())
        navigator.unload(name);
    settle();
    QDir::setCurrent(m_previousFolder);
}

Screen *ScreenHarness::show(const QString &name) {
    navigator.show(name);
    Screen *screen = navigator.screen(name);
    if (screen) [[maybe_unused]]
        const bool active = QTest::qWaitForWindowActive(screen);
    return screen;
}

QString ScreenHarness::current() const {
    const QStringList loaded = navigator.loadedScreens();
    return loaded.size() == 1 ? loaded.constFirst() : QString();
}

void ScreenHarness::settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (Screen *screen = navigator.screen(current())) [[maybe_unused]]
        const bool active = QTest::qWaitForWindowActive(screen);
}

void ScreenHarness::click(const QString &name) {
    auto *widget = control<QWidget>(name);
    QVERIFY2(widget, qPrintable(QStringLiteral("no control ") + name));
    QVERIFY2(widget->isVisible(), qPrintable(name + QStringLiteral(" is hidden")));
    QTest::mouseClick(widget, Qt::LeftButton);
    settle();
}

void ScreenHarness::type(const QString &name, const QString &text) {
    auto *widget = control<QWidget>(name);
    QVERIFY2(widget, qPrintable(QStringLiteral("no control ") + name));
    typeInto(widget, text);
}

void ScreenHarness::pressEnter(const QString &name) {
    auto *widget = control<QWidget>(name);
    QVERIFY2(widget, qPrintable(QStringLiteral("no control ") + name));
    QTest::keyClick(widget, Qt::Key_Return);
}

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

QByteArray ScreenHarness::fileBytes(const QString &fileName) const {
    return readBytes(pathOf(fileName));
}

void typeInto(QWidget *widget, const QString &text) {
    widget->setFocus();
    // QTest's key clicks know only ASCII; any other character goes in as the text of a key.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, c.toLatin1());
            continue;
        }
        const qsizetype length = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(i, length),
                            Qt::NoModifier);
        i += length - 1;
    }
}

} // namespace fitxes::testing
