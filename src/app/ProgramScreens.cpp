/*
 * Builds the context from members declared before it, then registers the screens once context and
 * sharing both exist.
 */
#include "ProgramScreens.h"

#include "ScreenCatalog.h"

#include <QCoreApplication>

namespace fitxes {

ProgramScreens::ProgramScreens(Dialogs &dialogs, RandomSource &random, WebBrowser &browser)
    : context{data, navigator, dialogs, random, &editing, {}}
    , sharing(dialogs, browser, QCoreApplication::applicationDirPath()) {
    registerAllScreens(context, sharing);
}

} // namespace fitxes
