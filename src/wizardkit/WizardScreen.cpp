/*
 * Gives the wizard screens their common look and keeps track of whether leaving one would lose the
 * user's work. loaded() takes a snapshot of the controls' values, and later comparisons with it
 * tell whether this screen was changed. Going on to another screen folds that answer into the
 * context's sheetChanged, which outlives the screen, so cancel() on a later, untouched screen
 * still asks. Cancelling and finishing both clear the flag before the menu is shown.
 */
#include "WizardScreen.h"

#include "Dialogs.h"
#include "MenuScreenName.h"
#include "Navigator.h"
#include "SheetData.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

constexpr int BannerTop = 480;
constexpr int BannerHeight = 615;
constexpr int ShadowOffset = 120;

// The banner's font, a little smaller where its text would not fit the designed width.
QFont bannerFontFor(const QString &text, int width) {
    QFont font = look::bannerFont();
    // Twips become pixels here, since the text is measured in pixels: a width of 6000 gives 400,
    // less 8 to spare, so 392.
    const int room = TwipRect{0, 0, width, BannerHeight}.toPixels().width() - 8;
    // The size is tested before each step, so the last one can end just under 12 points: 12.5
    // becomes 11.75. A text still too wide then keeps that size.
    while (font.pointSizeF() > 12 && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPointSizeF(font.pointSizeF() - 0.75);
    return font;
}

} // namespace

WizardScreen::WizardScreen(ScreenContext &context, const QString &name, const QString &caption)
    : Screen(context, name, caption) {
    setBackground(look::WizardBackground);
    setFont(look::screenFont());
}

void WizardScreen::addBanner(const QString &text, const QString &bannerName,
                             const QString &shadowName, int x, int width,
                             const QString &shadowText) {
    // Text and box share one colour, so the shadow's text does not show.
    QLabel *shadow = addBoxLabel(shadowName, shadowText,
                                 {x + ShadowOffset, BannerTop + ShadowOffset, width, BannerHeight},
                                 look::bannerFont(), look::Shadow, look::Shadow);
    QLabel *banner =
        addBoxLabel(bannerName, text, {x, BannerTop, width, BannerHeight},
                    bannerFontFor(text, width), look::BannerText, look::BannerBackground);
    // The wizard banners have no border; the black edge is the shadow's.
    shadow->lower();
    banner->raise();
}

QLabel *WizardScreen::addPrompt(const QString &name, const QString &text, TwipRect place) {
    return addLabel(name, text, place, look::promptFont());
}

QLabel *WizardScreen::addCaption(const QString &name, const QString &text, TwipRect place) {
    return addLabel(name, text, place, look::captionFont());
}

QPushButton *WizardScreen::addCancelButton(const QString &name, int x, int y) {
    QPushButton *button =
        addButton(name, u"Cancel·lar"_s, {x, y, 1215, 495}, look::bottomButtonFont());
    connect(button, &QPushButton::clicked, this, &WizardScreen::cancel);
    return button;
}

void WizardScreen::pickFileInto(QLineEdit *box, ContentKind kind) {
    // A cancelled pick empties the box, whatever it held.
    switch (kind) {
    case ContentKind::Imatge:
        box->setText(dialogs().pickFile(FileDialogPreset::ImageFileDialog).value_or(QString()));
        break;
    case ContentKind::So:
        box->setText(dialogs().pickFile(FileDialogPreset::SoundFileDialog).value_or(QString()));
        break;
    case ContentKind::Texte:
        break;
    }
}

KindOptions WizardScreen::addKindOptions(QGroupBox *frame, const std::array<QString, 3> &names,
                                         const std::array<TwipRect, 3> &places) {
    const KindOptions options{addOption(frame, names[0], u"Text"_s, places[0]),
                              addOption(frame, names[1], u"Imatge"_s, places[1]),
                              addOption(frame, names[2], u"So"_s, places[2])};
    options.text->setChecked(true);
    return options;
}

QPushButton *WizardScreen::addConfirmButton(int x, int y, int width, const QString &caption) {
    // The object name is the same whatever the caption, so a lookup by name finds this button on
    // each screen that adds it.
    return addButton(u"BotoContinuar"_s, caption, {x, y, width, 495}, look::bottomButtonFont());
}

void WizardScreen::loaded() {
    // An override must call this one too: without the snapshot changedSinceLoad() answers false.
    m_atLoad = EnteredValues::of(this);
}

bool WizardScreen::changedSinceLoad() const {
    return m_atLoad && EnteredValues::of(this) != *m_atLoad;
}

void WizardScreen::keepWhatWasEntered() {
    // The flag is only ever raised here; an unchanged screen must not wipe out what an earlier one
    // recorded.
    if (changedSinceLoad())
        context().sheetChanged = true;
}

void WizardScreen::cancel() {
    if ((context().sheetChanged || changedSinceLoad()) &&
        !dialogs().askYesNo(LeaveQuestion, u"CANCEL·LAR"_s))
        return;
    context().sheetChanged = false;
    moveTo(screens::MenuPrincipal);
}

void WizardScreen::confirmTo(const QString &next) {
    keepWhatWasEntered();
    moveTo(next);
}

void WizardScreen::moveToNextItem(const QString &next) {
    // Compares the live controls, so it comes before the unload.
    keepWhatWasEntered();
    Navigator &nav = navigator();
    // Unloading comes first so that next can be this same screen, built anew. The object outlives
    // the call through deleteLater(), and with next shown before the handler returns,
    // allUnloaded() is not emitted.
    unloadSelf();
    // Counted on before show(), so that the new screen loads with the new number.
    ++data().ElementActual;
    nav.show(next);
}

void WizardScreen::finishSheet() {
    context().sheetChanged = false;
    moveTo(screens::MenuPrincipal);
}

} // namespace fitxes
