#include "relations/RelationKindScreen.h"

#include "sheetdata/SheetData.h"
#include "shell/Dialogs.h"
#include "shell/ScreenNames.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

struct ColumnOptions {
    QRadioButton *text;
    QRadioButton *image;
    QRadioButton *sound;
};

// The kind of a column as its options read: "So" is whatever is neither of the other two.
qint16 chosenKind(const QRadioButton *text, const QRadioButton *image) {
    if (text->isChecked())
        return kindCode(ContentKind::Texte);
    if (image->isChecked())
        return kindCode(ContentKind::Imatge);
    return kindCode(ContentKind::So);
}

} // namespace

RelationKindScreen::RelationKindScreen(ScreenContext &context)
    : WizardScreen(context, screens::ElegirTipusRelacions, u"Elegir tipus de Relació"_s) {
    addBanner(Wizard::Relacions, u"Label7"_s, u"Label1"_s, 480, 11055);
    addPrompt(u"Label2"_s, u"Elegeix quin tipus de relació vols ?"_s, {1320, 2040, 5055, 495});

    addPrompt(u"Label3"_s, u"Quants botons vols en la relació ?"_s, {1320, 6240, 5055, 495});
    m_count = addDropDown(u"NBotons"_s, {1320, 7080, 1935, 315});

    QPushButton *cancelButton = addCancelButton(u"Command1"_s, 8520, 7680);
    QPushButton *confirmButton = addConfirmButton(9960, 7680);
    connect(confirmButton, &QPushButton::clicked, this, &RelationKindScreen::confirm);

    // The frames are built after the list and the buttons: Qt 6.4's setTabOrder will not move
    // an option of a frame behind a later control, so building order gives the options their
    // place. "Texte" on top, "Imatge" in the middle, "So" at the bottom; "Texte" chosen.
    const auto addColumn = [this](QGroupBox *frame, const QString &number) {
        const ColumnOptions options{
            addOption(frame, u"Texte"_s + number, u"Texte"_s, {480, 480, 1215, 255}),
            addOption(frame, u"Imatge"_s + number, u"Imatge"_s, {480, 1200, 1095, 255}),
            addOption(frame, u"So"_s + number, u"So"_s, {480, 1920, 975, 255})};
        options.text->setChecked(true);
        return options;
    };
    const ColumnOptions left =
        addColumn(addFrame(u"SSFrame1"_s, u"Esquerra"_s, {1680, 3120, 3015, 2535}), u"1"_s);
    const ColumnOptions right =
        addColumn(addFrame(u"SSFrame2"_s, u"Dreta"_s, {6000, 3120, 3015, 2535}), u"2"_s);
    m_leftText = left.text;
    m_leftImage = left.image;
    m_rightText = right.text;
    m_rightImage = right.image;

    setTabOrder({m_count, confirmButton, cancelButton, left.text, left.image, left.sound,
                 right.text, right.image, right.sound});
}

void RelationKindScreen::load() {
    for (int count = 2; count <= MaxPairs; ++count)
        m_count->addItem(QString::number(count));
    // The list offers its entries with none chosen.
    m_count->setCurrentIndex(-1);
}

void RelationKindScreen::confirm() {
    // Stored before the check, so a refused confirmation leaves 0.
    data().NumBotons = m_count->currentText().toDouble();
    if (data().NumBotons == 0) {
        dialogs().showMessage(u"Has d'elegir quants botons vols a la fitxa !!"_s);
        return;
    }
    data().ContingutEsquerra = chosenKind(m_leftText, m_leftImage);
    data().ContingutDreta = chosenKind(m_rightText, m_rightImage);
    data().ElementActual = 1;
    moveTo(screens::EntrarDadesRelacions);
}

} // namespace fitxes
