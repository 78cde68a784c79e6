/*
 * Lets the user choose how many pairs a relation sheet has and what kind of content each of its
 * two columns holds. The constructor lays out the controls, load() fills the count list and, for
 * an opened sheet, preselects its values, and confirm() stores the choices in the shared sheet
 * data. The element screen then reads them there to set up its two columns and to recognise the
 * last pair.
 */
#include "RelationKindScreen.h"

#include "Dialogs.h"
#include "EditSession.h"
#include "RelationWizard.h"
#include "SheetData.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

RelationKindScreen::RelationKindScreen(ScreenContext &context)
    : WizardScreen(context, screens::ElegirTipusRelacions, u"Elegir tipus de Relació"_s) {
    addBanner(RelationBanner, u"Label7"_s, u"Label1"_s, 480, 11055);
    addPrompt(u"Label2"_s, u"Elegeix quin tipus de relació vols?"_s, {1320, 2040, 5055, 495});

    addPrompt(u"Label3"_s, u"Quantes parelles vols a la fitxa?"_s, {1320, 6240, 5055, 495});
    m_count = addDropDown(u"NBotons"_s, {1320, 7080, 1935, 315});
    nameByLabel(m_count, u"Label3"_s);

    addCancelButton(u"Command1"_s, 8520, 7680);
    QPushButton *confirmButton = addConfirmButton(9960, 7680);
    connect(confirmButton, &QPushButton::clicked, this, &RelationKindScreen::confirm);

    // "Text" on top, "Imatge" in the middle, "So" at the bottom; "Text" chosen.
    const std::array<TwipRect, 3> places{TwipRect{480, 480, 1215, 255},
                                         TwipRect{480, 1200, 1095, 255},
                                         TwipRect{480, 1920, 975, 255}};
    // Both frames reuse the same three places, so these are offsets within a frame, not positions
    // on the screen.
    m_left = addKindOptions(addFrame(u"SSFrame1"_s, u"Esquerra"_s, {1680, 3120, 3015, 2535}),
                            {u"Texte1"_s, u"Imatge1"_s, u"So1"_s}, places);
    m_right = addKindOptions(addFrame(u"SSFrame2"_s, u"Dreta"_s, {6000, 3120, 3015, 2535}),
                             {u"Texte2"_s, u"Imatge2"_s, u"So2"_s}, places);
}

void RelationKindScreen::load() {
    for (int count = MinPairs; count <= MaxPairs; ++count)
        m_count->addItem(QString::number(count));
    // The list offers its entries with none chosen.
    m_count->setCurrentIndex(-1);
    if (const SheetData *opened = openedSheet(context())) {
        // A count the list does not offer makes findText return -1, which leaves nothing chosen.
        m_count->setCurrentIndex(m_count->findText(QString::number(opened->NumBotons)));
        m_left.choose(opened->ContingutEsquerra);
        m_right.choose(opened->ContingutDreta);
    }
}

void RelationKindScreen::confirm() {
    // Stored before the check, so a refused confirmation leaves 0.
    data().NumBotons = m_count->currentText().toDouble();
    if (data().NumBotons == 0) {
        dialogs().showMessage(u"Has de triar quantes parelles vols a la fitxa!!"_s);
        return;
    }
    data().ContingutEsquerra = m_left.chosenKind();
    data().ContingutDreta = m_right.chosenKind();
    // Pairs are numbered from 1, and the element screen writes the sheet once this number equals
    // NumBotons.
    data().ElementActual = 1;
    confirmTo(screens::EntrarDadesRelacions);
}

} // namespace fitxes
