// The whole road of a relation sheet, from the menu to the saved files and back.

#include "RelationSteps.h"
#include "WizardScreen.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace fitxes::testing;
using Call = fitxes::testing::ScriptedDialogs::Call;

namespace screens = fitxes::screens;

namespace {

// No test creates this folder, so writing a first sheet to this path fails.
const QString MissingFolderName = u"no-hi-es/Relacio1.html"_s;

// General data into fileName, then two text pairs; the last one is confirmed.
void makeTwoTextPairs(ScreenHarness &harness, const QString &fileName) {
    FITXES_STEP(enterGeneralData(harness, fileName));
    FITXES_STEP(chooseKinds(harness, u"2"_s, u"Texte1"_s, u"Texte2"_s));
    FITXES_STEP(enterPair(harness, u"França"_s, u"París"_s));
    // Confirming the second of two pairs starts the save, and the prompts that follow open inside
    // this step. Callers must therefore queue their dialog answers before they call this function.
    FITXES_STEP(enterPair(harness, u"Itàlia"_s, u"Roma"_s));
}

// Drops the lines that hold "Aleatori", so two sheets can be compared apart from their drawn
// orders; for two pairs that means EsquerraAleatori1, DretaAleatori1, EsquerraAleatori2 and
// DretaAleatori2. Splitting at '\n' keeps each '\r' on its line, so a difference in line endings
// still shows.
QList<QByteArray> linesWithoutOrders(const QByteArray &page) {
    QList<QByteArray> lines = page.split('\n');
    lines.removeIf([](const QByteArray &line) { return line.contains("Aleatori"); });
    return lines;
}

// Lists the files directly in the harness folder; subfolders and what they hold stay out. Names
// sort with capitals first, which is why the expected lists put "Relacio1.html" before "b.htm".
QStringList filesIn(const ScreenHarness &harness) {
    return QDir(harness.folder()).entryList(QDir::Files, QDir::Name);
}

} // namespace

// Drives the wizard through its controls, then checks the files, the sheet data and the recorded
// dialogs. Each test builds its own ScreenHarness. Order matters within a test: answers are queued
// first, then comes the step that opens the dialogs, then calls() is read in the order the dialogs
// appeared. Qt Test takes the rows for a slot from the slot of the same name ending in _data.
class RelationRoadTest final : public QObject {
    Q_OBJECT

private slots:
    void twoTextPairs_fromMenu_writeGoldenSheetAndReturnToMenu();
    void threeImageSoundPairs_pickersFillBoxesAndCancelEmptiesThem();
    void copies_defaultCancelTyped_writeOnlyGivenNamesWithFreshOrders();
    void copyName_cancelledOrEmptied_writesNothingAndKeepsItsNumber_data();
    void copyName_cancelledOrEmptied_writesNothingAndKeepsItsNumber();
    void cancelOnPairTwoOfFour_writesNothingAndNextSheetStartsAtOne();
    void firstSheetWriteFails_newNameWorksAndBecomesNomFitxer();
    void firstSheetWriteFails_cancelKeepsLastPairToTryAgain_data();
    void firstSheetWriteFails_cancelKeepsLastPairToTryAgain();
    void copyWriteFails_cancelAsksAgainWithSameNumber();
    void copies_goBesideTheFirstSheet_andAskBeforeReplacing();
};

void RelationRoadTest::twoTextPairs_fromMenu_writeGoldenSheetAndReturnToMenu() {
    ScreenHarness harness;
    // Left by an earlier sheet with more pairs: must not reach this one.
    harness.data.Esquerra[3] = u"Alemanya"_s;
    // Pairs are stored from index 1, so index 3 lies just past the two pairs of this sheet.
    harness.data.Dreta[3] = u"Berlín"_s;

    FITXES_STEP(enterGeneralData(harness, u"Relacio1.html"_s));
    FITXES_STEP(chooseKinds(harness, u"2"_s, u"Texte1"_s, u"Texte2"_s));

    QCOMPARE(harness.control<QLabel>(u"NElement1"_s)->text(), u"1"_s);
    QCOMPARE(harness.control<QLabel>(u"NElement2"_s)->text(), u"1"_s);
    // The caption depends on whether more pairs follow: of two pairs, the first shows "Continuar
    // »»" and the second "Crear Fitxa".
    QCOMPARE(harness.control<QPushButton>(u"BotoContinuar"_s)->text(), u"Continuar »»"_s);
    FITXES_STEP(enterPair(harness, u"França"_s, u"París"_s));

    QCOMPARE(harness.current(), screens::EntrarDadesRelacions);
    QVERIFY(!harness.ended());
    QCOMPARE(harness.control<QLabel>(u"NElement1"_s)->text(), u"2"_s);
    QCOMPARE(harness.control<QLabel>(u"NElement2"_s)->text(), u"2"_s);
    QCOMPARE(harness.control<QPushButton>(u"BotoContinuar"_s)->text(), u"Crear Fitxa"_s);
    QVERIFY(harness.control<QLineEdit>(u"texteesquerra"_s)->text().isEmpty());
    QVERIFY(filesIn(harness).isEmpty());

    harness.dialogs.answerYesNo(false);
    FITXES_STEP(enterPair(harness, u"Itàlia"_s, u"Roma"_s));

    // The whole page is compared, drawn orders included, so this match also depends on the harness
    // giving the same random draws on each run.
    QCOMPARE(harness.fileBytes(u"Relacio1.html"_s),
             fixtureBytes(u"relations-road-two-text-pairs.htm"_s));
    QCOMPARE(filesIn(harness), QStringList{u"Relacio1.html"_s});
    QCOMPARE(harness.dialogs.questions(), QStringList{copyQuestion(2)});
    QCOMPARE(harness.dialogs.calls().constFirst().title, u"REPETIR"_s);
    QCOMPARE(harness.current(), screens::MenuPrincipal);
    QVERIFY(!harness.ended());
    QVERIFY(harness.dialogs.errors().isEmpty());
}

// File answers are used up in the order of the clicks, so each group of queued answers below has
// to follow the clicks beneath it.
void RelationRoadTest::threeImageSoundPairs_pickersFillBoxesAndCancelEmptiesThem() {
    using fitxes::FileDialogPreset;
    ScreenHarness harness;
    FITXES_STEP(enterGeneralData(harness, u"animals.html"_s));
    FITXES_STEP(chooseKinds(harness, u"3"_s, u"Imatge1"_s, u"So2"_s));

    harness.dialogs.answerFile(u"/fotos/gat.jpg"_s);
    harness.dialogs.answerFile(u"/sons/gat.au"_s);
    FITXES_STEP(harness.click(u"boto1"_s));
    FITXES_STEP(harness.click(u"boto2"_s));
    QCOMPARE(harness.control<QLineEdit>(u"texteesquerra"_s)->text(), u"/fotos/gat.jpg"_s);
    QCOMPARE(harness.control<QLineEdit>(u"textedreta"_s)->text(), u"/sons/gat.au"_s);
    FITXES_STEP(harness.click(u"BotoContinuar"_s));

    // Pair 2: a picked image, then a cancelled pick, leaves nothing to confirm.
    harness.dialogs.answerFile(u"/fotos/gos.jpg"_s);
    harness.dialogs.cancelFile();
    harness.dialogs.answerFile(u"/sons/gos.au"_s);
    FITXES_STEP(harness.click(u"boto1"_s));
    FITXES_STEP(harness.click(u"boto1"_s));
    FITXES_STEP(harness.click(u"boto2"_s));
    // The cancelled second pick emptied the box instead of leaving the path from the first pick in
    // place.
    QVERIFY(harness.control<QLineEdit>(u"texteesquerra"_s)->text().isEmpty());
    FITXES_STEP(harness.click(u"BotoContinuar"_s));
    QCOMPARE(harness.dialogs.messages(), QStringList{u"Has d'indicar la imatge de l'esquerra!!"_s});
    // A refused pair is not counted, so the number stays at 2. The sound already picked stays in
    // its box, and typing the left path is enough for the next click to go through.
    QCOMPARE(harness.control<QLabel>(u"NElement1"_s)->text(), u"2"_s);
    // A path typed by hand, with a drive, backslashes and blanks.
    FITXES_STEP(harness.type(u"texteesquerra"_s, u"C:\\Mis Fotos\\gos 2.gif"_s));
    FITXES_STEP(harness.click(u"BotoContinuar"_s));

    harness.dialogs.answerFile(u"/fotos/ocell.jpg"_s);
    harness.dialogs.answerFile(u"/sons/ocell.au"_s);
    harness.dialogs.answerYesNo(false);
    FITXES_STEP(harness.click(u"boto1"_s));
    FITXES_STEP(harness.click(u"boto2"_s));
    QCOMPARE(harness.control<QPushButton>(u"BotoContinuar"_s)->text(), u"Crear Fitxa"_s);
    FITXES_STEP(harness.click(u"BotoContinuar"_s));

    QList<FileDialogPreset> presets;
    for (const Call &call : harness.dialogs.calls()) {
        if (call.kind == Call::Kind::File)
            presets.append(call.preset);
    }
    const auto image = FileDialogPreset::ImageFileDialog;
    const auto sound = FileDialogPreset::SoundFileDialog;
    // Seven dialogs for three pairs: two for the first, three for the second and two for the
    // third. The cancelled pick is recorded like the others, hence the two images in a row.
    QCOMPARE(presets, (QList<FileDialogPreset>{image, sound, image, image, sound, image, sound}));

    const QByteArray page = harness.fileBytes(u"animals.html"_s);
    QVERIFY(page.contains("height=499.999992370605 width=750>\r\n"));
    QVERIFY(page.contains("<PARAM NAME=NumBotons VALUE=3>\r\n"));
    QVERIFY(page.contains("<PARAM NAME=ContingutEsquerra VALUE=2>\r\n"));
    QVERIFY(page.contains("<PARAM NAME=ContingutDreta VALUE=3>\r\n"));
    // This is searched for as one unbroken run, so it also pins the order of the pairs and that
    // nothing stands between Dreta3 and the end of the applet. The doubled backslashes are C++
    // escapes: the page holds the typed path with single ones.
    QVERIFY(page.contains(
        "<PARAM NAME=Esquerra1 VALUE=\"/fotos/gat.jpg\">\r\n"
        "                <PARAM NAME=Dreta1 VALUE=\"/sons/gat.au\">\r\n"
        "                <PARAM NAME=Esquerra2 VALUE=\"C:\\Mis Fotos\\gos 2.gif\">\r\n"
        "                <PARAM NAME=Dreta2 VALUE=\"/sons/gos.au\">\r\n"
        "                <PARAM NAME=Esquerra3 VALUE=\"/fotos/ocell.jpg\">\r\n"
        "                <PARAM NAME=Dreta3 VALUE=\"/sons/ocell.au\">\r\n"
        "        </APPLET>\r\n"));
    QCOMPARE(harness.current(), screens::MenuPrincipal);
    QVERIFY(harness.dialogs.errors().isEmpty());
}

// Runs through four copy questions: "Relacio2.htm" is written as number 2, the name for number 3
// is cancelled, number 3 is offered again and written as "prova", and number 4 is refused.
void RelationRoadTest::copies_defaultCancelTyped_writeOnlyGivenNamesWithFreshOrders() {
    ScreenHarness harness;
    // The first sheet draws the first eight values; the first copy the next four.
    harness.random.setValues(
        {0.3f, 0.9f, 0.1f, 0.6f, 0.8f, 0.25f, 0.75f, 0.5f, 0.9f, 0.3f, 0.6f, 0.8f});
    harness.dialogs.answerYesNo(true);
    harness.dialogs.answerText(u"Relacio2.htm"_s); // the default, accepted
    harness.dialogs.answerYesNo(true);
    harness.dialogs.cancelText();
    harness.dialogs.answerYesNo(true);
    harness.dialogs.answerText(u"prova"_s);
    harness.dialogs.answerYesNo(false);
    // The copies are asked for over the last pair, still on screen.
    bool lastPairShown = false;
    // The hook runs while the first question is up, in the middle of the call below. It writes to
    // a local by reference, so that local must outlive the call. The flag starts as false, so a
    // hook that did not run fails the test too.
    harness.dialogs.onNextQuestion([&harness, &lastPairShown] {
        lastPairShown =
            harness.control<QPushButton>(u"BotoContinuar"_s)->text() == u"Crear Fitxa"_s &&
            harness.control<QLineEdit>(u"textedreta"_s)->text() == u"Roma"_s;
    });
    FITXES_STEP(makeTwoTextPairs(harness, u"Relacio1.html"_s));

    QVERIFY(lastPairShown);
    QVERIFY(harness.dialogs.allAnswered());
    QVERIFY(harness.dialogs.errors().isEmpty());
    QStringList questions;
    QStringList titles;
    QStringList defaults;
    for (const Call &call : harness.dialogs.calls()) {
        titles.append(call.title);
        if (call.kind == Call::Kind::YesNo)
            questions.append(call.text);
        else if (call.kind == Call::Kind::Text)
            defaults.append(call.defaultText);
    }
    QCOMPARE(questions,
             (QStringList{copyQuestion(2), copyQuestion(3), copyQuestion(3), copyQuestion(4)}));
    // The default carries the number of the question before it; number 3 comes twice because the
    // cancelled round did not use it up. It ends in ".htm" even though the first sheet is
    // "Relacio1.html".
    QCOMPARE(defaults, (QStringList{u"Relacio2.htm"_s, u"Relacio3.htm"_s, u"Relacio3.htm"_s}));
    QCOMPARE(titles, (QStringList{u"REPETIR"_s, u"DEMANAR NOM"_s, u"REPETIR"_s, u"DEMANAR NOM"_s,
                                  u"REPETIR"_s, u"DEMANAR NOM"_s, u"REPETIR"_s}));
    QCOMPARE(harness.dialogs.calls().at(1).text,
             u"Quin nom vols donar al fitxer de la nova fitxa?"_s);

    QCOMPARE(filesIn(harness), (QStringList{u"Relacio1.html"_s, u"Relacio2.htm"_s, u"prova"_s}));
    QCOMPARE(harness.data.NomFitxer, u"Relacio1.html"_s);
    // One reseed for each of the three sheets written; the cancelled name adds none.
    QCOMPARE(harness.random.reseeds(), 3);
    const QByteArray first = harness.fileBytes(u"Relacio1.html"_s);
    const QByteArray copy = harness.fileBytes(u"Relacio2.htm"_s);
    // The first sheet begins its left order with 1 and the copy with 2, so the copy did not take
    // over the orders already drawn.
    QVERIFY(first.contains("EsquerraAleatori1 VALUE=1>"));
    QVERIFY(copy.contains("<PARAM NAME=EsquerraAleatori1 VALUE=2>\r\n"
                          "                <PARAM NAME=DretaAleatori1 VALUE=1>\r\n"
                          "                <PARAM NAME=EsquerraAleatori2 VALUE=1>\r\n"
                          "                <PARAM NAME=DretaAleatori2 VALUE=2>\r\n"));
    QCOMPARE(linesWithoutOrders(copy), linesWithoutOrders(first));
    // The twelve set values are used up before "prova" is written, so its orders are left out and
    // the rest of the page is compared.
    QCOMPARE(linesWithoutOrders(harness.fileBytes(u"prova"_s)), linesWithoutOrders(first));

    QCOMPARE(harness.current(), screens::MenuPrincipal);
    QVERIFY(!harness.ended());
}

void RelationRoadTest::copyName_cancelledOrEmptied_writesNothingAndKeepsItsNumber_data() {
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("prompt cancelled") << true;
    QTest::newRow("name emptied") << false;
}

// A round that yields no name does not use up its number: question 2, no name, question 2 again,
// "Relacio2.htm" written, question 3 refused. Both rows must end alike.
void RelationRoadTest::copyName_cancelledOrEmptied_writesNothingAndKeepsItsNumber() {
    QFETCH(bool, cancelled);
    ScreenHarness harness;
    harness.dialogs.answerYesNo(true);
    if (cancelled)
        harness.dialogs.cancelText();
    else
        harness.dialogs.answerText(u""_s);
    harness.dialogs.answerYesNo(true);
    harness.dialogs.answerText(u"Relacio2.htm"_s);
    harness.dialogs.answerYesNo(false);
    FITXES_STEP(makeTwoTextPairs(harness, u"Relacio1.html"_s));

    QVERIFY(harness.dialogs.allAnswered());
    QVERIFY(harness.dialogs.errors().isEmpty());
    QStringList questions;
    QStringList defaults;
    for (const Call &call : harness.dialogs.calls()) {
        if (call.kind == Call::Kind::YesNo)
            questions.append(call.text);
        else if (call.kind == Call::Kind::Text)
            defaults.append(call.defaultText);
    }
    QCOMPARE(questions, (QStringList{copyQuestion(2), copyQuestion(2), copyQuestion(3)}));
    QCOMPARE(defaults, (QStringList{u"Relacio2.htm"_s, u"Relacio2.htm"_s}));
    QVERIFY(harness.dialogs.messages().isEmpty());
    QCOMPARE(filesIn(harness), (QStringList{u"Relacio1.html"_s, u"Relacio2.htm"_s}));
    QCOMPARE(harness.current(), screens::MenuPrincipal);
}

// Leaves a sheet while its second pair is being typed, then starts another in the same harness,
// where a pair count carried over would show.
void RelationRoadTest::cancelOnPairTwoOfFour_writesNothingAndNextSheetStartsAtOne() {
    ScreenHarness harness;
    FITXES_STEP(enterGeneralData(harness, u"Relacio1.html"_s));
    FITXES_STEP(chooseKinds(harness, u"4"_s, u"Texte1"_s, u"Texte2"_s));
    FITXES_STEP(enterPair(harness, u"u"_s, u"one"_s));
    FITXES_STEP(harness.type(u"texteesquerra"_s, u"dos"_s));
    harness.dialogs.answerYesNo(true);
    FITXES_STEP(harness.click(u"Command1"_s));

    QCOMPARE(harness.current(), screens::MenuPrincipal);
    QVERIFY(filesIn(harness).isEmpty());
    QCOMPARE(harness.dialogs.questions(), QStringList{fitxes::WizardScreen::LeaveQuestion});
    // Pairs enter the data when they are confirmed. "u" was confirmed and stays there after
    // leaving; "dos" was typed but not confirmed, so index 2 is still empty.
    QCOMPARE(harness.data.Esquerra[1], u"u"_s);
    QVERIFY(harness.data.Esquerra[2].isEmpty());

    FITXES_STEP(enterGeneralData(harness, u"Relacio1.html"_s));
    FITXES_STEP(chooseKinds(harness, u"2"_s, u"Texte1"_s, u"Texte2"_s));
    QCOMPARE(harness.control<QLabel>(u"NElement1"_s)->text(), u"1"_s);
}

void RelationRoadTest::firstSheetWriteFails_newNameWorksAndBecomesNomFitxer() {
    ScreenHarness harness;
    // A message takes nothing from the queued answers, so the first text goes to the name prompt
    // that follows the failed write. Then come yes to copy 2, its name, and no to copy 3.
    harness.dialogs.answerText(u"bona.html"_s);
    harness.dialogs.answerYesNo(true);
    harness.dialogs.answerText(u"Relacio2.htm"_s);
    harness.dialogs.answerYesNo(false);
    FITXES_STEP(makeTwoTextPairs(harness, MissingFolderName));

    const QList<Call> &calls = harness.dialogs.calls();
    // The calls run message, name prompt, copy question. The prompt starts out with the name that
    // failed, and the name given there replaces it in NomFitxer.
    QCOMPARE(calls.at(0).kind, Call::Kind::Message);
    QVERIFY2(calls.at(0).text.contains(MissingFolderName), qPrintable(calls.at(0).text));
    QCOMPARE(calls.at(1).kind, Call::Kind::Text);
    QCOMPARE(calls.at(1).defaultText, MissingFolderName);
    QCOMPARE(calls.at(2).text, copyQuestion(2));
    QCOMPARE(harness.data.NomFitxer, u"bona.html"_s);
    QCOMPARE(filesIn(harness), (QStringList{u"Relacio2.htm"_s, u"bona.html"_s}));
    QVERIFY(harness.fileBytes(u"bona.html"_s).contains("<PARAM NAME=Dreta2 VALUE=\"Roma\">"));
    QCOMPARE(harness.current(), screens::MenuPrincipal);
    QVERIFY(harness.dialogs.errors().isEmpty());
}

void RelationRoadTest::firstSheetWriteFails_cancelKeepsLastPairToTryAgain_data() {
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("prompt cancelled") << true;
    QTest::newRow("name emptied") << false;
}

// Without a new name the screen stays on the last pair with all that was entered. The first half
// checks that kept state, the second that one more click is enough to write the sheet from it.
void RelationRoadTest::firstSheetWriteFails_cancelKeepsLastPairToTryAgain() {
    QFETCH(bool, cancelled);
    ScreenHarness harness;
    if (cancelled)
        harness.dialogs.cancelText();
    else
        harness.dialogs.answerText(u""_s);
    FITXES_STEP(makeTwoTextPairs(harness, MissingFolderName));

    QCOMPARE(harness.current(), screens::EntrarDadesRelacions);
    QVERIFY(!harness.ended());
    QVERIFY(filesIn(harness).isEmpty());
    QCOMPARE(harness.control<QLineEdit>(u"texteesquerra"_s)->text(), u"Itàlia"_s);
    QCOMPARE(harness.control<QLineEdit>(u"textedreta"_s)->text(), u"Roma"_s);
    QCOMPARE(harness.control<QPushButton>(u"BotoContinuar"_s)->text(), u"Crear Fitxa"_s);
    QCOMPARE(harness.data.ElementActual, 2);
    QCOMPARE(harness.data.Esquerra[1], u"França"_s);
    QCOMPARE(harness.data.Dreta[2], u"Roma"_s);
    QCOMPARE(harness.data.NomFitxer, MissingFolderName);

    // Pressing "Crear Fitxa" again offers the save anew.
    harness.dialogs.answerText(u"ara.html"_s);
    harness.dialogs.answerYesNo(false);
    // NomFitxer still leads to the absent folder, so this click asks for a name again before it
    // reaches the copy question.
    FITXES_STEP(harness.click(u"BotoContinuar"_s));
    QCOMPARE(filesIn(harness), QStringList{u"ara.html"_s});
    const QByteArray page = harness.fileBytes(u"ara.html"_s);
    // "\xE7" is ç as a single Latin-1 byte. The literal is split after it because a hex escape
    // takes in all the hex digits that follow, and the "a" would be read as one of them.
    QVERIFY(page.contains("<PARAM NAME=Esquerra1 VALUE=\"Fran\xE7"
                          "a\">"));
    QVERIFY(page.contains("<PARAM NAME=Dreta2 VALUE=\"Roma\">"));
    QCOMPARE(harness.current(), screens::MenuPrincipal);
    QVERIFY(harness.dialogs.allAnswered());
    QVERIFY(harness.dialogs.errors().isEmpty());
}

void RelationRoadTest::copyWriteFails_cancelAsksAgainWithSameNumber() {
    ScreenHarness harness;
    harness.dialogs.answerYesNo(true);
    harness.dialogs.answerText(u"no-hi-es/a.htm"_s);
    harness.dialogs.cancelText(); // gives up on the failed copy
    harness.dialogs.answerYesNo(true);
    harness.dialogs.answerText(u"no-hi-es/b.htm"_s);
    harness.dialogs.answerText(u"b.htm"_s); // another name, which works
    harness.dialogs.answerYesNo(false);
    FITXES_STEP(makeTwoTextPairs(harness, u"Relacio1.html"_s));

    QStringList questions;
    for (const Call &call : harness.dialogs.calls()) {
        if (call.kind == Call::Kind::YesNo)
            questions.append(call.text);
    }
    // Number 2 is asked twice because the first round wrote nothing. The second round also failed
    // once, but another name settled it within the same round, so number 3 follows.
    QCOMPARE(questions, (QStringList{copyQuestion(2), copyQuestion(2), copyQuestion(3)}));
    QCOMPARE(harness.dialogs.messages().size(), 2);
    QVERIFY(harness.dialogs.messages().at(0).contains(u"no-hi-es/a.htm"_s));
    QCOMPARE(filesIn(harness), (QStringList{u"Relacio1.html"_s, u"b.htm"_s}));
    // A new name given for a copy leaves NomFitxer alone, unlike one given for the first sheet.
    QCOMPARE(harness.data.NomFitxer, u"Relacio1.html"_s);
    QCOMPARE(harness.current(), screens::MenuPrincipal);
    QVERIFY(harness.dialogs.allAnswered());
    QVERIFY(harness.dialogs.errors().isEmpty());
}

// A copy's name is taken relative to the first sheet's folder, here "classe", and not to the
// working folder. If a file of that name is there, a question comes before it is replaced. The
// text "abans" in the two earlier files shows whether they were touched.
void RelationRoadTest::copies_goBesideTheFirstSheet_andAskBeforeReplacing() {
    ScreenHarness harness;
    QVERIFY(QDir(harness.folder()).mkdir(u"classe"_s));
    const QString first = harness.pathOf(u"classe/Relacio1.html"_s);
    // A copy of that name is already there, and another one in the working folder.
    for (const QString &name : {u"classe/Relacio2.htm"_s, u"Relacio3.htm"_s}) {
        // The QFile closes itself at the end of each round of the loop, so both files are complete
        // on disk before the wizard starts.
        QFile earlier(harness.pathOf(name));
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("abans");
    }
    harness.dialogs.answerYesNo(true);
    harness.dialogs.answerText(u"Relacio2.htm"_s);
    harness.dialogs.answerYesNo(false); // do not replace classe/Relacio2.htm
    // Refusing to replace the file brings the name prompt back, and cancelling that prompt ends
    // the round.
    harness.dialogs.cancelText();
    harness.dialogs.answerYesNo(true);
    harness.dialogs.answerText(u"Relacio3.htm"_s); // free beside the first sheet
    harness.dialogs.answerYesNo(true);
    harness.dialogs.answerText(u"./Relacio1.html"_s); // the first sheet itself
    harness.dialogs.answerYesNo(true);
    harness.dialogs.answerYesNo(false);
    FITXES_STEP(makeTwoTextPairs(harness, first));

    QVERIFY(harness.dialogs.allAnswered());
    QVERIFY(harness.dialogs.errors().isEmpty());
    // questions() counts name prompts as well as yes/no questions. Copy question, name and replace
    // question put this one at index 2. The prompt after the refusal is 3, the second round takes
    // 4 and 5, and the third takes 6, 7 and its replace question at 8.
    QCOMPARE(harness.dialogs.questions().at(2),
             u"Ja existeix el fitxer «Relacio2.htm». Vols substituir-lo?"_s);
    QCOMPARE(harness.dialogs.questions().at(8),
             u"Ja existeix el fitxer «./Relacio1.html». Vols substituir-lo?"_s);
    QCOMPARE(harness.fileBytes(u"classe/Relacio2.htm"_s), QByteArray("abans"));
    QCOMPARE(harness.fileBytes(u"Relacio3.htm"_s), QByteArray("abans"));
    const QByteArray copy = harness.fileBytes(u"classe/Relacio3.htm"_s);
    QCOMPARE(linesWithoutOrders(copy),
             linesWithoutOrders(harness.fileBytes(u"classe/Relacio1.html"_s)));
    // filesIn does not look into "classe", so the one name listed is the file set up earlier: no
    // copy landed in the working folder.
    QCOMPARE(filesIn(harness), QStringList{u"Relacio3.htm"_s});
    QCOMPARE(harness.data.NomFitxer, first);
    QCOMPARE(harness.current(), screens::MenuPrincipal);
}

// The class with Q_OBJECT is defined in this .cpp, so its generated moc code has to be included
// here, after the class.
QTEST_MAIN(RelationRoadTest)
#include "tst_relationroad.moc"
