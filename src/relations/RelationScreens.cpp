/*
 * Registers the kind and element screens with the navigator, as lambdas that create a new screen
 * per call. They capture the context by reference, so it must outlive them.
 */
#include "relations/RelationElementScreen.h"
#include "relations/RelationKindScreen.h"
#include "shell/Navigator.h"
#include "shell/ScreenCatalog.h"
#include "shell/ScreenNames.h"

namespace fitxes {

void registerRelationScreens(ScreenContext &context) {
    Navigator &navigator = context.navigator;
    navigator.registerScreen(screens::ElegirTipusRelacions,
                             [&context] { return new RelationKindScreen(context); });
    navigator.registerScreen(screens::EntrarDadesRelacions,
                             [&context] { return new RelationElementScreen(context); });
}

} // namespace fitxes
