#include "Program.h"

#include "AppIcon.h"
#include "MainMenuScreen.h"
#include "Navigator.h"
#include "ProgramScreenNames.h"
#include "ProgramScreens.h"
#include "QtDialogs.h"
#include "QtTranslation.h"
#include "RandomSource.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

std::optional<QString> sheetArgument(const QStringList &arguments) {
    for (const QString &argument : arguments.mid(1)) {
        if (!argument.startsWith(u'-'))
            return QFileInfo(argument).absoluteFilePath();
    }
    return std::nullopt;
}

int runProgram(int argc, char **argv, ProgramOptions options) {
    QApplication app(argc, argv);
    // The run ends when no screen is loaded after a handler, not when a window closes.
    QApplication::setQuitOnLastWindowClosed(false);

    if (!installCatalanQtTranslation(app))
        qWarning("Qt's Catalan translation is missing: standard buttons will read in English");
    QApplication::setWindowIcon(appIcon());

    QtDialogs dialogs;
    ClockSeededRandom random;
    ProgramScreens program(dialogs, random);
    QObject::connect(&program.navigator, &Navigator::allUnloaded, &app, &QApplication::quit);

    if (const std::optional<QString> sheet = sheetArgument(QApplication::arguments())) {
        // Straight to the menu, which the sheet's wizard replaces unless it cannot be read.
        program.navigator.show(screens::MenuPrincipal);
        if (auto *menu =
                qobject_cast<MainMenuScreen *>(program.navigator.screen(screens::MenuPrincipal)))
            menu->openSheet(*sheet);
    } else {
        program.navigator.show(screens::Titol);
    }
    if (options.quitWhenTitleShown)
        QTimer::singleShot(0, &app, &QApplication::quit);
    return QApplication::exec();
}

} // namespace fitxes
