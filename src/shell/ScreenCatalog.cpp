/*
 * Passes one context to the four registration functions in turn, one group of screens each.
 */
#include "shell/ScreenCatalog.h"

namespace fitxes {

void registerAllScreens(ScreenContext &context) {
    registerShellScreens(context);
    registerRelationScreens(context);
    registerTestScreens(context);
    registerHiddenTextScreens(context);
}

} // namespace fitxes
