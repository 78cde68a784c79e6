#include "DisplayCheck.h"

#include "Console.h"

#include <QFileInfo>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

const QString NoDisplay = QStringLiteral("No hi ha cap pantalla gràfica: ");

QtMessageHandler previousHandler = nullptr;

QString platformAskedFor(const QStringList &arguments) {
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == u"-platform"_s || arguments[i] == u"--platform"_s)
            return arguments[i + 1];
    }
    return qEnvironmentVariable("QT_QPA_PLATFORM");
}

// Platforms that draw without a window system, such as offscreen or vnc, need no display.
bool needsWindowSystem(const QString &platforms) {
    if (platforms.isEmpty())
        return true;
    // A list is tried in order; one that needs no display is enough.
    for (const QString &platform : platforms.split(u';', Qt::SkipEmptyParts)) {
        const QString name = platform.section(u':', 0, 0).trimmed();
        if (!name.startsWith(u"xcb"_s) && !name.startsWith(u"wayland"_s))
            return false;
    }
    return true;
}

void exitWithoutDisplay(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    if (type != QtFatalMsg) {
        if (previousHandler)
            previousHandler(type, context, text);
        else
            printError(text);
        return;
    }
    const QString display = qEnvironmentVariable("DISPLAY");
    const QString reason = display.isEmpty()
                               ? u"no s'ha pogut obrir la finestra del programa."_s
                               : u"no s'ha pogut connectar amb la pantalla «"_s + display + u"»."_s;
    // Qt's own words first, for whoever looks into it; ours last, where the eye lands.
    printError(text + u'\n' + NoDisplay + reason);
    // Half-made, the application must not run its destructors.
    std::_Exit(1);
}

} // namespace

Result<void> displayReachable(const QStringList &arguments) {
    if (!needsWindowSystem(platformAskedFor(arguments)))
        return {};
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return {};
    // A Wayland compositor answers on its default socket without the variable.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo::exists(runtime + u"/wayland-0"_s))
        return {};
    return Failure{NoDisplay + u"les variables DISPLAY i WAYLAND_DISPLAY són buides. "_s
                               u"Engega el programa des d'una sessió d'escriptori."_s,
                   FailureKind::File,
                   {}};
}

QtMessageHandler exitOnDisplayFailure() {
    previousHandler = qInstallMessageHandler(exitWithoutDisplay);
    return previousHandler;
}

} // namespace fitxes
