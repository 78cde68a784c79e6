/*
 * Starts the application, builds the objects the screens share and runs the event loop until the
 * last screen is unloaded. The shared objects live in this function, so they last as long as the
 * loop.
 */
#include "shell/Program.h"

#include "output/RandomSource.h"
#include "sheetdata/SheetData.h"
#include "shell/AppIcon.h"
#include "shell/Navigator.h"
#include "shell/QtDialogs.h"
#include "shell/QtTranslation.h"
#include "shell/ScreenCatalog.h"
#include "shell/ScreenContext.h"
#include "shell/ScreenNames.h"

#include <QApplication>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

int runProgram(int argc, char **argv, ProgramOptions options) {
    QApplication app(argc, argv);
    // The run ends when no screen is loaded after a handler, not when a window closes.
    QApplication::setQuitOnLastWindowClosed(false);

    if (!installCatalanQtTranslation(app))
        qWarning("Qt's Catalan translation is missing: standard buttons will read in English");
    QApplication::setWindowIcon(appIcon());

    SheetData data;
    Navigator navigator;
    QtDialogs dialogs;
    ClockSeededRandom random;
    ScreenContext context{data, navigator, dialogs, random};
    registerAllScreens(context);
    // Connected before the first screen is shown, so no unloading can be missed.
    QObject::connect(&navigator, &Navigator::allUnloaded, &app, &QApplication::quit);

    navigator.show(screens::Titol);
    // Quitting before the loop runs would have no effect; the zero timer delays it until exec() is
    // handling events.
    if (options.quitWhenTitleShown)
        QTimer::singleShot(0, &app, &QApplication::quit);
    return QApplication::exec();
}

} // namespace fitxes
