#include "Program.h"

#include "AppIcon.h"
#include "AppIdentity.h"
#include "CommandLine.h"
#include "Console.h"
#include "DesktopWebBrowser.h"
#include "DisplayCheck.h"
#include "MainMenuScreen.h"
#include "Navigator.h"
#include "PreviewCommand.h"
#include "ProgramScreenNames.h"
#include "ProgramScreens.h"
#include "QtDialogs.h"
#include "QtTranslation.h"
#include "RandomSource.h"
#include "ShareCommand.h"

#include <QApplication>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

QStringList argumentsOf(int argc, char **argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

} // namespace

int runProgram(int argc, char **argv) {
    // Read before the application exists, so --help and --version need no display.
    const QStringList arguments = argumentsOf(argc, argv);
    const CommandLine commandLine = parseCommandLine(arguments);
    switch (commandLine.action) {
    case CommandLine::Action::Help:
    case CommandLine::Action::Version:
        printOut(commandLine.text);
        return 0;
    case CommandLine::Action::Refused:
        printError(commandLine.text);
        return 2;
    case CommandLine::Action::ExportPage:
    case CommandLine::Action::ExportScorm: {
        // No display: the exports run before any window system is asked for.
        const QCoreApplication core(argc, argv);
        return runShareExport(commandLine, QCoreApplication::applicationDirPath());
    }
    case CommandLine::Action::Preview: {
        // The browser needs the display; this program does not.
        const QCoreApplication core(argc, argv);
        DesktopWebBrowser browser;
        return runPreview(*commandLine.sheet, QCoreApplication::applicationDirPath(), browser);
    }
    case CommandLine::Action::Run:
        break;
    }

    // Qt aborts without a display; the user is told in Catalan instead.
    if (const Result<void> display = displayReachable(arguments); !display) {
        printError(display.error().reason);
        return 1;
    }
    const QtMessageHandler previousHandler = exitOnDisplayFailure();
    QApplication app(argc, argv);
    qInstallMessageHandler(previousHandler);
    QCoreApplication::setApplicationName(AppName);
    QCoreApplication::setOrganizationName(AppOrganisation);
    QCoreApplication::setApplicationVersion(AppVersion);
    QGuiApplication::setDesktopFileName(AppId);
    // The run ends when no screen is loaded after a handler, not when a window closes.
    QApplication::setQuitOnLastWindowClosed(false);

    if (!installCatalanQtTranslation(app))
        qWarning("Qt's Catalan translation is missing: standard buttons will read in English");
    QApplication::setWindowIcon(appIcon());

    QtDialogs dialogs;
    ClockSeededRandom random;
    DesktopWebBrowser browser;
    ProgramScreens program(dialogs, random, browser);
    QObject::connect(&program.navigator, &Navigator::allUnloaded, &app, &QApplication::quit);

    if (commandLine.sheet) {
        // Straight to the menu, which the sheet's wizard replaces unless it cannot be read.
        program.navigator.show(screens::MenuPrincipal);
        if (auto *menu =
                qobject_cast<MainMenuScreen *>(program.navigator.screen(screens::MenuPrincipal)))
            menu->openSheet(*commandLine.sheet);
    } else {
        program.navigator.show(screens::Titol);
    }
    return QApplication::exec();
}

} // namespace fitxes
