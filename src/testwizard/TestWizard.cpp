/*
 * Registers the four steps of the test wizard, from the general data to the question entry. Each
 * factory returns a new screen as a unique_ptr, so whoever calls it owns the result. The context
 * is captured by reference and must outlive the factories.
 */
#include "TestWizard.h"

#include "GeneralDataScreen.h"
#include "Navigator.h"
#include "QuestionEntryScreen.h"
#include "QuestionFormatScreen.h"
#include "ScreenContext.h"
#include "TestSizeScreen.h"

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

GeneralDataScreen::Layout generalDataLayout() {
    // Starts from the shared layout and overrides only what differs for a test; any field not set
    // here keeps its shared value.
    GeneralDataScreen::Layout layout = GeneralDataScreen::threeSoundLayout();
    layout.name = screens::EntrarGeneralTest;
    layout.caption = u"DADES GENERALS TEST"_s;
    layout.bannerText = TestBanner;
    layout.bannerX = 1080;
    layout.bannerWidth = 9855;
    layout.defaultFileName = u"Test1.html"_s;
    layout.fileNameCentred = false;
    // Names the size screen as the step that follows the general data.
    layout.next = screens::ElegirTipusTest;
    return layout;
}

} // namespace

void registerTestWizard(ScreenContext &context) {
    Navigator &navigator = context.navigator;
    // The layout is built anew each time the factory runs.
    navigator.registerScreen(screens::EntrarGeneralTest, [&context] {
        return std::make_unique<GeneralDataScreen>(context, generalDataLayout());
    });
    navigator.registerScreen(screens::ElegirTipusTest,
                             [&context] { return std::make_unique<TestSizeScreen>(context); });
    navigator.registerScreen(screens::EntrarTipusPreguntaTest, [&context] {
        return std::make_unique<QuestionFormatScreen>(context);
    });
    navigator.registerScreen(screens::EntrarDadesTest,
                             [&context] { return std::make_unique<QuestionEntryScreen>(context); });
}

} // namespace fitxes
