#pragma once

#include "DesignColours.h"
#include "DesignFonts.h"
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
class Navigator;
struct SheetData;

// A top-level, always maximised screen. Its controls are named as designed and placed in twips;
// closing its window through the platform unloads it.
class Screen : public QWidget {
    Q_OBJECT

public:
    // Boxes are built with no length limit, so a pasted text or path is never cut.
    static constexpr int NoLengthLimit = std::numeric_limits<int>::max();

    Screen(ScreenContext &context, const QString &name, const QString &caption);

    // Runs once after the screen is built from its defaults, before it is shown.
    virtual void load() {}

    // The first control of the tab order set with setTabOrder, if any.
    QWidget *firstInTabOrder() const { return m_firstInTabOrder; }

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

    // Enter in the box moves the focus to target and does nothing else.
    void chainEnter(QLineEdit *box, QWidget *target);
    void setTabOrder(const QList<QWidget *> &order);
    // The same by the controls' names.
    void setTabOrderByName(const QStringList &names);
    // The same, and the text, of the label of this screen named so.
    void nameByLabel(QWidget *control, const QString &labelName);
    QString labelText(const QString &labelName) const;

    // Shows the next screen, then unloads this one.
    void moveTo(const QString &next);
    // Unloads this screen.
    void unloadSelf();

    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    ScreenContext &m_context;
    QPointer<QWidget> m_firstInTabOrder;
};

} // namespace fitxes
