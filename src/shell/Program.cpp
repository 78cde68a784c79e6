#include "shell/Program.h"

#include "output/RandomSource.h"
#include "shell/AppIcon.h"
#include "shell/Navigator.h"
#include "shell/QtDialogs.h"
#include "shell/ScreenCatalog.h"
#include "shell/ScreenContext.h"
#include "shell/ScreenNames.h"
#include "sheetdata/SheetData.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

int runProgram(int argc, char **argv, ProgramOptions options)
{
    QApplication app(argc, argv);
    // The run ends when no screen is loaded after a handler, not when a window closes.
    QApplication::setQuitOnLastWindowClosed(false);

    QTranslator qtTranslation;
    if (qtTranslation.load(u"qtbase_ca"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslation);
    QApplication::setWindowIcon(appIcon());

    SheetData data;
    Navigator navigator;
    QtDialogs dialogs;
    ClockSeededRandom random;
    ScreenContext context{data, navigator, dialogs, random};
    registerAllScreens(context);
    QObject::connect(&navigator, &Navigator::allUnloaded, &app, &QApplication::quit);

    navigator.show(screens::Titol);
    if (options.quitWhenTitleShown)
        QTimer::singleShot(0, &app, &QApplication::quit);
    return QApplication::exec();
}

} // namespace fitxes
