/*
 * Registers factories for the title, the main menu and the three general data screens; each lambda
 * builds a new screen when it is called. The context is captured by reference, so it must outlive
 * the use of these factories.
 */
#include "shell/GeneralDataScreen.h"
#include "shell/MainMenuScreen.h"
#include "shell/Navigator.h"
#include "shell/ScreenCatalog.h"
#include "shell/ScreenNames.h"
#include "shell/TitleScreen.h"

namespace fitxes {

void registerShellScreens(ScreenContext &context) {
    Navigator &navigator = context.navigator;
    navigator.registerScreen(screens::Titol, [&context] { return new TitleScreen(context); });
    navigator.registerScreen(screens::MenuPrincipal,
                             [&context] { return new MainMenuScreen(context); });
    // One class serves the three general data screens, and only the layout passed to it differs.
    navigator.registerScreen(screens::EntrarGeneralRelacions, [&context] {
        return new GeneralDataScreen(context, GeneralDataScreen::relationsLayout());
    });
    navigator.registerScreen(screens::EntrarGeneralTest, [&context] {
        return new GeneralDataScreen(context, GeneralDataScreen::testLayout());
    });
    navigator.registerScreen(screens::EntrarGeneralText, [&context] {
        return new GeneralDataScreen(context, GeneralDataScreen::hiddenTextLayout());
    });
}

} // namespace fitxes
