/*
 * Registers the three screens of the relation wizard with the navigator, as factories that build a
 * new screen per call. The factories capture the context by reference, so it must outlive them.
 * The first screen is a general one, shaped for relations by the layout built here, which also
 * names the kind screen as the next step.
 */
#include "RelationWizard.h"

#include "GeneralDataScreen.h"
#include "Navigator.h"
#include "RelationElementScreen.h"
#include "RelationKindScreen.h"
#include "ScreenContext.h"

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

GeneralDataScreen::Layout generalDataLayout() {
    // Fields not set below keep the values of the three-sound layout.
    GeneralDataScreen::Layout layout = GeneralDataScreen::threeSoundLayout();
    layout.name = screens::EntrarGeneralRelacions;
    layout.caption = u"Elegir tipus de Relació"_s;
    layout.bannerText = RelationBanner;
    layout.bannerX = 480;
    layout.bannerWidth = 11055;
    layout.defaultFileName = u"Relacio1.html"_s;
    layout.fileNameCentred = true;
    layout.next = screens::ElegirTipusRelacions;
    return layout;
}

} // namespace

void registerRelationWizard(ScreenContext &context) {
    Navigator &navigator = context.navigator;
    navigator.registerScreen(screens::EntrarGeneralRelacions, [&context] {
        return std::make_unique<GeneralDataScreen>(context, generalDataLayout());
    });
    navigator.registerScreen(screens::ElegirTipusRelacions,
                             [&context] { return std::make_unique<RelationKindScreen>(context); });
    navigator.registerScreen(screens::EntrarDadesRelacions, [&context] {
        return std::make_unique<RelationElementScreen>(context);
    });
}

} // namespace fitxes
