/*
 * Gives the navigator a factory for each screen, so that it can build them by name. The title,
 * menu and sharing screens are registered here, and each wizard registers its own.
 */
#include "ScreenCatalog.h"

#include "HiddenTextWizard.h"
#include "MainMenuScreen.h"
#include "Navigator.h"
#include "ProgramScreenNames.h"
#include "RelationWizard.h"
#include "ScreenContext.h"
#include "ShareScreen.h"
#include "TestWizard.h"
#include "TitleScreen.h"

namespace fitxes {

void registerAllScreens(ScreenContext &context, SheetSharing &sharing) {
    Navigator &navigator = context.navigator;
    // The factories hold references, so context and sharing must outlive every call to them.
    navigator.registerScreen(screens::Titol, [&context] { return new TitleScreen(context); });
    navigator.registerScreen(screens::MenuPrincipal,
                             [&context, &sharing] { return new MainMenuScreen(context, sharing); });
    navigator.registerScreen(screens::CompartirFitxa,
                             [&context, &sharing] { return new ShareScreen(context, sharing); });
    registerRelationWizard(context);
    registerTestWizard(context);
    registerHiddenTextWizard(context);
}

} // namespace fitxes
