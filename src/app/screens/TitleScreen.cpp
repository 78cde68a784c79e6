/*
 * Shows the title screen and leads on to the menu. A click on the small picture, a left click
 * elsewhere on the screen and a key press all end in enter(), which does the move. Keys and mouse
 * buttons that do not lead on are passed to the base Screen.
 */
#include "TitleScreen.h"

#include "AppIcon.h"
#include "AppIdentity.h"
#include "ClickablePicture.h"
#include "ProgramScreenNames.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

// Changes the text colour in a copy of the label's palette, so its other colours stay, and centres
// the text.
void paintText(QLabel *label, const QColor &colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setAlignment(Qt::AlignCenter);
}

void placePicture(QLabel *picture, const QString &name, TwipRect place, const QPixmap &pixmap) {
    picture->setObjectName(name);
    picture->setGeometry(place.toPixels());
    picture->setPixmap(pixmap);
    picture->setAlignment(Qt::AlignCenter);
    // A label paints no background of its own by default; with this it fills its place with the
    // Window colour, set below to the palette's Base, so the title background does not show
    // through or around the pixmap.
    picture->setAutoFillBackground(true);
    QPalette palette = picture->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Base));
    picture->setPalette(palette);
}

// The screen asks for any key: any but Tab, a modifier alone, a shortcut or one held down.
bool leadsOn(const QKeyEvent &event) {
    // Modifiers arrive as key presses of their own, so without these cases the Shift of Shift+Tab
    // would already leave the screen.
    switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_unknown:
        return false;
    default:
        break;
    }
    // Shift is left out on purpose: Shift+A still leads on, while Ctrl+C or Alt+F4 does not.
    const Qt::KeyboardModifiers shortcut = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    return !event.isAutoRepeat() && !(event.modifiers() & shortcut);
}

} // namespace

TitleScreen::TitleScreen(ScreenContext &context)
    : Screen(context, screens::Titol, AppTitle) {
    setBackground(look::TitleBackground);

    paintText(addLabel(u"Label2"_s, u"Programa"_s, {4920, 720, 2175, 735},
                       designFont(u"Arial"_s, 21.75, true)),
              QColor(0x00, 0xFF, 0xFF));
    QLabel *title = addLabel(u"Label1"_s, AppTitle, {1800, 1920, 8655, 1815},
                             designFont(u"Times New Roman"_s, 39.75, true));
    paintText(title, QColor(0xFF, 0xFF, 0x00));
    title->setWordWrap(true);
    paintText(addLabel(u"Label3"_s, u"per a l'escola"_s, {4680, 4320, 2775, 735},
                       designFont(u"Arial"_s, 18, true, true)),
              Qt::white);

    placePicture(new QLabel(this), u"Picture1"_s, {5280, 5280, 1455, 1935}, titlePicture());

    paintText(addLabel(u"Label4"_s, u"Exercicis per a la classe"_s, {4200, 7440, 3735, 495},
                       designFont(u"MS Serif"_s, 12, true, true)),
              Qt::white);

    // Nothing on the screen looks like a button, so it says how to go on.
    paintText(addLabel(u"LabelComencar"_s, u"Prem una tecla o fes clic per començar"_s,
                       {1800, 8160, 8655, 420}, designFont(u"Arial"_s, 12, true)),
              QColor(0x00, 0xFF, 0xFF));

    auto *enter = new ClickablePicture(this);
    placePicture(enter, u"Picture2"_s, {11160, 7560, 495, 495}, iconPixmap(32));
    enter->setToolTip(u"Entrar"_s);
    // The picture has no text, so assistive tools need a name for it.
    enter->setAccessibleName(enter->toolTip());
    connect(enter, &ClickablePicture::clicked, this, &TitleScreen::enter);
}

void TitleScreen::enter() {
    // A double click, or a key held down, must not show the menu twice.
    if (isVisible())
        moveTo(screens::MenuPrincipal);
}

// Qt sends the release to the widget that was pressed, even when the pointer has left it, so the
// position is checked: dragging off the screen before letting go cancels the click.
void TitleScreen::mouseReleaseEvent(QMouseEvent *event) {
    // The labels and the big picture pass their clicks on to the screen.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        enter();
        return;
    }
    Screen::mouseReleaseEvent(event);
}

void TitleScreen::keyPressEvent(QKeyEvent *event) {
    // Either test is enough, so a key that isPressKey() accepts leads on even where leadsOn()
    // would refuse it.
    if (isPressKey(*event) || leadsOn(*event)) {
        enter();
        return;
    }
    Screen::keyPressEvent(event);
}

} // namespace fitxes
