#include "RelationWizard.h"

#include "GeneralDataScreen.h"
#include "Navigator.h"
#include "RelationElementScreen.h"
#include "RelationKindScreen.h"
#include "ScreenContext.h"

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

GeneralDataScreen::Layout generalDataLayout() {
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
        return new GeneralDataScreen(context, generalDataLayout());
    });
    navigator.registerScreen(screens::ElegirTipusRelacions,
                             [&context] { return new RelationKindScreen(context); });
    navigator.registerScreen(screens::EntrarDadesRelacions,
                             [&context] { return new RelationElementScreen(context); });
}

} // namespace fitxes
