/*
 * Asks, for the question numbered by ElementActual, which kind its text or file has and which kind
 * its answers share. The constructor lays out two matching groups of options; load then puts the
 * question's number on the screen and, when a sheet is open, chooses the kinds that sheet has for
 * it. Confirming writes both kinds into the shared sheet data and goes on to the entry screen,
 * which shapes its boxes and pickers by them. The entry screen comes back here for each further
 * question until NumPreguntes is reached.
 */
#include "QuestionFormatScreen.h"

#include "EditSession.h"
#include "SheetData.h"
#include "TestWizard.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

QuestionFormatScreen::QuestionFormatScreen(ScreenContext &context)
    : WizardScreen(context, screens::EntrarTipusPreguntaTest, u"TIPUS PREGUNTA"_s) {
    addBanner(TestBanner, u"Label7"_s, u"Label3"_s, 1080, 9855);

    addPrompt(u"Label5"_s, u"PREGUNTA"_s, {4680, 1680, 1935, 495});
    m_headingNumber = addPrompt(u"NElement1"_s, QString(), {6720, 1680, 495, 495});
    m_prompt = addPrompt(u"Label2"_s, u"Quin format vols que tingui la pregunta?"_s,
                         {1680, 2760, 6615, 495});
    // The sentence carries its number before the question mark, so no font width pushes the two
    // together; the number's own label stays, hidden.
    m_promptNumber = addPrompt(u"NElement2"_s, QString(), {7440, 2760, 495, 495});
    m_promptNumber->hide();

    QGroupBox *questionFrame = addFrame(u"SSFrame1"_s, QString(), {1800, 3600, 8295, 1215});
    questionFrame->setAccessibleName(u"Format de la pregunta"_s);
    // Both frames measure 8295 by 1215 twips, so one set of places serves the two groups. At 15
    // twips to a pixel the first option sits at 48, 32 and is 89 by 17 pixels.
    const std::array<TwipRect, 3> places{TwipRect{720, 480, 1335, 255},
                                         TwipRect{3240, 480, 1455, 255},
                                         TwipRect{6120, 480, 1335, 255}};
    m_question = addKindOptions(questionFrame, {u"texte1"_s, u"Imatge1"_s, u"So1"_s}, places);

    addPrompt(u"Label1"_s, u"Quin format vols que tinguin les respostes?"_s,
              {1680, 5280, 7335, 495});
    QGroupBox *answersFrame = addFrame(u"SSFrame2"_s, QString(), {1800, 6000, 8295, 1215});
    answersFrame->setAccessibleName(u"Format de les respostes"_s);
    m_answers = addKindOptions(answersFrame, {u"texte2"_s, u"imatge2"_s, u"so2"_s}, places);

    addCancelButton(u"Command1"_s, 8400, 7680);
    QPushButton *confirmButton = addConfirmButton(9840, 7680);
    connect(confirmButton, &QPushButton::clicked, this, &QuestionFormatScreen::confirm);
}

void QuestionFormatScreen::load() {
    const QString number = QString::number(data().ElementActual);
    m_headingNumber->setText(number);
    m_promptNumber->setText(number);
    m_prompt->setText(u"Quin format vols que tingui la pregunta "_s + number + u'?');
    const SheetData *opened = openedSheet(context());
    const int question = data().ElementActual;
    // A question added to the test starts from the defaults.
    if (opened && question >= 1 && question <= opened->NumPreguntes) {
        m_question.choose(opened->FormatPreguntes[question]);
        m_answers.choose(opened->FormatRespostes[question]);
    }
}

void QuestionFormatScreen::confirm() {
    const int question = data().ElementActual;
    // Both kinds must be stored before moving on, because the entry screen reads them at this same
    // index when it loads.
    data().FormatPreguntes[question] = m_question.chosenKind();
    data().FormatRespostes[question] = m_answers.chosenKind();
    confirmTo(screens::EntrarDadesTest);
}

} // namespace fitxes
