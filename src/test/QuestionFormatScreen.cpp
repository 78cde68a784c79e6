/*
 * Builds the wizard step that asks for the kind of a question and the kind of its answers, with
 * one group of radio buttons for each. The constructor lays out the controls, load shows the
 * current question's number in two labels, and confirm turns the chosen buttons into kind codes
 * before moving to the data entry screen. Both load and confirm go by ElementActual, so it must be
 * set beforehand.
 */
#include "test/QuestionFormatScreen.h"

#include "sheetdata/SheetData.h"
#include "shell/ScreenNames.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

// The third option of a frame is never read: the kind is sound whenever neither other is chosen.
qint16 chosenKind(const QRadioButton *text, const QRadioButton *image) {
    if (text->isChecked())
        return kindCode(ContentKind::Texte);
    if (image->isChecked())
        return kindCode(ContentKind::Imatge);
    return kindCode(ContentKind::So);
}

} // namespace

QuestionFormatScreen::QuestionFormatScreen(ScreenContext &context)
    : WizardScreen(context, screens::EntrarTipusPreguntaTest, u"TIPUS PREGUNTA"_s) {
    addBanner(Wizard::Test, u"Label7"_s, u"Label3"_s, 1080, 9855);

    addPrompt(u"Label5"_s, u"PREGUNTA"_s, {4680, 1680, 1935, 495});
    m_headingNumber = addPrompt(u"NElement1"_s, QString(), {6720, 1680, 495, 495});
    addPrompt(u"Label2"_s, u"Quin format vols que tingui la pregunta       ?"_s,
              {1680, 2760, 6615, 495});
    // Fills the gap before the prompt's question mark.
    m_promptNumber = addPrompt(u"NElement2"_s, QString(), {7440, 2760, 495, 495});
    // The number lies over the prompt, which spans 1680 to 1680 + 6615 = 8295 while the number
    // starts at 7440, so it has to be on top to be seen.
    m_promptNumber->raise();

    QGroupBox *questionFrame = addFrame(u"SSFrame1"_s, QString(), {1800, 3600, 8295, 1215});
    m_questionText = addOption(questionFrame, u"texte1"_s, u"Texte"_s, {720, 480, 1335, 255});
    m_questionImage = addOption(questionFrame, u"Imatge1"_s, u"Imatge"_s, {3240, 480, 1455, 255});
    // The sound button is a local because only the tab order needs it; chosenKind gets the other
    // two.
    QRadioButton *questionSound =
        addOption(questionFrame, u"So1"_s, u"So"_s, {6120, 480, 1335, 255});
    // Each frame needs its own default: with nothing checked, chosenKind would report sound.
    m_questionText->setChecked(true);

    addPrompt(u"Label1"_s, u"Quin format vols que tinguin les seves respostes ?"_s,
              {1680, 5280, 7335, 495});
    QGroupBox *answersFrame = addFrame(u"SSFrame2"_s, QString(), {1800, 6000, 8295, 1215});
    m_answersText = addOption(answersFrame, u"texte2"_s, u"Texte"_s, {720, 480, 1335, 255});
    m_answersImage = addOption(answersFrame, u"imatge2"_s, u"Imatge"_s, {3240, 480, 1455, 255});
    QRadioButton *answersSound = addOption(answersFrame, u"so2"_s, u"So"_s, {6120, 480, 1335, 255});
    m_answersText->setChecked(true);

    QPushButton *cancelButton = addCancelButton(u"Command1"_s, 8400, 7680);
    QPushButton *confirmButton = addConfirmButton(9840, 7680);
    connect(confirmButton, &QPushButton::clicked, this, &QuestionFormatScreen::confirm);

    setTabOrder({m_questionText, m_questionImage, questionSound, m_answersText, m_answersImage,
                 answersSound, confirmButton, cancelButton});
}

void QuestionFormatScreen::load() {
    const QString number = QString::number(data().ElementActual);
    m_headingNumber->setText(number);
    m_promptNumber->setText(number);
}

void QuestionFormatScreen::confirm() {
    const int question = data().ElementActual;
    // The question number is the index itself, so question 2 fills entry 2 of both arrays.
    data().FormatPreguntes[question] = chosenKind(m_questionText, m_questionImage);
    data().FormatRespostes[question] = chosenKind(m_answersText, m_answersImage);
    moveTo(screens::EntrarDadesTest);
}

} // namespace fitxes
