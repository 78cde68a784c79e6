/*
 * Gives the context's navigator a way to make each screen: three factories are registered here and
 * each wizard registers its own.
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

#include <memory>

namespace fitxes {

void registerAllScreens(ScreenContext &context, SheetSharing &sharing) {
    Navigator &navigator = context.navigator;
    // The factories run later than this call and hold references, so the context, and the sharing
    // object captured below, must outlive their use.
    navigator.registerScreen(screens::Titol,
                             [&context] { return std::make_unique<TitleScreen>(context); });
    navigator.registerScreen(screens::MenuPrincipal, [&context, &sharing] {
        return std::make_unique<MainMenuScreen>(context, sharing);
    });
    navigator.registerScreen(screens::CompartirFitxa, [&context, &sharing] {
        return std::make_unique<ShareScreen>(context, sharing);
    });
    registerRelationWizard(context);
    registerTestWizard(context);
    registerHiddenTextWizard(context);
}

} // namespace fitxes
