/*
 * Registers pictures of the screens that set up a test: its size, the type of a question and the
 * data of a question. Each entry pairs a name, later used as the PNG's file name, with a function
 * that puts a new stage into one state. Nothing is drawn while the list is built; main runs each
 * function in turn. Where a function needs sheet data it writes it before showing the screen, and
 * it works the controls only afterwards.
 */
#include "ProgramScreenNames.h"
#include "SnapshotStage.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

using namespace Qt::Literals::StringLiterals;

namespace fitxes::snapshots {

namespace {

// Sets the counts and the formats of this one question, leaving the formats of the others alone.
// Questions are numbered from 1, so the index can equal the count, as in question 20 of 20.
void prepareQuestion(SheetData &data, int question, int questions, int answers,
                     ContentKind questionKind, ContentKind answersKind) {
    data.NumPreguntes = questions;
    data.NumRespostes = static_cast<qint16>(answers);
    data.ElementActual = static_cast<qint16>(question);
    data.FormatPreguntes[question] = questionKind;
    data.FormatRespostes[question] = answersKind;
}

void setText(SnapshotStage &stage, const QString &name, const QString &text) {
    stage.control<QLineEdit>(name)->setText(text);
}

// Fills the fields texteA, texteB and so on, one for each answer given: three answers reach
// texteC. Fields beyond the list are not touched.
void fillAnswers(SnapshotStage &stage, const QStringList &answers, int right) {
    for (qsizetype i = 0; i < answers.size(); ++i)
        setText(stage, u"texte"_s + QChar(static_cast<char16_t>(u'A' + i)), answers[i]);
    // The right answer is an index from 0; -1 leaves the combo box with nothing chosen.
    stage.control<QComboBox>(u"RespostaCorrecta"_s)->setCurrentIndex(right);
}

} // namespace

void addTestSnapshots(SnapshotList &list) {
    list.append({screens::ElegirTipusTest,
                 [](SnapshotStage &stage) { stage.show(screens::ElegirTipusTest); }});
    list.append({screens::ElegirTipusTest + u"_7_questions_4_answers"_s, [](SnapshotStage &stage) {
                     stage.show(screens::ElegirTipusTest);
                     // Six clicks, with n from 1 to 6, for the seven questions in the picture's
                     // name.
                     for (int n = 1; n < 7; ++n)
                         stage.control<QAbstractButton>(u"SSCommand1"_s)->click();
                     // The choice is by position, so the four answers in the picture's name depend
                     // on the order of the items in this list.
                     stage.control<QComboBox>(u"NRespostes"_s)->setCurrentIndex(1);
                 }});

    list.append({screens::EntrarTipusPreguntaTest, [](SnapshotStage &stage) {
                     prepareQuestion(stage.data, 1, 3, 3, ContentKind::Texte, ContentKind::Texte);
                     stage.show(screens::EntrarTipusPreguntaTest);
                 }});
    list.append({screens::EntrarTipusPreguntaTest + u"_question_12"_s, [](SnapshotStage &stage) {
                     prepareQuestion(stage.data, 12, 20, 4, ContentKind::Texte, ContentKind::Texte);
                     stage.show(screens::EntrarTipusPreguntaTest);
                     // The data above says text for both formats, so these choices have to come
                     // after the screen is shown.
                     stage.control<QRadioButton>(u"So1"_s)->setChecked(true);
                     stage.control<QRadioButton>(u"imatge2"_s)->setChecked(true);
                 }});

    list.append({screens::EntrarDadesTest + u"_text_3_answers"_s, [](SnapshotStage &stage) {
                     prepareQuestion(stage.data, 1, 3, 3, ContentKind::Texte, ContentKind::Texte);
                     stage.show(screens::EntrarDadesTest);
                     setText(stage, u"Text5"_s, u"De quin color és el cel?"_s);
                     fillAnswers(stage, {u"Blau"_s, u"Verd"_s, u"Vermell"_s}, 0);
                 }});
    list.append({screens::EntrarDadesTest + u"_image_5_image_answers"_s, [](SnapshotStage &stage) {
                     // Five answers are asked for and three are filled in below, which shows a
                     // question half entered, with no right answer chosen.
                     prepareQuestion(stage.data, 2, 3, 5, ContentKind::Imatge, ContentKind::Imatge);
                     stage.show(screens::EntrarDadesTest);
                     setText(stage, u"textePregunta"_s, u"/home/mestra/imatges/granja.gif"_s);
                     setText(stage, u"Text5"_s, u"Quin animal falta a la granja?"_s);
                     fillAnswers(stage,
                                 {u"/home/mestra/imatges/gat.jpg"_s,
                                  u"/home/mestra/imatges/gos.jpg"_s,
                                  u"/home/mestra/imatges/vaca.gif"_s},
                                 -1);
                 }});
    list.append({screens::EntrarDadesTest + u"_sound_4_sound_answers"_s, [](SnapshotStage &stage) {
                     prepareQuestion(stage.data, 2, 3, 4, ContentKind::So, ContentKind::So);
                     stage.show(screens::EntrarDadesTest);
                     setText(stage, u"textePregunta"_s, u"/home/mestra/sons/pregunta.au"_s);
                 }});
    list.append({screens::EntrarDadesTest + u"_last_question"_s, [](SnapshotStage &stage) {
                     // Question and count are both 20, which makes this the last question. The
                     // fields stay as the screen first shows them.
                     prepareQuestion(stage.data, 20, 20, 4, ContentKind::So, ContentKind::Texte);
                     stage.show(screens::EntrarDadesTest);
                 }});
}

} // namespace fitxes::snapshots
