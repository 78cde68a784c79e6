// Changing an opened sheet through the real screens of its wizard, and saving it again.

#include "EditSession.h"
#include "ProgramScreenNames.h"
#include "ScreenControls.h"
#include "ScreenHarness.h"
#include "SheetReader.h"
#include "TestSheetWriter.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace Qt::Literals::StringLiterals;
using namespace fitxes;
using namespace fitxes::testing;

namespace {

// Menu "5", the sheet picked, and its general data screen shown.
void openFromMenu(ScreenHarness &h, const QString &path, const QString &generalScreen) {
    // Leaves the general data screen showing with the sheet's values already in its boxes, so that
    // callers can check them before the first Continuar.
    FITXES_STEP(h.show(screens::MenuPrincipal));
    // The answer is queued before the click, because the file dialog opens and wants its answer
    // while Command5 is being handled.
    h.dialogs.answerFile(path);
    FITXES_STEP(h.click(u"Command5"_s));
    QCOMPARE(h.current(), generalScreen);
}

QString boxText(const ScreenHarness &h, const QString &name) {
    auto *box = h.control<QLineEdit>(name);
    return box ? box->text() : u"<none>"_s;
}

QString chosenText(const ScreenHarness &h, const QString &name) {
    auto *list = h.control<QComboBox>(name);
    return list ? list->currentText() : u"<none>"_s;
}

// False stands both for an unchecked button and for a missing one. The result is therefore
// conclusive only when true is expected, which is how the tests here use it.
bool isChosen(const ScreenHarness &h, const QString &name) {
    auto *option = h.control<QRadioButton>(name);
    return option && option->isChecked();
}

// The old text is cleared first so that the box ends up holding the new text alone. The box must
// exist, since the pointer is used without a check.
void replaceText(ScreenHarness &h, const QString &name, const QString &text) {
    h.control<QLineEdit>(name)->clear();
    FITXES_STEP(h.type(name, text));
}

// Selects the first occurrence of a word of the first line and hides it.
void hideWord(ScreenHarness &h, const QString &word) {
    // The search is a plain, case-sensitive substring match from the start of the document, so a
    // word must be chosen that doesn't occur earlier inside another one. In toPlainText a line
    // break counts as one character, as it does for cursor positions, so the index found can serve
    // directly as a position.
    QPlainTextEdit *box = textBox(h);
    const int start = static_cast<int>(box->document()->toPlainText().indexOf(word));
    QVERIFY2(start >= 0, qPrintable(word));
    QTextCursor cursor = box->textCursor();
    // The first call moves anchor and position together, the second moves the position only, which
    // spans the selection. For "gat" in "El gat menja peix." start is 3 and characters 3 to 5 are
    // selected.
    cursor.setPosition(start);
    cursor.setPosition(start + static_cast<int>(word.size()), QTextCursor::KeepAnchor);
    // textCursor() returned a copy, so the selection reaches the box only when the cursor is set
    // back. Seleccionar then works on that selection.
    box->setTextCursor(cursor);
    FITXES_STEP(h.click(u"Seleccionar"_s));
}

// Rows count from 0 in the order the list shows. The row has to be made current before the click,
// because Treure takes out the current entry.
void takeBack(ScreenHarness &h, int row) {
    h.control<QListWidget>(u"Llista"_s)->setCurrentRow(row);
    FITXES_STEP(h.click(u"Treure"_s));
}

// The relation road of an opened two-pair sheet up to its second pair, checking the kinds.
void relationsToSecondPair(ScreenHarness &h) {
    // Ends on the data screen while the first pair is still showing. The click that brings up the
    // second pair is left to the caller, which checks the first pair's texts before it.
    FITXES_STEP(h.click(u"BotoContinuar"_s));
    QCOMPARE(h.current(), screens::ElegirTipusRelacions);
    QCOMPARE(chosenText(h, u"NBotons"_s), u"2"_s);
    // Both radio buttons are expected to be checked at once, so they must stay in separate
    // exclusive groups.
    QVERIFY(isChosen(h, u"Texte1"_s));
    QVERIFY(isChosen(h, u"Texte2"_s));
    FITXES_STEP(h.click(u"BotoContinuar"_s));
    QCOMPARE(h.current(), screens::EntrarDadesRelacions);
}

} // namespace

// Every test builds its own ScreenHarness, so no record, folder or queued answer passes from one
// to the next. A slot ending in _data supplies the rows for the slot of the same name. Results are
// checked either byte for byte against an expected fixture or by reading the saved sheet back.
class EditRoadsTest final : public QObject {
    Q_OBJECT

private slots:
    void relations_rightMemberChanged_savesGoldenSheet_data();
    void relations_rightMemberChanged_savesGoldenSheet();
    void relations_morePairs_newOneStartsEmpty();
    void test_answerChanged_savesGoldenSheet();
    void test_fewerQuestions_extraOnesDropped();
    void test_savedOntoAnotherSheet_asksBeforeReplacingIt();
    void hiddenText_wordTakenBackAndOneHidden_savesGoldenSheet_data();
    void hiddenText_wordTakenBackAndOneHidden_savesGoldenSheet();
    void hiddenText_changedText_movedWordsListedAndDropped();
    void cancelledEdit_nextSheetLoadsDesignDefaults_data();
    void cancelledEdit_nextSheetLoadsDesignDefaults();
};

// The pairs column is flat: left and right members alternate, so pair k, counted from 0, sits at
// 2k and 2k + 1. Only pairs[3], the right member of the second pair, is replaced by newRight.
void EditRoadsTest::relations_rightMemberChanged_savesGoldenSheet_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("pairs");
    QTest::addColumn<QString>("newRight");
    QTest::newRow("made by the program")
        << u"relations-road-two-text-pairs.htm"_s << u"relations-road-edited.htm"_s
        << u"Països i capitals"_s << QStringList{u"França"_s, u"París"_s, u"Itàlia"_s, u"Roma"_s}
        << u"Milà"_s;
    // Title and members hold quotes, an ampersand and ">", which are special in HTML. The boxes
    // have to show them as plain characters, without entities and without cutting the text at a
    // quote.
    QTest::newRow("older, raw quotes")
        << u"older-relations-raw-quotes.htm"_s << u"older-relations-edited.htm"_s
        << u"Gats & \"gossos\""_s
        << QStringList{u"El \"gat\""_s, u"miola > borda"_s, u"El gos"_s, u"borda & \"mossega\">"_s}
        << u"borda i mossega"_s;
}

void EditRoadsTest::relations_rightMemberChanged_savesGoldenSheet() {
    QFETCH(QString, fixture);
    QFETCH(QString, expected);
    QFETCH(QString, title);
    QFETCH(QStringList, pairs);
    QFETCH(QString, newRight);
    ScreenHarness h;
    // The sheet is saved back onto its own path, so the test works on a copy and leaves the
    // fixture as it is for other tests.
    const QString path = copyOfFixture(h, fixture);
    FITXES_STEP(openFromMenu(h, path, screens::EntrarGeneralRelacions));
    QCOMPARE(boxText(h, u"Text2"_s), title);
    // The file name box holds the full path of the opened sheet, which is why the last Continuar
    // writes over that same file.
    QCOMPARE(boxText(h, u"Text1"_s), path);

    FITXES_STEP(relationsToSecondPair(h));
    QCOMPARE(boxText(h, u"texteesquerra"_s), pairs[0]);
    QCOMPARE(boxText(h, u"textedreta"_s), pairs[1]);
    FITXES_STEP(h.click(u"BotoContinuar"_s));
    QCOMPARE(boxText(h, u"texteesquerra"_s), pairs[2]);
    QCOMPARE(boxText(h, u"textedreta"_s), pairs[3]);
    FITXES_STEP(replaceText(h, u"textedreta"_s, newRight));
    // On this road the click that saves also asks whether to make a further copy, so the No must
    // be waiting before the last Continuar.
    h.dialogs.answerYesNo(false); // no further copy
    FITXES_STEP(h.click(u"BotoContinuar"_s));

    QCOMPARE(h.current(), screens::MenuPrincipal);
    QVERIFY2(h.dialogs.errors().isEmpty(), qPrintable(h.dialogs.errors().join(u'\n')));
    // The comparison is by bytes, so line endings, encoding and markup have to match the expected
    // sheet as well as the changed word.
    QCOMPARE(readBytes(path), fixtureBytes(expected));
    // Once saved, the sheet no longer counts as opened. Otherwise the next sheet made from the
    // menu would still be treated as an edit of this one.
    QVERIFY(!openedSheet(h.context));
}

void EditRoadsTest::relations_morePairs_newOneStartsEmpty() {
    ScreenHarness h;
    const QString path = copyOfFixture(h, u"relations-road-two-text-pairs.htm"_s);
    FITXES_STEP(openFromMenu(h, path, screens::EntrarGeneralRelacions));
    FITXES_STEP(h.click(u"BotoContinuar"_s));
    auto *count = h.control<QComboBox>(u"NBotons"_s);
    // findText gives -1 for a text that isn't in the list, and setting that index would clear the
    // choice instead of reporting an error.
    count->setCurrentIndex(count->findText(u"3"_s));
    FITXES_STEP(h.click(u"BotoContinuar"_s));
    // With the count raised to 3, the click above leads to the first pair, this one to the second
    // and the next to the third, which the opened sheet doesn't have.
    FITXES_STEP(h.click(u"BotoContinuar"_s));
    FITXES_STEP(h.click(u"BotoContinuar"_s));
    // ElementActual counts from 1, so 3 is the added pair. Its boxes must be empty and not repeat
    // the texts of the second pair.
    QCOMPARE(h.data.ElementActual, qint16(3));
    QCOMPARE(boxText(h, u"texteesquerra"_s), QString());
    QCOMPARE(boxText(h, u"textedreta"_s), QString());
    FITXES_STEP(h.type(u"texteesquerra"_s, u"Grècia"_s));
    FITXES_STEP(h.type(u"textedreta"_s, u"Atenes"_s));
    h.dialogs.answerYesNo(false);
    FITXES_STEP(h.click(u"BotoContinuar"_s));
    QCOMPARE(h.current(), screens::MenuPrincipal);

    const Result<OpenedSheet> saved = readSheetFile(path);
    // error() is read only when there is no value. A failed check returns from the test, so the
    // lines below can use saved-> without a further check.
    QVERIFY2(saved, saved ? "" : qPrintable(saved.error().reason));
    QCOMPARE(saved->data.NumBotons, 3.0);
    // The arrays are used from index 1: Esquerra[2] is the left member of the old second pair,
    // which must survive, and Dreta[3] is the right member just typed.
    QCOMPARE(saved->data.Esquerra[2], u"Itàlia"_s);
    QCOMPARE(saved->data.Dreta[3], u"Atenes"_s);
}

void EditRoadsTest::test_answerChanged_savesGoldenSheet() {
    ScreenHarness h;
    const QString path = copyOfFixture(h, u"test-road-one-question.htm"_s);
    FITXES_STEP(openFromMenu(h, path, screens::EntrarGeneralTest));
    QCOMPARE(boxText(h, u"Text2"_s), u"Colors de l'arc de Sant Martí"_s);
    QCOMPARE(boxText(h, u"Text3"_s), u"be.au"_s);
    QCOMPARE(boxText(h, u"Text4"_s), u"malament.au"_s);
    // The fixture has no end sound, and an absent sound must show as an empty box.
    QCOMPARE(boxText(h, u"Text5"_s), QString());
    FITXES_STEP(h.click(u"BotoContinuar"_s));

    QCOMPARE(h.current(), screens::ElegirTipusTest);
    QCOMPARE(boxText(h, u"NPreguntes"_s), u"1"_s);
    QCOMPARE(chosenText(h, u"NRespostes"_s), u"3"_s);
    FITXES_STEP(h.click(u"BotoContinuar"_s));
    QCOMPARE(h.current(), screens::EntrarTipusPreguntaTest);
    // These names begin with a small letter, unlike Texte1 and Texte2 on the relations screen.
    QVERIFY(isChosen(h, u"texte1"_s));
    QVERIFY(isChosen(h, u"texte2"_s));
    FITXES_STEP(h.click(u"BotoContinuar"_s));

    QCOMPARE(h.current(), screens::EntrarDadesTest);
    QCOMPARE(boxText(h, u"Text5"_s), u"De quin color és el cel?"_s);
    QCOMPARE(boxText(h, u"texteA"_s), u"Blau"_s);
    QCOMPARE(boxText(h, u"texteB"_s), u"Verd"_s);
    QCOMPARE(boxText(h, u"texteC"_s), u"Vermell"_s);
    QCOMPARE(chosenText(h, u"RespostaCorrecta"_s), u"A"_s);
    // The sheet has one question, so the next Continuar is already the last one and saves. No
    // yes/no answer is queued: this road asks nothing when the opened sheet is written onto
    // itself.
    FITXES_STEP(replaceText(h, u"texteC"_s, u"Groc"_s));
    FITXES_STEP(h.click(u"BotoContinuar"_s));

    QCOMPARE(h.current(), screens::MenuPrincipal);
    QVERIFY(h.dialogs.messages().isEmpty());
    QCOMPARE(readBytes(path), fixtureBytes(u"test-road-edited.htm"_s));
}

void EditRoadsTest::test_savedOntoAnotherSheet_asksBeforeReplacingIt() {
    ScreenHarness h;
    const QString path = copyOfFixture(h, u"test-road-one-question.htm"_s);
    const QString other = h.pathOf(u"altra.html"_s);
    QFile earlier(other);
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("una altra fitxa");
    // Closing flushes the text to disk, so the later readBytes sees the full contents.
    earlier.close();
    FITXES_STEP(openFromMenu(h, path, screens::EntrarGeneralTest));
    FITXES_STEP(replaceText(h, u"Text1"_s, other));
    // Three steps lead from the general data through the number of questions and the kinds to the
    // data of the only question.
    for (int step = 0; step < 3; ++step)
        FITXES_STEP(h.click(u"BotoContinuar"_s));
    QCOMPARE(h.current(), screens::EntrarDadesTest);

    // Not the opened sheet's own name: No keeps the other file, and offers the name refused.
    h.dialogs.answerYesNo(false);
    // One click brings two dialogs: the replace question gets No, then a prompt for another name
    // is cancelled. Both answers must be queued beforehand.
    h.dialogs.cancelText();
    FITXES_STEP(h.click(u"BotoContinuar"_s));
    // value(0) gives an empty string when no question was asked, so that case fails the comparison
    // instead of reading past the end of the list.
    QCOMPARE(h.dialogs.questions().value(0),
             u"Ja existeix el fitxer «"_s + other + u"». Vols substituir-lo?"_s);
    QCOMPARE(h.dialogs.calls().last().defaultText, other);
    QCOMPARE(readBytes(other), QByteArray("una altra fitxa"));
    // Refusing both dialogs leaves the last screen open with its data, so the same click can
    // simply be tried again below.
    QCOMPARE(h.current(), screens::EntrarDadesTest);

    h.dialogs.answerYesNo(true);
    FITXES_STEP(h.click(u"BotoContinuar"_s));
    QCOMPARE(h.current(), screens::MenuPrincipal);
    // No text was edited, so the new file must equal the fixture byte for byte: opening and saving
    // alone change nothing. The opened sheet keeps its contents too, because the save went to the
    // other name.
    QCOMPARE(readBytes(other), fixtureBytes(u"test-road-one-question.htm"_s));
    QCOMPARE(readBytes(path), fixtureBytes(u"test-road-one-question.htm"_s));
}

void EditRoadsTest::test_fewerQuestions_extraOnesDropped() {
    ScreenHarness h;
    SheetData three;
    three.TitolFitxa = u"Tres preguntes"_s;
    three.NumPreguntes = 3;
    three.NumRespostes = 4;
    // Questions are stored from index 1, so the loop runs from 1 to 3 and index 0 stays unused.
    for (int i = 1; i <= 3; ++i) {
        three.FormatPreguntes[i] = ContentKind::Texte;
        three.FormatRespostes[i] = ContentKind::Texte;
        three.ContingutPreguntes[i] = u"Pregunta %1"_s.arg(i);
        three.ContingutRespostesA[i] = u"a"_s;
        three.ContingutRespostesB[i] = u"b"_s;
        three.ContingutRespostesC[i] = u"c"_s;
        three.ContingutRespostesD[i] = u"d"_s;
        three.RespostaBona[i] = u"D"_s;
    }
    const QString path = h.pathOf(u"tres.htm"_s);
    QVERIFY(writeTestSheet(three, path));

    FITXES_STEP(openFromMenu(h, path, screens::EntrarGeneralTest));
    FITXES_STEP(h.click(u"BotoContinuar"_s));
    FITXES_STEP(h.click(u"SSCommand2"_s); // one question fewer
                QCOMPARE(boxText(h, u"NPreguntes"_s), u"2"_s));
    // Three answers now: the right letter D of the sheet is beyond them.
    auto *answers = h.control<QComboBox>(u"NRespostes"_s);
    // Three answers leave only A, B and C to choose from.
    answers->setCurrentIndex(answers->findText(u"3"_s));
    FITXES_STEP(h.click(u"BotoContinuar"_s));
    FITXES_STEP(h.click(u"BotoContinuar"_s));
    // The stored D can't be found in the shorter list, so nothing is selected; no other letter may
    // be put in its place silently.
    QCOMPARE(chosenText(h, u"RespostaCorrecta"_s), QString());
    // Index 1 is B, since the list starts with A at 0. The saved RespostaBona[1] is checked for it
    // further down, and index 2, chosen for the second question, is C.
    h.control<QComboBox>(u"RespostaCorrecta"_s)->setCurrentIndex(1);
    // Each question has a kinds screen and a data screen, so two clicks lead from the data of
    // question 1 to the data of question 2.
    FITXES_STEP(h.click(u"BotoContinuar"_s));
    FITXES_STEP(h.click(u"BotoContinuar"_s));
    QCOMPARE(boxText(h, u"Text5"_s), u"Pregunta 2"_s);
    h.control<QComboBox>(u"RespostaCorrecta"_s)->setCurrentIndex(2);
    FITXES_STEP(h.click(u"BotoContinuar"_s));
    QCOMPARE(h.current(), screens::MenuPrincipal);

    const Result<OpenedSheet> saved = readSheetFile(path);
    QVERIFY2(saved, saved ? "" : qPrintable(saved.error().reason));
    QCOMPARE(saved->data.NumPreguntes, 2.0);
    QCOMPARE(saved->data.NumRespostes, qint16(3));
    QCOMPARE(saved->data.RespostaBona[1], u"B"_s);
    QCOMPARE(saved->data.RespostaBona[2], u"C"_s);
    // The fourth answer was "d" in the sheet as written. With three answers it must be gone from
    // the file, not merely hidden on the screen.
    QCOMPARE(saved->data.ContingutRespostesD[2], QString());
}

// The words are in list order, not text order: "gossa" comes first although it stands on the
// second line. "gat" is listed twice although the text holds it once, and opening must keep both
// entries.
void EditRoadsTest::hiddenText_wordTakenBackAndOneHidden_savesGoldenSheet_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<int>("takenBack");
    QTest::addColumn<QString>("hidden");
    QTest::newRow("made by the program")
        << u"hiddentext-road.htm"_s << u"hiddentext-road-edited.htm"_s
        << QStringList{u"gossa"_s, u"gat"_s, u"gat"_s} << 0 << u"peix"_s;
    // Its words moved, dropped and unwrapped on opening; its unmarked break is marked now.
    QTest::newRow("older") << u"older-hiddentext.htm"_s << u"older-hiddentext-edited.htm"_s
                           << QStringList{u"Hola"_s, u"gat"_s, u"anar"_s} << 2 << u"dir"_s;
}

void EditRoadsTest::hiddenText_wordTakenBackAndOneHidden_savesGoldenSheet() {
    QFETCH(QString, fixture);
    QFETCH(QString, expected);
    QFETCH(QStringList, words);
    QFETCH(int, takenBack);
    QFETCH(QString, hidden);
    ScreenHarness h;
    const QString path = copyOfFixture(h, fixture);
    FITXES_STEP(openFromMenu(h, path, screens::EntrarGeneralText));
    FITXES_STEP(h.click(u"BotoContinuar"_s));
    QCOMPARE(h.current(), screens::EntrarText);
    QCOMPARE(listed(h), words);

    FITXES_STEP(takeBack(h, takenBack));
    words.removeAt(takenBack);
    FITXES_STEP(hideWord(h, hidden));
    // A newly hidden word goes to the end of the list. In the first row {gossa, gat, gat} loses
    // row 0 and gains "peix", which gives {gat, gat, peix}.
    QCOMPARE(listed(h), words << hidden);
    FITXES_STEP(h.click(u"BotoContinuar"_s));

    QCOMPARE(h.current(), screens::MenuPrincipal);
    QCOMPARE(readBytes(path), fixtureBytes(expected));
}

void EditRoadsTest::hiddenText_changedText_movedWordsListedAndDropped() {
    ScreenHarness h;
    const QString path = copyOfFixture(h, u"hiddentext-road.htm"_s);
    FITXES_STEP(openFromMenu(h, path, screens::EntrarGeneralText));
    FITXES_STEP(h.click(u"BotoContinuar"_s));
    // Four characters before the first line's words shift them; "gossa" stays where it was
    // only if the text after it is untouched, which it is not.
    QTextCursor cursor = textBox(h)->textCursor();
    cursor.setPosition(0);
    textBox(h)->setTextCursor(cursor);
    FITXES_STEP(typeInto(textBox(h), u"Ara "_s));
    cursor = textBox(h)->textCursor();
    cursor.movePosition(QTextCursor::End);
    textBox(h)->setTextCursor(cursor);
    FITXES_STEP(typeInto(textBox(h), u" Fi."_s));
    // This save must be refused: the text was edited after its words were hidden, so their stored
    // positions no longer fit.
    FITXES_STEP(h.click(u"BotoContinuar"_s));

    QCOMPARE(h.current(), screens::EntrarText);
    QCOMPARE(h.dialogs.messages(),
             QStringList{u"El text ha canviat i aquestes paraules ja no hi són on es van amagar; "
                         u"s'han tret de la llista:\n«gossa»\n«gat»\n«gat»\nAmaga-les de nou si "
                         u"cal, i torna a prémer «Crear Fitxa»."_s});
    // The refusal empties the list but writes nothing, so the file on disk still equals the
    // fixture.
    QVERIFY(listed(h).isEmpty());
    QCOMPARE(readBytes(path), fixtureBytes(u"hiddentext-road.htm"_s));

    FITXES_STEP(hideWord(h, u"gat"_s));
    FITXES_STEP(h.click(u"BotoContinuar"_s));
    QCOMPARE(h.current(), screens::MenuPrincipal);
    const Result<OpenedSheet> saved = readSheetFile(path);
    QVERIFY2(saved, saved ? "" : qPrintable(saved.error().reason));
    QCOMPARE(saved->data.Textes, u"Ara El gat menja peix.\r\nLa gossa és al jardí. Fi."_s);
    // SeguentParaula is the next free slot and slots count from 1, so one hidden word gives 2. Its
    // position counts from 0: "Ara El " is seven characters long, which puts "gat" at 7.
    QCOMPARE(saved->data.SeguentParaula, qint16(2));
    QCOMPARE(saved->data.Punters[1], qint64(7));
}

void EditRoadsTest::cancelledEdit_nextSheetLoadsDesignDefaults_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("general");
    QTest::addColumn<QString>("menuButton");
    QTest::addColumn<QString>("defaultFile");
    QTest::newRow("relations") << u"relations-two-pairs.htm"_s << screens::EntrarGeneralRelacions
                               << u"Command1"_s << u"Relacio1.html"_s;
    QTest::newRow("test") << u"test-escapes.htm"_s << screens::EntrarGeneralTest << u"Command2"_s
                          << u"Test1.html"_s;
    QTest::newRow("hidden text") << u"hiddentext-road.htm"_s << screens::EntrarGeneralText
                                 << u"Command4"_s << u"Texte1.html"_s;
}

void EditRoadsTest::cancelledEdit_nextSheetLoadsDesignDefaults() {
    QFETCH(QString, fixture);
    QFETCH(QString, general);
    QFETCH(QString, menuButton);
    QFETCH(QString, defaultFile);
    ScreenHarness h;
    FITXES_STEP(openFromMenu(h, copyOfFixture(h, fixture), general));
    // Past the general data screen, then back to the menu from the next one.
    FITXES_STEP(h.click(u"BotoContinuar"_s));
    // Command1 is the button that leaves the second screen on all three roads. Nothing has been
    // typed since the sheet was opened, and no yes/no answer is queued for leaving.
    FITXES_STEP(h.click(u"Command1"_s));
    QCOMPARE(h.current(), screens::MenuPrincipal);
    QVERIFY(!openedSheet(h.context));

    // The same kind of sheet is started anew, so its screens would show any value left over from
    // the abandoned edit.
    FITXES_STEP(h.click(menuButton));
    QCOMPARE(h.current(), general);
    QCOMPARE(boxText(h, u"Text2"_s), QString());
    QCOMPARE(boxText(h, u"Text1"_s), defaultFile);
    // A title is needed to get past the general data screen, because an empty one is refused.
    FITXES_STEP(h.type(u"Text2"_s, u"Nova"_s));
    FITXES_STEP(h.click(u"BotoContinuar"_s));
    if (general == screens::EntrarGeneralRelacions) {
        // Index -1 means that no count is chosen yet. The opened sheet had one, so a leftover
        // would show here.
        QCOMPARE(h.control<QComboBox>(u"NBotons"_s)->currentIndex(), -1);
        QVERIFY(isChosen(h, u"Texte2"_s));
    } else if (general == screens::EntrarGeneralTest) {
        QCOMPARE(boxText(h, u"NPreguntes"_s), u"1"_s);
        QCOMPARE(h.control<QComboBox>(u"NRespostes"_s)->currentIndex(), -1);
    } else {
        QCOMPARE(textBox(h)->toPlainText(), QString());
        QVERIFY(listed(h).isEmpty());
    }
}

// The test class is declared in this source file, so the moc output has to be included at its end
// for the slots to be found.
QTEST_MAIN(EditRoadsTest)
#include "tst_editroads.moc"
