/*
 * Sets the size of a test: how many questions it has and how many answers each one offers. The
 * constructor builds a read-only count box with its two step buttons and an answer list that load
 * fills, taking both values from the opened sheet if there is one. Confirming copies the counts
 * into the shared sheet data, refuses to go on without an answer count, and otherwise starts the
 * round of questions at number 1. The later question screens rely on these counts to know which
 * rows to show and when the last question is reached.
 */
#include "TestSizeScreen.h"

#include "Dialogs.h"
#include "EditSession.h"
#include "SheetData.h"
#include "TestWizard.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

TestSizeScreen::TestSizeScreen(ScreenContext &context)
    : WizardScreen(context, screens::ElegirTipusTest, u"ELEGIR TIPUS TEST"_s) {
    addBanner(TestBanner, u"Label7"_s, u"Label1"_s, 1080, 9855);
    addPrompt(u"Label2"_s, u"De quantes preguntes vols que consti el test?"_s,
              {1320, 2280, 6615, 495});

    auto *outline = new QFrame(this);
    outline->setObjectName(u"Shape1"_s);
    outline->setGeometry(TwipRect{1200, 3120, 1455, 975}.toPixels());
    outline->setFrameShape(QFrame::Box);
    outline->setFrameShadow(QFrame::Plain);
    outline->setLineWidth(1);

    // Only the two buttons change the count, so the box shows it but takes no keys.
    m_questionCount =
        addTextBox(u"NPreguntes"_s, {1320, 3240, 735, 735}, designFont(u"Times New Roman"_s, 24));
    // The box's text is itself the stored count: stepCount and confirm parse it back, so it has to
    // hold a number from the start.
    m_questionCount->setText(u"1"_s);
    m_questionCount->setAlignment(Qt::AlignCenter);
    m_questionCount->setReadOnly(true);
    m_questionCount->setFocusPolicy(Qt::NoFocus);
    m_questionCount->setContextMenuPolicy(Qt::NoContextMenu);
    nameByLabel(m_questionCount, u"Label2"_s);

    const QFont stepFont = designFont(u"Times New Roman"_s, 11.25);
    QPushButton *more = addButton(u"SSCommand1"_s, u"+"_s, {2040, 3240, 495, 375}, stepFont);
    QPushButton *fewer = addButton(u"SSCommand2"_s, u"-"_s, {2040, 3600, 495, 375}, stepFont);
    more->setAccessibleName(u"Una pregunta més"_s);
    fewer->setAccessibleName(u"Una pregunta menys"_s);
    // A bare sign tells a screen reader little, so both buttons also carry the question they
    // answer as their description.
    for (QPushButton *step : {more, fewer})
        step->setAccessibleDescription(labelText(u"Label2"_s));
    connect(more, &QPushButton::clicked, this, [this] { stepCount(+1); });
    connect(fewer, &QPushButton::clicked, this, [this] { stepCount(-1); });

    addPrompt(u"Label3"_s, u"Quantes respostes possibles vols que tingui cada pregunta?"_s,
              {1320, 4800, 8655, 495});
    m_answerCount = addDropDown(u"NRespostes"_s, {1320, 5880, 1935, 315});
    nameByLabel(m_answerCount, u"Label3"_s);

    addCancelButton(u"Command1"_s, 8520, 7680);
    QPushButton *confirmButton = addConfirmButton(9960, 7680);
    connect(confirmButton, &QPushButton::clicked, this, &TestSizeScreen::confirm);
}

void TestSizeScreen::load() {
    for (int count = MinAnswers; count <= MaxAnswers; ++count)
        m_answerCount->addItem(QString::number(count));
    // Qt makes the first item added to an empty list the current one. Clearing that leaves a new
    // test with no answer count, so the user has to pick one before confirm lets them through.
    m_answerCount->setCurrentIndex(-1);
    if (const SheetData *opened = openedSheet(context())) {
        m_questionCount->setText(QString::number(opened->NumPreguntes));
        // findText gives -1 when the opened sheet's count is not in the list, which again leaves
        // nothing chosen.
        m_answerCount->setCurrentIndex(
            m_answerCount->findText(QString::number(opened->NumRespostes)));
    }
}

void TestSizeScreen::stepCount(int step) {
    const int count = m_questionCount->text().toInt();
    const int next = count + step;
    // A step that would leave the range is ignored, not wrapped: at 1, "-" gives 0 and the box
    // stays at 1.
    if (next >= MinQuestions && next <= MaxQuestions)
        m_questionCount->setText(QString::number(next));
}

void TestSizeScreen::confirm() {
    // Both counts are stored before the check, as a refused confirmation leaves them.
    data().NumRespostes = static_cast<qint16>(m_answerCount->currentText().toInt());
    data().NumPreguntes = m_questionCount->text().toDouble();
    // With nothing chosen the list's text is empty, which toInt turns into 0; the list's own
    // entries start at MinAnswers.
    if (data().NumRespostes == 0) {
        dialogs().showMessage(
            u"Has d'elegir quantes respostes possibles vols per cada pregunta!!"_s);
        return;
    }
    data().ElementActual = 1;
    confirmTo(screens::EntrarTipusPreguntaTest);
}

} // namespace fitxes
