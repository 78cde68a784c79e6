#include "Screen.h"

#include "EnterMovesFocus.h"
#include "FocusRing.h"
#include "Navigator.h"
#include "ReadingOrder.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

Screen::Screen(ScreenContext &context, const QString &name, const QString &caption)
    : m_context(context) {
    setObjectName(name);
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_focusRing = new FocusRing(this);
}

void Screen::finishLoading() {
    if (!m_design.isTaken())
        m_design.take(this);
    if (!m_ownTabOrder)
        chainTabStops(tabStopsInReadingOrder(this));
    loaded();
}

void Screen::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    layOut();
}

void Screen::layOut() {
    if (!m_design.isTaken())
        m_design.take(this);
    m_scale = m_design.layOut(this);
    m_focusRing->refresh();
    laidOut();
}

void Screen::setBackground(const QColor &colour) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colour);
    setPalette(palette);
    setAutoFillBackground(true);
}

QLabel *Screen::addLabel(const QString &name, const QString &text, TwipRect place,
                         const QFont &font) {
    auto *label = new QLabel(text, this);
    label->setObjectName(name);
    label->setGeometry(place.toPixels());
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel *Screen::addBoxLabel(const QString &name, const QString &text, TwipRect place,
                            const QFont &font, const QColor &textColour, const QColor &background) {
    QLabel *label = addLabel(name, text, place, font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, textColour);
    palette.setColor(QPalette::Window, background);
    label->setPalette(palette);
    label->setAutoFillBackground(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

void Screen::addBorder(QWidget *control) {
    // A frame of its own, so the border stays black whatever colour the control's text has.
    auto *border = new QFrame(control);
    border->setObjectName(control->objectName() + QStringLiteral("Border"));
    border->setFrameStyle(QFrame::Box | QFrame::Plain);
    border->setLineWidth(1);
    QPalette palette = border->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    border->setPalette(palette);
    border->setAttribute(Qt::WA_TransparentForMouseEvents);
    border->setFocusPolicy(Qt::NoFocus);
    border->setGeometry(control->rect());
}

QLineEdit *Screen::addTextBox(const QString &name, TwipRect place, const QFont &font) {
    auto *box = new QLineEdit(this);
    box->setObjectName(name);
    box->setGeometry(place.toPixels());
    box->setFont(font);
    // Qt's default limit of 32767 would cut a long pasted text; screens set their own limits.
    box->setMaxLength(NoLengthLimit);
    return box;
}

QPushButton *Screen::addButton(const QString &name, const QString &caption, TwipRect place,
                               const QFont &font) {
    auto *button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setGeometry(place.toPixels());
    button->setFont(font);
    // No default button: Enter presses the focused one only, see keyPressEvent.
    button->setAutoDefault(false);
    return button;
}

QComboBox *Screen::addDropDown(const QString &name, TwipRect place) {
    auto *list = new QComboBox(this);
    list->setObjectName(name);
    list->setGeometry(place.toPixels());
    list->setEditable(false);
    return list;
}

QGroupBox *Screen::addFrame(const QString &name, const QString &caption, TwipRect place) {
    auto *frame = new QGroupBox(caption, this);
    frame->setObjectName(name);
    frame->setGeometry(place.toPixels());
    return frame;
}

QRadioButton *Screen::addOption(QGroupBox *frame, const QString &name, const QString &caption,
                                TwipRect placeInFrame) {
    auto *option = new QRadioButton(caption, frame);
    option->setObjectName(name);
    option->setGeometry(placeInFrame.toPixels());
    return option;
}

void Screen::chainEnter(QWidget *box, QWidget *target) {
    new EnterMovesFocus(box, target);
}

void Screen::setTabOrder(const QList<QWidget *> &order) {
    m_ownTabOrder = true;
    chainTabStops(order);
}

void Screen::chainTabStops(const QList<QWidget *> &order) {
    // Qt's focus chain starts with the first focusable control created, which need not be the
    // first of the order; the navigator focuses this one instead.
    m_firstInTabOrder = order.isEmpty() ? nullptr : order.constFirst();
    // Qt 6.4 leaves a control that Tab does not stop at where it is, as it does the options of
    // a frame that are not chosen; each takes Tab for the moment it is placed.
    QList<Qt::FocusPolicy> policies;
    for (QWidget *widget : order) {
        policies.append(widget->focusPolicy());
        widget->setFocusPolicy(Qt::FocusPolicy(widget->focusPolicy() | Qt::TabFocus));
    }
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    for (qsizetype i = 0; i < order.size(); ++i)
        order[i]->setFocusPolicy(policies[i]);
}

void Screen::nameByLabel(QWidget *control, QLabel *label) {
    // The buddy names text boxes and drop-down lists, and is the "labelled by" relation that
    // screen readers on Linux speak for a list with an entry chosen.
    label->setBuddy(control);
    // Qt names buttons by their own caption and item views by their accessible name alone.
    if (qobject_cast<QAbstractButton *>(control) || qobject_cast<QAbstractItemView *>(control))
        control->setAccessibleName(label->text());
}

void Screen::nameByLabel(QWidget *control, const QString &labelName) {
    auto *label = findChild<QLabel *>(labelName);
    Q_ASSERT_X(label, "nameByLabel", qPrintable(labelName));
    if (label)
        nameByLabel(control, label);
}

QString Screen::labelText(const QString &labelName) const {
    auto *label = findChild<QLabel *>(labelName);
    Q_ASSERT_X(label, "labelText", qPrintable(labelName));
    return label ? label->text() : QString();
}

void Screen::nameFilePicker(QPushButton *picker, const QString &what) {
    picker->setAccessibleName(u"Selecciona el fitxer "_s + what);
}

void Screen::moveTo(const QString &next) {
    const QString self = objectName();
    navigator().show(next);
    navigator().unload(self);
}

void Screen::unloadSelf() {
    navigator().unload(objectName());
}

void Screen::keyPressEvent(QKeyEvent *event) {
    // Enter presses the focused push button, as Space does; a push button passes it on to its
    // screen. Text boxes keep their own Enter, and a key held down presses once.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (auto *button = qobject_cast<QPushButton *>(focusWidget())) {
            if (!event->isAutoRepeat() && button->isEnabled())
                button->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void Screen::closeEvent(QCloseEvent *event) {
    event->ignore();
    unloadSelf();
}

} // namespace fitxes
