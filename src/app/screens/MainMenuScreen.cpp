/*
 * Builds the main menu, whose numbered buttons lead to making one of three kinds of sheet,
 * leaving, opening a sheet to change or sharing one. A digit key ends in the same click as the
 * mouse, so both follow the connections made in the constructor. When the context names a saved
 * sheet, a line about it and three sharing buttons go in above the choices. Opening and sharing
 * start from the same file dialog, and the screen changes only when the picked sheet gets through
 * the step that follows.
 */
#include "MainMenuScreen.h"

#include "Dialogs.h"
#include "EditSession.h"
#include "ProgramScreenNames.h"
#include "SheetKind.h"
#include "SheetOpening.h"
#include "SheetSharing.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

MainMenuScreen::MainMenuScreen(ScreenContext &context, SheetSharing &sharing)
    : Screen(context, screens::MenuPrincipal, u"MENÚ PRINCIPAL"_s)
    , m_sharing(sharing) {
    setBackground(look::WizardBackground);
    setFont(look::screenFont());

    const QFont bannerFont = designFont(u"Arial"_s, 30, true);
    // The shadow is an empty box of the banner's size, set 120 units further right and down (1680
    // against 1560, 960 against 840).
    QLabel *shadow = addBoxLabel(u"Label1"_s, QString(), {1680, 960, 8775, 855}, bannerFont,
                                 look::Shadow, look::Shadow);
    QLabel *banner =
        addBoxLabel(u"Label5"_s, u"Quina fitxa vols generar?"_s, {1560, 840, 8775, 855}, bannerFont,
                    look::BannerText, look::BannerBackground);
    addBorder(shadow);
    addBorder(banner);
    // Keeps the shadow behind the banner where the two overlap.
    shadow->lower();

    const QFont buttonFont = designFont(u"Arial"_s, 12, true);
    const QFont choiceFont = designFont(u"Arial"_s, 24, true);
    // Each row lies 1320 units below the one before, from 2880 to 9480, and each label starts 120
    // above its button. A new row should keep both steps.
    auto *relations = addButton(u"Command1"_s, u"1"_s, {2520, 2880, 735, 495}, buttonFont);
    addLabel(u"Label2"_s, sheetKindName(SheetKind::Relations), {4200, 2760, 5415, 495}, choiceFont);
    auto *test = addButton(u"Command2"_s, u"2"_s, {2520, 4200, 735, 495}, buttonFont);
    addLabel(u"Label3"_s, sheetKindName(SheetKind::Test), {4200, 4080, 2775, 495}, choiceFont);
    // "3" is Command4 and "4" is Command3.
    auto *hiddenText = addButton(u"Command4"_s, u"3"_s, {2520, 5520, 735, 495}, buttonFont);
    addLabel(u"Label6"_s, sheetKindName(SheetKind::HiddenText), {4200, 5400, 5415, 495},
             choiceFont);
    auto *quit = addButton(u"Command3"_s, u"4"_s, {2520, 6840, 735, 495}, buttonFont);
    addLabel(u"Label4"_s, u"Sortir del Programa"_s, {4200, 6720, 5295, 615}, choiceFont);
    // One row further down at the same spacing, so the four above keep their places; Ctrl+O
    // as everywhere else.
    auto *open = addButton(u"Command5"_s, u"5"_s, {2520, 8160, 735, 495}, buttonFont);
    addLabel(u"Label7"_s, u"Obrir una fitxa"_s, {4200, 8040, 5415, 495}, choiceFont);
    // And one more row, the same again.
    auto *share = addButton(u"Command6"_s, u"6"_s, {2520, 9480, 735, 495}, buttonFont);
    addLabel(u"Label8"_s, u"Compartir una fitxa"_s, {4200, 9360, 5415, 495}, choiceFont);
    // Tab goes down the screen as the choices are read.
    setTabOrder({relations, test, hiddenText, quit, open, share});
    // keyPressEvent picks from this list by position, the digit less one, so the order must match
    // the numbers on the buttons: quit, at index 3, answers to 4.
    m_choices = {relations, test, hiddenText, quit, open, share};
    // A screen reader speaks each choice by its text, not by its number.
    nameByLabel(relations, u"Label2"_s);
    nameByLabel(test, u"Label3"_s);
    nameByLabel(hiddenText, u"Label6"_s);
    nameByLabel(quit, u"Label4"_s);
    nameByLabel(open, u"Label7"_s);
    nameByLabel(share, u"Label8"_s);
    auto *openKey = new QShortcut(QKeySequence::Open, this);
    connect(openKey, &QShortcut::activated, this, &MainMenuScreen::pickSheet);
    connect(open, &QPushButton::clicked, this, &MainMenuScreen::pickSheet);

    connect(relations, &QPushButton::clicked, this,
            [this] { moveTo(screens::EntrarGeneralRelacions); });
    connect(test, &QPushButton::clicked, this, [this] { moveTo(screens::EntrarGeneralTest); });
    connect(hiddenText, &QPushButton::clicked, this,
            [this] { moveTo(screens::EntrarGeneralText); });
    connect(quit, &QPushButton::clicked, this, [this] { unloadSelf(); });
    connect(share, &QPushButton::clicked, this, &MainMenuScreen::pickSheetToShare);

    if (context.savedSheet)
        addSavedSheetLine(*context.savedSheet, share);
}

// Adds the line about the last saved sheet and the buttons that try it or export it. It runs at
// the end of the constructor, because its buttons are placed in the Tab order after one that must
// already exist.
void MainMenuScreen::addSavedSheetLine(const QString &path, QWidget *after) {
    // Between the banner and the first choice, where it is in sight on any screen.
    QLabel *line = addLabel(u"LabelDesada"_s, QString(), {1560, 1860, 8775, 315},
                            designFont(u"Arial"_s, 10, true));
    const QString lead = u"Última fitxa desada: "_s;
    // Only the path is shortened, and in its middle, so the lead, the first folders and the file
    // name's ending stay readable. If the line is 500 pixels wide and the lead takes 150, the path
    // gets 350; the tip holds it whole.
    const int room = line->width() - line->fontMetrics().horizontalAdvance(lead);
    line->setText(lead + line->fontMetrics().elidedText(path, Qt::ElideMiddle, room));
    line->setToolTip(path);

    const QFont font = designFont(u"Arial"_s, 9, true);
    auto *preview =
        addButton(u"BotoProvarDesada"_s, PreviewCaption.toString(), {1560, 2220, 2835, 420}, font);
    auto *page =
        addButton(u"BotoPaginaDesada"_s, SavePageCaption.toString(), {4530, 2220, 2835, 420}, font);
    auto *package = addButton(u"BotoScormDesada"_s, SavePackageCaption.toString(),
                              {7500, 2220, 2835, 420}, font);
    // Their captions say what, their tips what for; the description says which sheet.
    preview->setToolTip(PreviewPurpose.toString());
    page->setToolTip(SavePagePurpose.toString());
    package->setToolTip(SavePackagePurpose.toString());
    for (QPushButton *button : {preview, page, package})
        button->setAccessibleDescription(u"Última fitxa desada: "_s + path);
    // These buttons come after the last choice in the Tab order although they stand higher on the
    // screen, so the first Tab stops remain the numbered choices.
    QWidget::setTabOrder(after, preview);
    QWidget::setTabOrder(preview, page);
    QWidget::setTabOrder(page, package);
    // Each lambda holds its own copy of the path, so the buttons keep to this sheet even if the
    // context's saved sheet changes later.
    connect(preview, &QPushButton::clicked, this, [this, path] { m_sharing.preview(path); });
    connect(page, &QPushButton::clicked, this, [this, path] { m_sharing.savePage(path); });
    connect(package, &QPushButton::clicked, this, [this, path] { m_sharing.savePackage(path); });
}

void MainMenuScreen::keyPressEvent(QKeyEvent *event) {
    // The digit a choice shows presses it, from the number row or the keypad; a key held down
    // presses once.
    const int key = event->key();
    // Shift is let through because some keyboard layouts need it to type a digit. With Ctrl, Alt
    // or Meta the key is no choice and goes on to the base class.
    const bool plain = (event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) == 0;
    // With six choices the keys 1 to 6 pass: 5 gives index 4, the open button, while 7 goes on to
    // the base class.
    if (plain && key >= Qt::Key_1 && key < Qt::Key_1 + m_choices.size()) {
        // Repeats of a held digit are swallowed here and not handed on.
        if (!event->isAutoRepeat())
            m_choices[key - Qt::Key_1]->click();
        return;
    }
    Screen::keyPressEvent(event);
}

void MainMenuScreen::load() {
    // The context may hold no edit session, and then there is nothing to end.
    if (context().editing)
        context().editing->end();
}

void MainMenuScreen::openSheet(const QString &path) {
    // The result names the screen to go to; when there is none, the menu stays in front.
    if (const std::optional<QString> next = openSheetForEditing(context(), path))
        moveTo(*next);
}

void MainMenuScreen::pickSheetToShare() {
    const std::optional<QString> path = dialogs().pickFile(FileDialogPreset::SheetFileDialog);
    // The order of the tests matters: a cancelled dialog gives no path to read, and choose runs
    // only on a path that is not empty. If choose returns false the menu stays.
    if (path && !path->isEmpty() && m_sharing.choose(*path))
        moveTo(screens::CompartirFitxa);
}

// Serves both the fifth button and the Open shortcut, so the two behave alike. A cancelled dialog
// leaves the menu as it was.
void MainMenuScreen::pickSheet() {
    const std::optional<QString> path = dialogs().pickFile(FileDialogPreset::SheetFileDialog);
    if (path && !path->isEmpty())
        openSheet(*path);
}

} // namespace fitxes
