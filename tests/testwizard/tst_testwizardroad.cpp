// The test wizard from the menu to the saved sheet, driven through the real screens.

#include "ProgramScreenNames.h"
#include "ScreenHarness.h"
#include "TestWizardSteps.h"
#include "WizardScreen.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace fitxes::testing {

namespace {

// Runs the wizard from start to finish and compares the result with a fixture file, expected
// lines, the stored record or the dialogs shown. A test makes its own ScreenHarness, queues the
// dialog answers a click will need, clicks, and then looks at the current screen, harness.data and
// the written bytes. goldenGeneral and goldenQuestion type the same one-question sheet in four
// tests, so a change to what they enter has to go together with the fixture. goldenQuestion stops
// before the last button, which leaves room to queue answers first.
const QString GoldenFile = u"test-road-one-question.htm"_s;

// The file name can vary because the sheet's bytes do not depend on it: the tests save this input
// as Test1.html, Desada.html and Test2.html and expect the same fixture.
GeneralData goldenGeneral(const QString &fileName = u"Test1.html"_s) {
    return {u"Colors de l'arc de Sant Martí"_s, u"be.au"_s, u"malament.au"_s, fileName};
}

// The golden sheet's one question, from the size screen up to "Crear Fitxa".
void goldenQuestion(ScreenHarness &harness) {
    FITXES_STEP(chooseSize(harness, 1, 3));
    FITXES_STEP(chooseFormat(harness, u"texte1"_s, u"texte2"_s));
    QCOMPARE(harness.control<QPushButton>(u"BotoContinuar"_s)->text(), WizardScreen::CreateCaption);
    FITXES_STEP(fillQuestion(harness, u"De quin color és el cel?"_s,
                             {u"Blau"_s, u"Verd"_s, u"Vermell"_s}, u"A"_s));
}

// Builds 300 characters. The start has 13 and the repeated folder 25, so twelve rounds give 313,
// cut to 290; the file name makes 299, the two accented letters 301, and the final cut leaves 300.
QString longPath() {
    QString path = u"/home/mestra/"_s;
    while (path.size() < 290)
        path += u"carpeta amb un nom llarg/"_s;
    path.truncate(290);
    path += u"/foto.jpg"_s;
    path.insert(100, u"àç"_s);
    return path.left(300);
}

// Latin-1 turns one byte into one character, so an accented letter has to be a single byte in the
// sheet. A line ended by a lone LF would stay joined to the next and upset the line count.
QStringList sheetLines(const QByteArray &bytes) {
    return QString::fromLatin1(bytes).split(u"\r\n"_s);
}

} // namespace

class TestWizardRoad final : public QObject {
    Q_OBJECT

private slots:
    void oneTextQuestion_writesGoldenSheetAndShowsMenu();
    void threeMixedQuestions_pickFilesAndWriteEveryQuestion();
    void threeAnswersAfterFive_writesEmptyAnswersDAndE();
    void pickedLongPath_keptWhole();
    void textLimits_cutTypedTextAtFortyAndFifty();
    void failedWrite_keepsQuestionAndWritesUnderNewName();
    void secondSheetUnderDefaultName_replacesOnlyOnYes();
};

void TestWizardRoad::oneTextQuestion_writesGoldenSheetAndShowsMenu() {
    ScreenHarness harness;
    FITXES_STEP(startTest(harness, goldenGeneral()));
    FITXES_STEP(goldenQuestion(harness));
    FITXES_STEP(harness.click(u"BotoContinuar"_s));

    QCOMPARE(harness.current(), screens::MenuPrincipal);
    QVERIFY(!harness.ended());
    QCOMPARE(harness.fileBytes(u"Test1.html"_s), fixtureBytes(GoldenFile));
    // The question number stays on the last question after the sheet is written; it does not move
    // on to 2.
    QCOMPARE(harness.data.ElementActual, qint16(1));
    QVERIFY(harness.dialogs.calls().isEmpty());
}

// Uses the three kinds once as question and once as answers, paired text/image, image/sound and
// sound/text, so a mix-up of the two sides would show in the sheet.
void TestWizardRoad::threeMixedQuestions_pickFilesAndWriteEveryQuestion() {
    ScreenHarness harness;
    FITXES_STEP(startTest(harness, {u"Animals"_s, QString(), QString(), u"animals.htm"_s}));
    FITXES_STEP(chooseSize(harness, 3, 5));

    // 1: a text question with image answers, all picked.
    QCOMPARE(harness.control<QLabel>(u"NElement1"_s)->text(), u"1"_s);
    FITXES_STEP(chooseFormat(harness, u"texte1"_s, u"imatge2"_s));
    QCOMPARE(harness.control<QPushButton>(u"BotoContinuar"_s)->text(),
             WizardScreen::ConfirmCaption);
    const QStringList images{u"/img/gat.jpg"_s, u"/img/gos.jpg"_s, u"/img/vaca.gif"_s,
                             u"/img/ovella.JPG"_s, u"/img/porc.gif"_s};
    for (qsizetype i = 0; i < images.size(); ++i) {
        // Queued before the click, because the click opens the picker. Row 0 goes to botoA and row
        // 4 to botoE.
        harness.dialogs.answerFile(images[i]);
        FITXES_STEP(harness.click(u"boto"_s + answerLetter(i)));
    }
    // The empty list makes fillQuestion skip the answer boxes, which keeps the five picked paths.
    FITXES_STEP(fillQuestion(harness, u"Quin és el gat?"_s, {}, u"A"_s));
    FITXES_STEP(harness.click(u"BotoContinuar"_s));

    // 2: an image question with sound answers, some picked, some typed.
    QCOMPARE(harness.current(), screens::EntrarTipusPreguntaTest);
    QCOMPARE(harness.control<QLabel>(u"NElement2"_s)->text(), u"2"_s);
    QVERIFY(harness.control<QRadioButton>(u"texte1"_s)->isChecked());
    // Question 1 had image answers, so a checked text option here shows that its choice is not
    // carried over.
    QVERIFY(harness.control<QRadioButton>(u"texte2"_s)->isChecked());
    FITXES_STEP(chooseFormat(harness, u"Imatge1"_s, u"so2"_s));
    harness.dialogs.answerFile(u"/img/granja.gif"_s);
    FITXES_STEP(harness.click(u"BotoPregunta"_s));
    harness.dialogs.answerFile(u"/so/mu.au"_s);
    FITXES_STEP(harness.click(u"botoA"_s));
    harness.dialogs.answerFile(u"/so/bee.au"_s);
    FITXES_STEP(harness.click(u"botoE"_s));
    // The null first entry makes fillQuestion pass over box A, and the list ends at D, so the
    // paths picked for A and E stay as they are.
    FITXES_STEP(fillQuestion(harness, u"Qui fa aquest so?"_s,
                             {QString(), u"c:\\sons\\bub.au"_s, u"mèu.au"_s, u"quec.au"_s},
                             u"E"_s));
    FITXES_STEP(harness.click(u"BotoContinuar"_s));

    // 3: a sound question with text answers, the last one.
    FITXES_STEP(chooseFormat(harness, u"So1"_s, u"texte2"_s));
    QCOMPARE(harness.control<QLabel>(u"NElement"_s)->text(), u"3"_s);
    QCOMPARE(harness.control<QPushButton>(u"BotoContinuar"_s)->text(), WizardScreen::CreateCaption);
    harness.dialogs.answerFile(u"/so/gall.au"_s);
    FITXES_STEP(harness.click(u"BotoPregunta"_s));
    // A null text makes retype select the box's content and press Delete. The box opens with one
    // space, so leaving it alone would put that space in the sheet instead of the empty text
    // expected below.
    FITXES_STEP(fillQuestion(harness, QString(),
                             {u"Gall"_s, u"Gallina"_s, u"Pollet"_s, u"Ànec"_s, u"Oca"_s}, u"A"_s));
    FITXES_STEP(harness.click(u"BotoContinuar"_s));

    QCOMPARE(harness.current(), screens::MenuPrincipal);
    QVERIFY(harness.dialogs.allAnswered());
    QVERIFY2(harness.dialogs.errors().isEmpty(), qPrintable(harness.dialogs.errors().join(u'\n')));
    QVERIFY(harness.dialogs.messages().isEmpty());

    // Each picker used the preset of its kind.
    QList<FileDialogPreset> presets;
    for (const ScriptedDialogs::Call &call : harness.dialogs.calls())
        presets.append(call.preset);
    using enum FileDialogPreset;
    // Five image answers and the image of question 2 give six image pickers; two sound answers and
    // the sound of question 3 give three sound pickers. Typed paths open none.
    const QList<FileDialogPreset> expectedPresets{
        ImageFileDialog, ImageFileDialog, ImageFileDialog, ImageFileDialog, ImageFileDialog,
        ImageFileDialog, SoundFileDialog, SoundFileDialog, SoundFileDialog};
    QCOMPARE(presets, expectedPresets);

    const SheetData &data = harness.data;
    QCOMPARE(data.NumPreguntes, 3.0);
    QCOMPARE(data.NumRespostes, qint16(5));
    QCOMPARE(data.ElementActual, qint16(3));

    const QStringList lines = sheetLines(harness.fileBytes(u"animals.htm"_s));
    // Thirteen lines come before the questions, ten belong to a question and two follow them: 15 +
    // 30 + 1 gives 46 pieces.
    QCOMPARE(lines.size(), 15 + 10 * 3 + 1); // the last line end leaves an empty piece
    QCOMPARE(lines[7], u"        <APPLET CODE=\"FTest.class\" height=2270 width=750>"_s);
    const QString p = u"                <PARAM NAME="_s;
    // Ten lines per question: the two kinds, the text, the file, answers A to E and the right
    // letter. Kinds are written as 1 for text, 2 for image and 3 for sound, and backslashes in a
    // path are not doubled.
    const QStringList expectedQuestions{
        p + u"FormatPreguntes1 VALUE=1>"_s,
        p + u"FormatRespostes1 VALUE=2>"_s,
        p + u"ContingutPreguntes1 VALUE=\"Quin \u00e9s el gat?\">"_s,
        p + u"FitxersPreguntes1 VALUE=\"\">"_s,
        p + u"ContingutRespostesA1 VALUE=\"/img/gat.jpg\">"_s,
        p + u"ContingutRespostesB1 VALUE=\"/img/gos.jpg\">"_s,
        p + u"ContingutRespostesC1 VALUE=\"/img/vaca.gif\">"_s,
        p + u"ContingutRespostesD1 VALUE=\"/img/ovella.JPG\">"_s,
        p + u"ContingutRespostesE1 VALUE=\"/img/porc.gif\">"_s,
        p + u"RespostaBona1 VALUE=\"A\">"_s,
        p + u"FormatPreguntes2 VALUE=2>"_s,
        p + u"FormatRespostes2 VALUE=3>"_s,
        p + u"ContingutPreguntes2 VALUE=\"Qui fa aquest so?\">"_s,
        p + u"FitxersPreguntes2 VALUE=\"/img/granja.gif\">"_s,
        p + u"ContingutRespostesA2 VALUE=\"/so/mu.au\">"_s,
        p + u"ContingutRespostesB2 VALUE=\"c:\\sons\\bub.au\">"_s,
        p + u"ContingutRespostesC2 VALUE=\"m\u00e8u.au\">"_s,
        p + u"ContingutRespostesD2 VALUE=\"quec.au\">"_s,
        p + u"ContingutRespostesE2 VALUE=\"/so/bee.au\">"_s,
        p + u"RespostaBona2 VALUE=\"E\">"_s,
        p + u"FormatPreguntes3 VALUE=3>"_s,
        p + u"FormatRespostes3 VALUE=1>"_s,
        p + u"ContingutPreguntes3 VALUE=\"\">"_s,
        p + u"FitxersPreguntes3 VALUE=\"/so/gall.au\">"_s,
        p + u"ContingutRespostesA3 VALUE=\"Gall\">"_s,
        p + u"ContingutRespostesB3 VALUE=\"Gallina\">"_s,
        p + u"ContingutRespostesC3 VALUE=\"Pollet\">"_s,
        p + u"ContingutRespostesD3 VALUE=\"\u00c0nec\">"_s,
        p + u"ContingutRespostesE3 VALUE=\"Oca\">"_s,
        p + u"RespostaBona3 VALUE=\"A\">"_s,
    };
    QCOMPARE(lines.mid(13, 30), expectedQuestions);
}

// Runs a five-answer test and then a three-answer one on the same harness, so the second starts
// with a record full of old answers.
void TestWizardRoad::threeAnswersAfterFive_writesEmptyAnswersDAndE() {
    ScreenHarness harness;
    FITXES_STEP(startTest(harness, {u"Primer"_s, QString(), QString(), u"primer.htm"_s}));
    FITXES_STEP(chooseSize(harness, 2, 5));
    for (int question = 1; question <= 2; ++question) {
        FITXES_STEP(chooseFormat(harness, u"texte1"_s, u"texte2"_s));
        FITXES_STEP(
            fillQuestion(harness, u"Pregunta"_s, {u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s}, u"D"_s));
        FITXES_STEP(harness.click(u"BotoContinuar"_s));
    }
    QCOMPARE(harness.current(), screens::MenuPrincipal);
    // Makes sure the old answer really is in the record; without it the empty values checked later
    // would prove nothing.
    QCOMPARE(harness.data.ContingutRespostesE[1], u"e"_s);

    // The same record, now a smaller test: its page carries none of the first test's answers.
    harness.navigator.unload(screens::MenuPrincipal);
    FITXES_STEP(harness.settle());
    FITXES_STEP(startTest(harness, goldenGeneral()));
    FITXES_STEP(goldenQuestion(harness));
    FITXES_STEP(harness.click(u"BotoContinuar"_s));
    QCOMPARE(harness.fileBytes(u"Test1.html"_s), fixtureBytes(GoldenFile));
    // Null and empty strings compare equal here, so the check holds for either.
    QCOMPARE(harness.data.ContingutRespostesD[1], QString());
    QCOMPARE(harness.data.ContingutRespostesE[1], QString());
    // Question 2 of the first test is left in the record but not written.
    QCOMPARE(harness.data.ContingutRespostesE[2], u"e"_s);
}

// Puts one path, far longer than the 40 and 50 characters the text boxes take, into the question's
// file and three answers, since those limits must not reach boxes that hold file names.
void TestWizardRoad::pickedLongPath_keptWhole() {
    const QString path = longPath();
    QCOMPARE(path.size(), 300);

    ScreenHarness harness;
    FITXES_STEP(startTest(harness, {u"Camins"_s, QString(), QString(), u"camins.htm"_s}));
    FITXES_STEP(chooseSize(harness, 1, 3));
    FITXES_STEP(chooseFormat(harness, u"Imatge1"_s, u"imatge2"_s));
    harness.dialogs.answerFile(path);
    FITXES_STEP(harness.click(u"BotoPregunta"_s));
    for (const QString &button : {u"botoA"_s, u"botoB"_s}) {
        harness.dialogs.answerFile(path);
        FITXES_STEP(harness.click(button));
    }
    QCOMPARE(harness.control<QLineEdit>(u"texteA"_s)->text(), path);
    // A typed path is not cut either.
    FITXES_STEP(harness.type(u"texteC"_s, path));
    QCOMPARE(harness.control<QLineEdit>(u"texteC"_s)->text(), path);
    FITXES_STEP(chooseEntry(harness, u"RespostaCorrecta"_s, u"B"_s));
    FITXES_STEP(harness.click(u"BotoContinuar"_s));

    QCOMPARE(harness.current(), screens::MenuPrincipal);
    QCOMPARE(harness.data.FitxersPreguntes[1], path);
    QCOMPARE(harness.data.ContingutRespostesA[1], path);
    QCOMPARE(harness.data.ContingutRespostesB[1], path);
    QCOMPARE(harness.data.ContingutRespostesC[1], path);
}

void TestWizardRoad::textLimits_cutTypedTextAtFortyAndFifty() {
    ScreenHarness harness;
    FITXES_STEP(startTest(harness, {u"Llargs"_s, QString(), QString(), u"llargs.htm"_s}));
    FITXES_STEP(chooseSize(harness, 1, 3));
    FITXES_STEP(chooseFormat(harness, u"texte1"_s, u"texte2"_s));
    const QString sixty = QString(60, u'x');
    // The box opens with one space, which retype removes first. Typed after it, the text would be
    // the space and 49 letters, not 50 letters.
    FITXES_STEP(retype(harness, u"Text5"_s, sixty));
    FITXES_STEP(harness.type(u"texteA"_s, sixty));
    QCOMPARE(harness.control<QLineEdit>(u"Text5"_s)->text(), QString(50, u'x'));
    QCOMPARE(harness.control<QLineEdit>(u"texteA"_s)->text(), QString(40, u'x'));
}

void TestWizardRoad::failedWrite_keepsQuestionAndWritesUnderNewName() {
    ScreenHarness harness;
    // The folder does not exist, so the file can't be opened for writing.
    const QString missing = u"no-such-folder/Test1.html"_s;
    FITXES_STEP(startTest(harness, goldenGeneral(missing)));
    FITXES_STEP(goldenQuestion(harness));

    // After the failure message the wizard asks for another name. Cancelling that prompt is what
    // leaves the user on the question.
    harness.dialogs.cancelText();
    FITXES_STEP(harness.click(u"BotoContinuar"_s));
    QCOMPARE(harness.dialogs.messages().size(), 1);
    QVERIFY(harness.dialogs.messages().constFirst().contains(missing));
    QCOMPARE(harness.dialogs.questions().size(), 1);
    QVERIFY2(harness.dialogs.errors().isEmpty(), qPrintable(harness.dialogs.errors().join(u'\n')));

    // Still on the last question, with everything typed and confirmed kept.
    QCOMPARE(harness.current(), screens::EntrarDadesTest);
    QCOMPARE(harness.control<QLineEdit>(u"texteC"_s)->text(), u"Vermell"_s);
    QCOMPARE(harness.control<QPushButton>(u"BotoContinuar"_s)->text(), WizardScreen::CreateCaption);
    // The answers are in the record although the write failed, and the question number has not
    // moved, so the next press can try again.
    QCOMPARE(harness.data.ContingutRespostesA[1], u"Blau"_s);
    QCOMPARE(harness.data.ElementActual, qint16(1));
    QVERIFY(!harness.ended());

    // Pressing again fails on the same name; a new one writes the same sheet, nothing doubled.
    harness.dialogs.answerText(u"Desada.html"_s);
    FITXES_STEP(harness.click(u"BotoContinuar"_s));
    QCOMPARE(harness.current(), screens::MenuPrincipal);
    // One message per press: the first name is tried again before a new one is asked for.
    QCOMPARE(harness.dialogs.messages().size(), 2);
    QVERIFY(harness.dialogs.allAnswered());
    QCOMPARE(harness.fileBytes(u"Desada.html"_s), fixtureBytes(GoldenFile));
}

// Puts a file under the default name first, then goes through No and cancel, No and a new name,
// and Yes, comparing the bytes on disk after each way.
void TestWizardRoad::secondSheetUnderDefaultName_replacesOnlyOnYes() {
    ScreenHarness harness;
    const QByteArray first = "la primera fitxa, que no s'ha de perdre";
    QFile earlier(harness.pathOf(u"Test1.html"_s));
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write(first);
    earlier.close();
    const QString question = u"Ja existeix el fitxer «Test1.html». Vols substituir-lo?"_s;
    FITXES_STEP(startTest(harness, goldenGeneral()));
    FITXES_STEP(goldenQuestion(harness));

    // No: the name prompt offers that name, and cancelling it writes nothing.
    harness.dialogs.answerYesNo(false);
    // The answers are queued in the order the dialogs come: first the yes/no question, then the
    // name prompt that No leads to.
    harness.dialogs.cancelText();
    FITXES_STEP(harness.click(u"BotoContinuar"_s));
    QCOMPARE(harness.dialogs.questions(),
             (QStringList{question, u"Quin nom vols donar al fitxer de la fitxa?"_s}));
    QCOMPARE(harness.dialogs.calls().at(1).title, u"DEMANAR NOM"_s);
    QCOMPARE(harness.dialogs.calls().at(1).defaultText, u"Test1.html"_s);
    QCOMPARE(harness.fileBytes(u"Test1.html"_s), first);
    QCOMPARE(harness.current(), screens::EntrarDadesTest);
    QVERIFY(harness.dialogs.messages().isEmpty());

    // No, then a name that is free: written there, the first sheet kept.
    harness.dialogs.answerYesNo(false);
    harness.dialogs.answerText(u"Test2.html"_s);
    FITXES_STEP(harness.click(u"BotoContinuar"_s));
    QCOMPARE(harness.current(), screens::MenuPrincipal);
    QCOMPARE(harness.fileBytes(u"Test2.html"_s), fixtureBytes(GoldenFile));
    QCOMPARE(harness.fileBytes(u"Test1.html"_s), first);

    // Yes replaces it.
    FITXES_STEP(harness.click(u"Command2"_s));
    // The menu is already open, so the fields are filled directly and not through startTest. The
    // file name is left untouched: the screen offers Test1.html again, as the question checked
    // below proves.
    FITXES_STEP(harness.type(u"Text2"_s, goldenGeneral().title));
    FITXES_STEP(harness.type(u"Text3"_s, goldenGeneral().rightSound));
    FITXES_STEP(harness.type(u"Text4"_s, goldenGeneral().wrongSound));
    FITXES_STEP(harness.click(u"BotoContinuar"_s));
    FITXES_STEP(goldenQuestion(harness));
    harness.dialogs.answerYesNo(true);
    FITXES_STEP(harness.click(u"BotoContinuar"_s));
    QCOMPARE(harness.dialogs.questions().constLast(), question);
    QCOMPARE(harness.current(), screens::MenuPrincipal);
    QCOMPARE(harness.fileBytes(u"Test1.html"_s), fixtureBytes(GoldenFile));
    QVERIFY(harness.dialogs.allAnswered());
}

} // namespace fitxes::testing

// QTEST_MAIN supplies main and the application object that widgets need. The moc include follows
// because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(fitxes::testing::TestWizardRoad)
#include "tst_testwizardroad.moc"
