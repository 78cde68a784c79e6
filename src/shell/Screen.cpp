/*
 * Base of the program's screens: it offers helpers that create named controls at positions given
 * in twips, and it routes leaving a screen through the navigator. The controls are children of the
 * screen or of one of its frames, so Qt deletes them along with it. Closing the window, moving on
 * and unloading all end in the navigator's unload, called with the screen's object name, so that
 * name has to match the one the navigator knows.
 */
#include "shell/Screen.h"

#include "shell/EnterMovesFocus.h"
#include "shell/Navigator.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace fitxes {

Screen::Screen(ScreenContext &context, const QString &name, const QString &caption)
    : m_context(context)
{
    setObjectName(name);
    setWindowTitle(caption);
    // Closing must not delete the screen behind the navigator's back.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void Screen::setBackground(const QColor &colour)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colour);
    setPalette(palette);
    setAutoFillBackground(true);
}

QLabel *Screen::addLabel(const QString &name, const QString &text, TwipRect place,
                         const QFont &font)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(name);
    label->setGeometry(place.toPixels());
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Without this, Qt guesses the format, and a text such as "<b>" could be taken for markup and
    // vanish.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel *Screen::addBoxLabel(const QString &name, const QString &text, TwipRect place,
                            const QFont &font, const QColor &textColour, const QColor &background)
{
    QLabel *label = addLabel(name, text, place, font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, textColour);
    palette.setColor(QPalette::Window, background);
    label->setPalette(palette);
    // A label does not paint its own background by default; the colour set above would stay
    // unseen.
    label->setAutoFillBackground(true);
    label->setFrameShape(QFrame::Box);
    label->setLineWidth(1);
    // Replaces the left alignment that addLabel has just set.
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

QLineEdit *Screen::addTextBox(const QString &name, TwipRect place, const QFont &font)
{
    auto *box = new QLineEdit(this);
    box->setObjectName(name);
    box->setGeometry(place.toPixels());
    box->setFont(font);
    return box;
}

QPushButton *Screen::addButton(const QString &name, const QString &caption, TwipRect place,
                               const QFont &font)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setGeometry(place.toPixels());
    button->setFont(font);
    // In a dialog, push buttons are auto-default unless told otherwise, and Enter typed in a text
    // box could press one.
    button->setAutoDefault(false);
    return button;
}

QComboBox *Screen::addDropDown(const QString &name, TwipRect place)
{
    auto *list = new QComboBox(this);
    list->setObjectName(name);
    list->setGeometry(place.toPixels());
    list->setEditable(false);
    return list;
}

QGroupBox *Screen::addFrame(const QString &name, const QString &caption, TwipRect place)
{
    auto *frame = new QGroupBox(caption, this);
    frame->setObjectName(name);
    frame->setGeometry(place.toPixels());
    return frame;
}

QRadioButton *Screen::addOption(QGroupBox *frame, const QString &name, const QString &caption,
                                TwipRect placeInFrame)
{
    // The frame is the parent, so the place is measured from the frame's corner, and options in
    // the same frame exclude one another.
    auto *option = new QRadioButton(caption, frame);
    option->setObjectName(name);
    option->setGeometry(placeInFrame.toPixels());
    return option;
}

void Screen::chainEnter(QLineEdit *box, QWidget *target)
{
    new EnterMovesFocus(box, target);
}

void Screen::setTabOrder(std::initializer_list<QWidget *> order)
{
    QWidget *previous = nullptr;
    // Links neighbours in pairs: for a, b, c it sets a to b and then b to c. The pairs must go in
    // this order for the chain to hold.
    for (QWidget *widget : order) {
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

void Screen::moveTo(const QString &next)
{
    // The next screen is shown before this one is unloaded. The other way round there could be a
    // moment with no screen loaded, which is the program's signal to quit.
    const QString self = objectName();
    navigator().show(next);
    navigator().unload(self);
}

void Screen::unloadSelf()
{
    navigator().unload(objectName());
}

void Screen::closeEvent(QCloseEvent *event)
{
    // Qt would otherwise hide the window by itself; the event is refused and the navigator takes
    // the screen away.
    event->ignore();
    unloadSelf();
}

} // namespace fitxes
