/*
 * Registers a factory for the text entry screen; it holds context by reference, so context must
 * outlive it.
 */
#include "hiddentext/TextEntryScreen.h"
#include "shell/Navigator.h"
#include "shell/ScreenCatalog.h"
#include "shell/ScreenNames.h"

namespace fitxes {

void registerHiddenTextScreens(ScreenContext &context) {
    context.navigator.registerScreen(screens::EntrarText,
                                     [&context] { return new TextEntryScreen(context); });
}

} // namespace fitxes
