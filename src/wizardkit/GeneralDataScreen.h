#pragma once

#include "SheetData.h"
#include "WizardScreen.h"

#include <QList>

class QLabel;
class QLineEdit;

namespace fitxes {

// The first screen of every wizard: title, file name and the sounds the applet plays.
// The wizards differ only in the layout given to the constructor.
class GeneralDataScreen final : public WizardScreen {
    Q_OBJECT

public:
    struct SoundBox {
        QString labelName;
        QString labelText;
        TwipRect labelPlace;
        QString boxName;
        TwipRect boxPlace;
        QString buttonName;
        int buttonY;
        QString SheetData::*field;
    };

    struct Layout {
        QString name;
        QString caption;
        QString bannerText;
        int bannerX;
        int bannerWidth;
        QString defaultFileName;
        bool fileNameCentred;
        QString cancelName;
        // Top to bottom; they are stored in storeOrder.
        QList<SoundBox> sounds;
        QList<int> storeOrder;
        // The screen that follows a confirmation.
        QString next;
    };

    // The layout of the wizards whose sheets carry all three sounds; the wizard fills in its
    // name, caption, banner, default file name and next screen.
    static Layout threeSoundLayout();

    GeneralDataScreen(ScreenContext &context, const Layout &layout);

    // An opened sheet fills the boxes with its title, its sounds and the path it came from.
    // A sheet's road begins here, with nothing entered yet.
    void load() override;

protected:
    void laidOut() override;

private:
    void confirm();
    void showPath();
    void pickSheetFile();

    Layout m_layout;
    QLineEdit *m_title = nullptr;
    QLineEdit *m_fileName = nullptr;
    QLabel *m_path = nullptr;
    QList<QLineEdit *> m_soundBoxes;
};

} // namespace fitxes
