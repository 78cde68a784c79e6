#include "ProgramScreens.h"

#include "ScreenCatalog.h"

namespace fitxes {

ProgramScreens::ProgramScreens(Dialogs &dialogs, RandomSource &random)
    : context{data, navigator, dialogs, random, &editing} {
    registerAllScreens(context);
}

} // namespace fitxes
