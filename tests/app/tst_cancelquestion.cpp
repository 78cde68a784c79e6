// "Cancel·lar" on a wizard screen asks before it throws away what was entered in the sheet, and
// asks nothing when there is nothing to lose.

#include "ScreenStates.h"
#include "WizardScreen.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>

using namespace Qt::Literals::StringLiterals;

namespace fitxes::testing {

namespace {

// The screen, how to show it, what a teacher enters on it, and its "Cancel·lar".
struct EntryCase {
    QString screen;
    std::function<void(ScreenHarness &)> prepare;
    // Runs once the screen is shown and has to leave it changed, or Cancel·lar would not ask and
    // both somethingEntered tests would fail.
    std::function<void(ScreenHarness &)> enter;
    // Held per row because the button is not called the same everywhere: it is Command2 on
    // EntrarGeneralText, where Command1 picks a file.
    QString cancel;
};

void typeInto(ScreenHarness &h, const QString &box, const QString &text) {
    FITXES_STEP(h.type(box, text));
}

// Changes the list with the Down key, as a teacher would, instead of setting the index. With
// nothing chosen the index goes from -1 to 0; a list without entries stays at -1 and fails the
// check by name.
void pressDown(ScreenHarness &h, const QString &list) {
    auto *combo = h.control<QComboBox>(list);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    QVERIFY2(combo->currentIndex() >= 0, qPrintable(list));
}

void hideFirstWord(ScreenHarness &h) {
    FITXES_STEP(h.type(u"Text"_s, u"el gat"_s));
    auto *text = h.control<QPlainTextEdit>(u"Text"_s);
    QTextCursor cursor = text->textCursor();
    // The first call moves cursor and anchor together to 3; the second moves the cursor to 6 and
    // leaves the anchor, which selects characters 3 to 5, "gat" in "el gat".
    cursor.setPosition(3);
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    // textCursor() gave a copy, so the selection exists in the box only after it is set back, and
    // Seleccionar must be clicked after that.
    text->setTextCursor(cursor);
    FITXES_STEP(h.click(u"Seleccionar"_s));
}

QList<EntryCase> entryCases() {
    const auto plain = [](ScreenHarness &) {};
    const auto pair = [](ScreenHarness &h) {
        preparePair(h.data, ContentKind::Texte, ContentKind::Imatge);
    };
    const auto question = [](ScreenHarness &h) {
        prepareQuestion(h.data, 4, ContentKind::Imatge, ContentKind::Texte);
    };
    // A screen appears more than once when it is changed in more than one way: EntrarDadesTest by
    // typing an answer or by choosing from a list. Adding a row here adds it to the three tests
    // that take their rows from addEntryRows.
    return {
        {screens::EntrarGeneralRelacions, plain,
         [](ScreenHarness &h) { typeInto(h, u"Text2"_s, u"Animals"_s); }, u"Command1"_s},
        {screens::EntrarGeneralTest, plain,
         [](ScreenHarness &h) { typeInto(h, u"Text4"_s, u"no.au"_s); }, u"Command1"_s},
        {screens::EntrarGeneralText, plain,
         [](ScreenHarness &h) {
             // The answer is given before the click, because the click itself opens the dialog
             // that consumes it.
             h.dialogs.answerFile(u"/home/mestra/error.au"_s);
             FITXES_STEP(h.click(u"Command1"_s));
         },
         u"Command2"_s},
        {screens::ElegirTipusRelacions, plain, [](ScreenHarness &h) { pressDown(h, u"NBotons"_s); },
         u"Command1"_s},
        {screens::ElegirTipusRelacions, plain,
         [](ScreenHarness &h) { FITXES_STEP(h.click(u"Imatge2"_s)); }, u"Command1"_s},
        {screens::EntrarDadesRelacions, pair,
         [](ScreenHarness &h) { typeInto(h, u"texteesquerra"_s, u"gat"_s); }, u"Command1"_s},
        {screens::EntrarDadesRelacions, pair,
         [](ScreenHarness &h) {
             h.dialogs.answerFile(u"/home/mestra/gat.gif"_s);
             FITXES_STEP(h.click(u"boto2"_s));
         },
         u"Command1"_s},
        {screens::ElegirTipusTest, plain,
         [](ScreenHarness &h) { FITXES_STEP(h.click(u"SSCommand1"_s)); }, u"Command1"_s},
        {screens::EntrarTipusPreguntaTest, question,
         [](ScreenHarness &h) { h.control<QRadioButton>(u"So1"_s)->click(); }, u"Command1"_s},
        {screens::EntrarDadesTest, question,
         [](ScreenHarness &h) { typeInto(h, u"texteD"_s, u"quatre"_s); }, u"Command1"_s},
        {screens::EntrarDadesTest, question,
         [](ScreenHarness &h) { pressDown(h, u"RespostaCorrecta"_s); }, u"Command1"_s},
        {screens::EntrarText, plain, [](ScreenHarness &h) { typeInto(h, u"Text"_s, u"Hola"_s); },
         u"Command1"_s},
        {screens::EntrarText, plain, hideFirstWord, u"Command1"_s},
    };
}

// Everything a teacher can change on the screen, by control.
QStringList fields(const ScreenHarness &h) {
    QStringList shown;
    Screen *screen = h.navigator.screen(h.current());
    if (!screen)
        return shown;
    for (QWidget *control : screen->findChildren<QWidget *>()) {
        // A plain push button falls through to the last branch and is skipped: isCheckable() is
        // false, so the chain goes on to the list cast, which gives null.
        QString value;
        if (auto *box = qobject_cast<QLineEdit *>(control))
            value = box->text();
        else if (auto *text = qobject_cast<QPlainTextEdit *>(control))
            value = text->toPlainText();
        else if (auto *list = qobject_cast<QComboBox *>(control))
            value = list->currentText();
        else if (auto *option = qobject_cast<QAbstractButton *>(control);
                 option && option->isCheckable())
            value = option->isChecked() ? u"chosen"_s : u"-"_s;
        else if (auto *rows = qobject_cast<QListWidget *>(control))
            value = QString::number(rows->count());
        else
            continue;
        // Gives entries such as "Text2=Animals"; a list widget is recorded by its number of rows
        // alone. Hidden controls are recorded too, and findChildren keeps the same order while the
        // widget tree is unchanged, so two snapshots can be compared directly.
        shown.append(control->objectName() + u'=' + value);
    }
    return shown;
}

// The menu's general-data screen of a fixture, reached through "5".
void openFixture(ScreenHarness &h, const QString &fixture) {
    const QString path = h.pathOf(fixture);
    // Works on a copy, so the fixture itself stays as it is. QFile::copy does not overwrite, so a
    // second call for the same fixture in one harness would fail here.
    QVERIFY(QFile::copy(QDir(QStringLiteral(FITXES_FIXTURES)).filePath(fixture), path));
    FITXES_STEP(h.show(screens::MenuPrincipal));
    h.dialogs.answerFile(path);
    FITXES_STEP(h.click(u"Command5"_s));
}

} // namespace

class CancelQuestionTest final : public QObject {
    Q_OBJECT

private slots:
    void untouchedScreen_leavesWithoutAQuestion_data();
    void untouchedScreen_leavesWithoutAQuestion();
    void somethingEntered_no_staysWithEveryFieldAsItWas_data();
    void somethingEntered_no_staysWithEveryFieldAsItWas();
    void somethingEntered_yes_backToTheMenu_data();
    void somethingEntered_yes_backToTheMenu();
    void enteredThenTakenBack_leavesWithoutAQuestion();
    void enteredOnAnEarlierScreen_askedOnAnUntouchedLaterOne();
    void nextSheetAfterLeaving_startsWithNothingToLose();
    void openedSheet_askedOnlyOnceItIsChanged();
};

void addEntryRows() {
    QTest::addColumn<int>("index");
    const QList<EntryCase> cases = entryCases();
    // Counts the rows made so far for each screen; the count starts at 0 and is raised before use,
    // so the two EntrarText rows end in 1 and 2 and the row names stay distinct.
    QHash<QString, int> seen;
    for (qsizetype i = 0; i < cases.size(); ++i)
        QTest::addRow("%s %d", qPrintable(cases[i].screen), ++seen[cases[i].screen]) << int(i);
}

void CancelQuestionTest::untouchedScreen_leavesWithoutAQuestion_data() {
    addEntryRows();
}

void CancelQuestionTest::untouchedScreen_leavesWithoutAQuestion() {
    QFETCH(int, index);
    const EntryCase shown = entryCases().at(index);
    ScreenHarness h;
    shown.prepare(h);
    FITXES_STEP(h.show(shown.screen));
    FITXES_STEP(h.click(shown.cancel));
    QCOMPARE(h.current(), screens::MenuPrincipal);
    QVERIFY(h.dialogs.calls().isEmpty());
}

void CancelQuestionTest::somethingEntered_no_staysWithEveryFieldAsItWas_data() {
    addEntryRows();
}

void CancelQuestionTest::somethingEntered_no_staysWithEveryFieldAsItWas() {
    QFETCH(int, index);
    const EntryCase shown = entryCases().at(index);
    ScreenHarness h;
    shown.prepare(h);
    FITXES_STEP(h.show(shown.screen));
    FITXES_STEP(shown.enter(h));
    const QStringList entered = fields(h);
    // A copy of the sheet data, needed because the click could change h.data in place; the
    // controls alone would not show that.
    const SheetData before = h.data;

    h.dialogs.answerYesNo(false);
    FITXES_STEP(h.click(shown.cancel));

    QCOMPARE(h.current(), shown.screen);
    QCOMPARE(fields(h), entered);
    QCOMPARE(h.data.NumBotons, before.NumBotons);
    QCOMPARE(h.data.SeguentParaula, before.SeguentParaula);
    QCOMPARE(h.dialogs.questions(), QStringList{WizardScreen::LeaveQuestion});
    QCOMPARE(h.dialogs.calls().constLast().title, u"CANCEL·LAR"_s);
}

void CancelQuestionTest::somethingEntered_yes_backToTheMenu_data() {
    addEntryRows();
}

void CancelQuestionTest::somethingEntered_yes_backToTheMenu() {
    QFETCH(int, index);
    const EntryCase shown = entryCases().at(index);
    ScreenHarness h;
    shown.prepare(h);
    FITXES_STEP(h.show(shown.screen));
    FITXES_STEP(shown.enter(h));

    h.dialogs.answerYesNo(true);
    FITXES_STEP(h.click(shown.cancel));

    QCOMPARE(h.current(), screens::MenuPrincipal);
    QCOMPARE(h.dialogs.questions(), QStringList{WizardScreen::LeaveQuestion});
    // Saying yes to leaving must not write a sheet: the harness folder holds no files afterwards.
    QVERIFY(QDir(h.folder()).isEmpty(QDir::Files));
}

void CancelQuestionTest::enteredThenTakenBack_leavesWithoutAQuestion() {
    ScreenHarness h;
    FITXES_STEP(h.show(screens::EntrarGeneralTest));
    FITXES_STEP(h.type(u"Text2"_s, u"x"_s));
    // Backspace removes the x just typed, so the box holds what it held at the start. The question
    // depends on the contents differing, not on a key having been pressed.
    QTest::keyClick(h.control<QLineEdit>(u"Text2"_s), Qt::Key_Backspace);
    FITXES_STEP(h.click(u"Command1"_s));
    QCOMPARE(h.current(), screens::MenuPrincipal);
    QVERIFY(h.dialogs.calls().isEmpty());
}

void CancelQuestionTest::enteredOnAnEarlierScreen_askedOnAnUntouchedLaterOne() {
    ScreenHarness h;
    FITXES_STEP(h.show(screens::MenuPrincipal));
    FITXES_STEP(h.click(u"Command2"_s));
    FITXES_STEP(h.type(u"Text2"_s, u"Els ocells"_s));
    // What was entered belongs to the sheet and not to one screen: nothing is touched on
    // ElegirTipusTest, yet its Cancel·lar asks because of the title typed before.
    FITXES_STEP(h.click(u"BotoContinuar"_s));
    QCOMPARE(h.current(), screens::ElegirTipusTest);

    // Refused first and accepted second on the same screen: a No must not settle the matter, so
    // the second click asks again and two questions are recorded.
    h.dialogs.answerYesNo(false);
    FITXES_STEP(h.click(u"Command1"_s));
    QCOMPARE(h.current(), screens::ElegirTipusTest);
    h.dialogs.answerYesNo(true);
    FITXES_STEP(h.click(u"Command1"_s));
    QCOMPARE(h.current(), screens::MenuPrincipal);
    QCOMPARE(h.dialogs.questions(),
             (QStringList{WizardScreen::LeaveQuestion, WizardScreen::LeaveQuestion}));
}

void CancelQuestionTest::nextSheetAfterLeaving_startsWithNothingToLose() {
    ScreenHarness h;
    FITXES_STEP(h.show(screens::MenuPrincipal));
    FITXES_STEP(h.click(u"Command4"_s));
    FITXES_STEP(h.type(u"Text2"_s, u"Contes"_s));
    FITXES_STEP(h.click(u"BotoContinuar"_s));
    h.dialogs.answerYesNo(true);
    FITXES_STEP(h.click(u"Command1"_s));
    QCOMPARE(h.current(), screens::MenuPrincipal);

    // A new sheet, left at once: nothing in it yet.
    FITXES_STEP(h.click(u"Command1"_s));
    // The first Command1 is the menu's and opens a sheet; this one is Cancel·lar on the screen
    // that came up.
    FITXES_STEP(h.click(u"Command1"_s));
    QCOMPARE(h.current(), screens::MenuPrincipal);
    QCOMPARE(h.dialogs.calls().size(), 1);
}

void CancelQuestionTest::openedSheet_askedOnlyOnceItIsChanged() {
    ScreenHarness h;
    FITXES_STEP(openFixture(h, u"relations-two-pairs.htm"_s));
    QCOMPARE(h.current(), screens::EntrarGeneralRelacions);
    // Through the screens untouched, and out: the sheet is on disk as it was.
    FITXES_STEP(h.click(u"BotoContinuar"_s));
    FITXES_STEP(h.click(u"BotoContinuar"_s));
    QCOMPARE(h.current(), screens::EntrarDadesRelacions);
    FITXES_STEP(h.click(u"Command1"_s));
    QCOMPARE(h.current(), screens::MenuPrincipal);
    QVERIFY(h.dialogs.questions().isEmpty());

    // Changed on the first screen: the later screens ask.
    h.dialogs.answerFile(h.pathOf(u"relations-two-pairs.htm"_s));
    // Opens the copy that openFixture made, still in the harness folder; calling openFixture again
    // would fail on that existing file.
    FITXES_STEP(h.click(u"Command5"_s));
    FITXES_STEP(h.type(u"Text2"_s, u" nou"_s));
    FITXES_STEP(h.click(u"BotoContinuar"_s));
    h.dialogs.answerYesNo(true);
    FITXES_STEP(h.click(u"Command1"_s));
    QCOMPARE(h.current(), screens::MenuPrincipal);
    QCOMPARE(h.dialogs.questions(), QStringList{WizardScreen::LeaveQuestion});
}

} // namespace fitxes::testing

QTEST_MAIN(fitxes::testing::CancelQuestionTest)
#include "tst_cancelquestion.moc"
