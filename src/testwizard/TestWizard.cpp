#include "TestWizard.h"

#include "GeneralDataScreen.h"
#include "Navigator.h"
#include "QuestionEntryScreen.h"
#include "QuestionFormatScreen.h"
#include "ScreenContext.h"
#include "TestSizeScreen.h"

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

GeneralDataScreen::Layout generalDataLayout() {
    GeneralDataScreen::Layout layout = GeneralDataScreen::threeSoundLayout();
    layout.name = screens::EntrarGeneralTest;
    layout.caption = u"DADES GENERALS TEST"_s;
    layout.bannerText = TestBanner;
    layout.bannerX = 1080;
    layout.bannerWidth = 9855;
    layout.defaultFileName = u"Test1.html"_s;
    layout.fileNameCentred = false;
    layout.next = screens::ElegirTipusTest;
    return layout;
}

} // namespace

void registerTestWizard(ScreenContext &context) {
    Navigator &navigator = context.navigator;
    navigator.registerScreen(screens::EntrarGeneralTest, [&context] {
        return new GeneralDataScreen(context, generalDataLayout());
    });
    navigator.registerScreen(screens::ElegirTipusTest,
                             [&context] { return new TestSizeScreen(context); });
    navigator.registerScreen(screens::EntrarTipusPreguntaTest,
                             [&context] { return new QuestionFormatScreen(context); });
    navigator.registerScreen(screens::EntrarDadesTest,
                             [&context] { return new QuestionEntryScreen(context); });
}

} // namespace fitxes
