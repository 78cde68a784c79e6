/*
 * Registers factories for the three test screens: size, question format and question entry. Each
 * lambda builds a new screen when called and holds the context by reference, so the context has to
 * outlive the registrations.
 */
#include "shell/Navigator.h"
#include "shell/ScreenCatalog.h"
#include "shell/ScreenContext.h"
#include "shell/ScreenNames.h"
#include "test/QuestionEntryScreen.h"
#include "test/QuestionFormatScreen.h"
#include "test/TestSizeScreen.h"

namespace fitxes {

void registerTestScreens(ScreenContext &context) {
    Navigator &navigator = context.navigator;
    navigator.registerScreen(screens::ElegirTipusTest,
                             [&context] { return new TestSizeScreen(context); });
    navigator.registerScreen(screens::EntrarTipusPreguntaTest,
                             [&context] { return new QuestionFormatScreen(context); });
    navigator.registerScreen(screens::EntrarDadesTest,
                             [&context] { return new QuestionEntryScreen(context); });
}

} // namespace fitxes
