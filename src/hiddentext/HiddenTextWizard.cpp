/*
 * Registers the hidden-text wizard's two screens with the navigator, each as a factory that builds
 * a new screen when called. The general data screen comes first and leads on to the text entry
 * screen.
 */
#include "HiddenTextWizard.h"

#include "GeneralDataScreen.h"
#include "Navigator.h"
#include "ScreenContext.h"
#include "SheetData.h"
#include "TextEntryScreen.h"

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

// Each sound box is tied to its record field by a pointer to member, so a box's label and its
// field must be changed together.
GeneralDataScreen::Layout generalDataLayout() {
    GeneralDataScreen::Layout layout;
    layout.name = screens::EntrarGeneralText;
    layout.caption = u"DADES GENERALS TEXT"_s;
    layout.bannerText = HiddenTextBanner;
    layout.bannerX = 1080;
    layout.bannerWidth = 9855;
    layout.defaultFileName = u"Texte1.html"_s;
    layout.fileNameCentred = false;
    layout.cancelName = u"Command2"_s;
    // The upper box is the sound of a correction with errors, the lower one without.
    layout.sounds = {
        {u"Label4"_s,
         u"So quan corregeixes la fitxa i és incorrecta:"_s,
         {840, 3360, 6375, 495},
         u"Text6"_s,
         {7320, 3360, 3855, 360},
         u"Command1"_s,
         3360,
         &SheetData::SoIncorrecte},
        {u"Label6"_s,
         u"So quan corregeixes la fitxa i és correcta:"_s,
         {840, 4560, 6255, 495},
         u"Text5"_s,
         {7320, 4560, 3855, 360},
         u"boto3"_s,
         4560,
         &SheetData::SoFi},
    };
    // Zero-based places in sounds: SoFi, entry 1, comes before SoIncorrecte, entry 0.
    layout.storeOrder = {1, 0};
    layout.next = screens::EntrarText;
    return layout;
}

} // namespace

void registerHiddenTextWizard(ScreenContext &context) {
    Navigator &navigator = context.navigator;
    // The factories keep a reference to context, so it must outlive their use by the navigator.
    navigator.registerScreen(screens::EntrarGeneralText, [&context] {
        return std::make_unique<GeneralDataScreen>(context, generalDataLayout());
    });
    navigator.registerScreen(screens::EntrarText,
                             [&context] { return std::make_unique<TextEntryScreen>(context); });
}

} // namespace fitxes
