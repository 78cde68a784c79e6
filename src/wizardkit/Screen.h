#pragma once

#include "DesignColours.h"
#include "DesignFonts.h"
#include "DesignLayout.h"
#include "ScreenContext.h"
#include "Twips.h"

#include <QPointer>
#include <QWidget>
#include <limits>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace fitxes {

class Dialogs;
class FocusRing;
class Navigator;
struct SheetData;

// A top-level, always maximised screen. Its controls are named as designed and placed in twips,
// laid out scaled down and centred where the window is smaller than the design; Tab visits them
// in reading order unless the screen gives an order of its own, and a ring shows which has the
// focus. Closing its window through the platform unloads it.
class Screen : public QWidget {
    Q_OBJECT

public:
    // Boxes are built with no length limit, so a pasted text or path is never cut.
    static constexpr int NoLengthLimit = std::numeric_limits<int>::max();

    Screen(ScreenContext &context, const QString &name, const QString &caption);

    // Runs once after the screen is built from its defaults, before it is shown.
    virtual void load() {}
    // Run by the navigator once load() has: takes the screen's design as it stands, orders Tab
    // by the controls' places where the screen gave no order, then runs loaded().
    void finishLoading();

    // The first control of the tab order, if any.
    QWidget *firstInTabOrder() const { return m_firstInTabOrder; }
    // The scale the design is shown at in the window: 1, or less where the window is smaller.
    double designScale() const { return m_scale; }

    // Screen readers name the control by the label's text; text boxes and drop-down lists
    // follow the label when its text changes.
    static void nameByLabel(QWidget *control, QLabel *label);
    // A "..." button is spoken as "Selecciona el fitxer " and what it picks ("del so de la dreta").
    static void nameFilePicker(QPushButton *picker, const QString &what);

protected:
    SheetData &data() const { return m_context.data; }
    Dialogs &dialogs() const { return m_context.dialogs; }
    Navigator &navigator() const { return m_context.navigator; }
    ScreenContext &context() const { return m_context; }

    void setBackground(const QColor &colour);

    QLabel *addLabel(const QString &name, const QString &text, TwipRect place, const QFont &font);
    // A label drawn on a box of its own colour, as banners and their shadows are.
    QLabel *addBoxLabel(const QString &name, const QString &text, TwipRect place, const QFont &font,
                        const QColor &textColour, const QColor &background);
    // A black single-line border around the control.
    void addBorder(QWidget *control);
    QLineEdit *addTextBox(const QString &name, TwipRect place, const QFont &font);
    QPushButton *addButton(const QString &name, const QString &caption, TwipRect place,
                           const QFont &font);
    QComboBox *addDropDown(const QString &name, TwipRect place);
    QGroupBox *addFrame(const QString &name, const QString &caption, TwipRect place);
    QRadioButton *addOption(QGroupBox *frame, const QString &name, const QString &caption,
                            TwipRect placeInFrame);

    // Enter in the box, or the list, moves the focus to target and does nothing else.
    void chainEnter(QWidget *box, QWidget *target);
    // An order of the screen's own, instead of the reading order.
    void setTabOrder(const QList<QWidget *> &order);
    // nameByLabel by the name of a label of this screen, and that label's text.
    void nameByLabel(QWidget *control, const QString &labelName);
    QString labelText(const QString &labelName) const;

    // Shows the next screen, then unloads this one.
    void moveTo(const QString &next);
    // Unloads this screen.
    void unloadSelf();

    // Runs once the screen is loaded and its design taken.
    virtual void loaded() {}
    // Runs after each new layout, for what is measured against the controls' sizes.
    virtual void laidOut() {}

    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void chainTabStops(const QList<QWidget *> &order);
    void layOut();

    ScreenContext &m_context;
    QPointer<QWidget> m_firstInTabOrder;
    bool m_ownTabOrder = false;
    DesignLayout m_design;
    double m_scale = 1.0;
    FocusRing *m_focusRing = nullptr;
};

} // namespace fitxes
