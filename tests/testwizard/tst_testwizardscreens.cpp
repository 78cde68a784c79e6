// The three test wizard screens one by one: the counter, the kinds, the adapted entry screen,
// its checks, its Enter chain and "Cancel·lar".

#include "ProgramScreenNames.h"
#include "ScreenHarness.h"
#include "TestWizardSteps.h"
#include "WizardScreen.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace fitxes::testing {

namespace {

// Opens one wizard screen at a time, without the walk from the menu, and checks what it shows,
// refuses and stores. prepareQuestion first puts the record into the state that the screens before
// it would have left; it has to run before harness.show, because the entry screen takes its rows,
// captions and first focus from that record. Tests with rows get them from the function of the
// same name ending in _data, and the three change helpers serve the tests that leave a screen by
// its cancel button.
const QString FileMessage = u"Has d'indicar el fitxer de la pregunta!!!"_s;
const QString AnswersMessage = u"S'han d'escriure totes les respostes!!!"_s;
const QString RightMessage = u"Has de seleccionar la resposta correcta!!"_s;

// Question `question` of `questions`, of the given kinds, with `answers` answers each.
void prepareQuestion(SheetData &data, int question, int questions, int answers,
                     ContentKind questionKind, ContentKind answersKind) {
    data.NumPreguntes = questions;
    data.NumRespostes = static_cast<qint16>(answers);
    data.ElementActual = static_cast<qint16>(question);
    // The kinds are stored by question number, counted from 1. Entries of other questions are left
    // as they are, so a test can give a neighbour different kinds.
    data.FormatPreguntes[question] = questionKind;
    data.FormatRespostes[question] = answersKind;
}

QStringList entries(const QComboBox *list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->itemText(i));
    return texts;
}

// What each screen offers to change before "Cancelar".
void changeSize(ScreenHarness &harness) {
    FITXES_STEP(harness.click(u"SSCommand1"_s));
    FITXES_STEP(chooseEntry(harness, u"NRespostes"_s, u"5"_s));
}

void changeFormat(ScreenHarness &harness) {
    FITXES_STEP(chooseOption(harness, u"So1"_s));
    FITXES_STEP(chooseOption(harness, u"so2"_s));
}

void changeEntry(ScreenHarness &harness) {
    // This box is visible only when the question is an image or a sound, so the record has to be
    // prepared with such a kind.
    FITXES_STEP(harness.type(u"textePregunta"_s, u"f.gif"_s));
    FITXES_STEP(fillQuestion(harness, u"Pregunta"_s, {u"a"_s, u"b"_s, u"c"_s}, u"B"_s));
}

// Carries a change helper as a column of test data. addColumn and QFETCH have to name this same
// type, and the helper has to fit the screen in its row, since it looks up that screen's controls
// by name.
struct ScreenChange {
    void (*apply)(ScreenHarness &);
};

QStringList rowLetters(int count) {
    QStringList letters;
    for (int i = 0; i < count; ++i)
        letters.append(answerLetter(i));
    return letters;
}

} // namespace

// Qt Test calls a slot ending in _data first and then runs the slot without that ending once for
// each row. The two names have to match, or the test runs without its rows.
class TestWizardScreens final : public QObject {
    Q_OBJECT

private slots:
    void sizeScreen_opensWithOneQuestionAndNoAnswerCount();
    void counter_staysBetweenOneAndTwenty();
    void sizeWithoutAnswerCount_refusedWithCountsStored();
    void sizeConfirmed_startsAtQuestionOne();

    void formatScreen_showsNumberTwiceAndStoresKindsOfItsQuestion();

    void entryScreen_adaptsToKindsAndCounts_data();
    void entryScreen_adaptsToKindsAndCounts();
    void entryChecks_refuseInOrder_data();
    void entryChecks_refuseInOrder();
    void cancelledPicker_emptiesItsBox();
    void enter_cyclesThroughVisibleBoxes_data();
    void enter_cyclesThroughVisibleBoxes();

    void cancel_returnsToMenuStoringNothing_data();
    void cancel_returnsToMenuStoringNothing();
    void sizeScreen_afterCancel_startsFromDefaultsAgain();
};

void TestWizardScreens::sizeScreen_opensWithOneQuestionAndNoAnswerCount() {
    ScreenHarness harness;
    FITXES_STEP(harness.show(screens::ElegirTipusTest));
    auto *count = harness.control<QLineEdit>(u"NPreguntes"_s);
    QCOMPARE(count->text(), u"1"_s);
    QCOMPARE(count->focusPolicy(), Qt::NoFocus);
    // keyClicks below sends its key to the box even without focus, so it is the read-only state
    // that keeps the text at 1.
    QVERIFY(count->isReadOnly());
    auto *answers = harness.control<QComboBox>(u"NRespostes"_s);
    QCOMPARE(entries(answers), (QStringList{u"3"_s, u"4"_s, u"5"_s}));
    QCOMPARE(answers->currentIndex(), -1);
    QVERIFY(!answers->isEditable());

    // Typing at the counter changes nothing.
    QTest::keyClicks(count, u"9"_s);
    QCOMPARE(count->text(), u"1"_s);
    QVERIFY(harness.focused() != count);
}

void TestWizardScreens::counter_staysBetweenOneAndTwenty() {
    ScreenHarness harness;
    FITXES_STEP(harness.show(screens::ElegirTipusTest));
    auto *count = harness.control<QLineEdit>(u"NPreguntes"_s);

    // At 1 a press down is ignored and not counted: the 19 presses up that follow reach exactly
    // 20.
    FITXES_STEP(harness.click(u"SSCommand2"_s));
    QCOMPARE(count->text(), u"1"_s);
    for (int press = 1; press <= 19; ++press)
        FITXES_STEP(harness.click(u"SSCommand1"_s));
    QCOMPARE(count->text(), u"20"_s);
    FITXES_STEP(harness.click(u"SSCommand1"_s));
    QCOMPARE(count->text(), u"20"_s);
    // One press down gives 19 at once, so the press ignored at 20 left no hidden surplus.
    FITXES_STEP(harness.click(u"SSCommand2"_s));
    QCOMPARE(count->text(), u"19"_s);
}

void TestWizardScreens::sizeWithoutAnswerCount_refusedWithCountsStored() {
    ScreenHarness harness;
    // Old values that the refused click must treat differently: the answer count is overwritten
    // with 0, while the question number keeps its 7.
    harness.data.NumRespostes = 5;
    harness.data.ElementActual = 7;
    FITXES_STEP(harness.show(screens::ElegirTipusTest));
    FITXES_STEP(harness.click(u"SSCommand1"_s));
    FITXES_STEP(harness.click(u"SSCommand1"_s));
    FITXES_STEP(harness.click(u"BotoContinuar"_s));

    QCOMPARE(harness.dialogs.messages(),
             QStringList{u"Has d'elegir quantes respostes possibles vols per cada pregunta!!"_s});
    QCOMPARE(harness.current(), screens::ElegirTipusTest);
    QCOMPARE(harness.control<QLineEdit>(u"NPreguntes"_s)->text(), u"3"_s);
    // The counts are stored even though the click is refused: two presses made 3 questions, and no
    // choice is stored as 0 answers.
    QCOMPARE(harness.data.NumPreguntes, 3.0);
    QCOMPARE(harness.data.NumRespostes, qint16(0));
    QCOMPARE(harness.data.ElementActual, qint16(7));
}

void TestWizardScreens::sizeConfirmed_startsAtQuestionOne() {
    ScreenHarness harness;
    harness.data.ElementActual = 7;
    FITXES_STEP(harness.show(screens::ElegirTipusTest));
    FITXES_STEP(harness.click(u"SSCommand1"_s));
    FITXES_STEP(chooseEntry(harness, u"NRespostes"_s, u"4"_s));
    FITXES_STEP(harness.click(u"BotoContinuar"_s));

    QCOMPARE(harness.current(), screens::EntrarTipusPreguntaTest);
    QCOMPARE(harness.data.NumPreguntes, 2.0);
    QCOMPARE(harness.data.NumRespostes, qint16(4));
    QCOMPARE(harness.data.ElementActual, qint16(1));
    QCOMPARE(harness.control<QLabel>(u"NElement1"_s)->text(), u"1"_s);
}

void TestWizardScreens::formatScreen_showsNumberTwiceAndStoresKindsOfItsQuestion() {
    ScreenHarness harness;
    // Question 12 of 15 makes the number two digits long, and question 11 gets image kinds so that
    // reading or writing the neighbour's entry would show.
    prepareQuestion(harness.data, 12, 15, 3, ContentKind::Texte, ContentKind::Texte);
    harness.data.FormatPreguntes[11] = ContentKind::Imatge;
    harness.data.FormatRespostes[11] = ContentKind::Imatge;
    FITXES_STEP(harness.show(screens::EntrarTipusPreguntaTest));

    QCOMPARE(harness.control<QLabel>(u"NElement1"_s)->text(), u"12"_s);
    QCOMPARE(harness.control<QLabel>(u"NElement2"_s)->text(), u"12"_s);
    // The prompt reads the number in its sentence, before the question mark.
    QCOMPARE(harness.control<QLabel>(u"Label2"_s)->text(),
             u"Quin format vols que tingui la pregunta 12?"_s);
    QVERIFY(harness.control<QRadioButton>(u"texte1"_s)->isChecked());
    QVERIFY(harness.control<QRadioButton>(u"texte2"_s)->isChecked());

    FITXES_STEP(chooseOption(harness, u"So1"_s));
    // Sound and image differ from each other and from the text kinds the record starts with, so a
    // swapped or missing store fails below.
    FITXES_STEP(chooseOption(harness, u"imatge2"_s));
    QVERIFY(!harness.control<QRadioButton>(u"texte1"_s)->isChecked());
    QVERIFY(harness.control<QRadioButton>(u"So1"_s)->isChecked());
    FITXES_STEP(harness.click(u"BotoContinuar"_s));

    QCOMPARE(harness.current(), screens::EntrarDadesTest);
    QCOMPARE(harness.data.FormatPreguntes[12], ContentKind::So);
    QCOMPARE(harness.data.FormatRespostes[12], ContentKind::Imatge);
    QCOMPARE(harness.data.FormatPreguntes[11], ContentKind::Imatge);
    // The number moves on after the data of the question is confirmed, not after its kinds.
    QCOMPARE(harness.data.ElementActual, qint16(12));
}

void TestWizardScreens::entryScreen_adaptsToKindsAndCounts_data() {
    QTest::addColumn<ContentKind>("questionKind");
    QTest::addColumn<ContentKind>("answersKind");
    QTest::addColumn<int>("answers");
    QTest::addColumn<int>("question");
    QTest::addColumn<int>("questions");
    QTest::addColumn<QString>("questionCaption");
    QTest::addColumn<QString>("fileCaption");
    QTest::addColumn<int>("answerLimit");
    QTest::addColumn<QString>("confirmCaption");

    using enum ContentKind;
    // The caption depends on the question's place: 3 of 3 and 20 of 20 are last and create the
    // sheet, while 2 of 4 and 1 of 2 go on.
    const QString next = WizardScreen::ConfirmCaption;
    const QString create = WizardScreen::CreateCaption;
    QTest::newRow("text, text answers, 3, last")
        << Texte << Texte << 3 << 3 << 3 << QString() << QString() << 40 << create;
    QTest::newRow("image, image answers, 5")
        << Imatge << Imatge << 5 << 2 << 4 << u"Imatge de la pregunta:"_s
        << u"Fitxer de la imatge"_s << Screen::NoLengthLimit << next;
    QTest::newRow("sound, sound answers, 4, last of 20")
        << So << So << 4 << 20 << 20 << u"So de la pregunta:"_s << u"Fitxer del so"_s
        << Screen::NoLengthLimit << create;
    // Splits the two kinds: the question has no caption of its own, while the answers still get
    // the sound caption and no length limit.
    QTest::newRow("text, sound answers, 3") << Texte << So << 3 << 1 << 2 << QString()
                                            << u"Fitxer del so"_s << Screen::NoLengthLimit << next;
}

void TestWizardScreens::entryScreen_adaptsToKindsAndCounts() {
    QFETCH(ContentKind, questionKind);
    QFETCH(ContentKind, answersKind);
    QFETCH(int, answers);
    QFETCH(int, question);
    QFETCH(int, questions);
    QFETCH(QString, questionCaption);
    QFETCH(QString, fileCaption);
    QFETCH(int, answerLimit);
    QFETCH(QString, confirmCaption);

    ScreenHarness harness;
    prepareQuestion(harness.data, question, questions, answers, questionKind, answersKind);
    FITXES_STEP(harness.show(screens::EntrarDadesTest));

    QCOMPARE(harness.control<QLabel>(u"NElement"_s)->text(), QString::number(question));
    QCOMPARE(harness.control<QLabel>(u"Pregunta"_s)->text(), questionCaption);
    // An image or sound question has a file box and its picker button, and that box gets the first
    // focus; a text question starts at Text5.
    const bool fileQuestion = questionKind != ContentKind::Texte;
    QCOMPARE(harness.control<QLineEdit>(u"textePregunta"_s)->isVisible(), fileQuestion);
    QCOMPARE(harness.control<QPushButton>(u"BotoPregunta"_s)->isVisible(), fileQuestion);
    QCOMPARE(harness.focusedName(), fileQuestion ? u"textePregunta"_s : u"Text5"_s);

    auto *questionText = harness.control<QLineEdit>(u"Text5"_s);
    QVERIFY(questionText->isVisible());
    // The box opens with one space, not empty, which is why fillQuestion replaces its text instead
    // of adding to it.
    QCOMPARE(questionText->text(), u" "_s);
    QCOMPARE(questionText->maxLength(), 50);

    // Goes through the five rows, shown or not. With 3 answers, rows 0 to 2 (A to C) must be
    // visible and D and E hidden, yet the length limit and the caption text are expected on the
    // hidden rows too.
    for (int i = 0; i < 5; ++i) {
        const QString letter = answerLetter(i);
        const bool shown = i < answers;
        QCOMPARE(harness.control<QLabel>(letter)->isVisible(), shown);
        auto *box = harness.control<QLineEdit>(u"texte"_s + letter);
        QCOMPARE(box->isVisible(), shown);
        QCOMPARE(box->maxLength(), answerLimit);
        // A picker button needs both a visible row and answers that are files. The caption label
        // checked next is visible in text rows as well, but then has no text.
        QCOMPARE(harness.control<QPushButton>(u"boto"_s + letter)->isVisible(),
                 shown && answersKind != ContentKind::Texte);
        auto *caption = harness.control<QLabel>(u"fitxer"_s + letter);
        QCOMPARE(caption->isVisible(), shown);
        QCOMPARE(caption->text(), fileCaption);
    }

    auto *right = harness.control<QComboBox>(u"RespostaCorrecta"_s);
    QCOMPARE(entries(right), rowLetters(answers));
    QCOMPARE(right->currentIndex(), -1);
    QVERIFY(!right->isEditable());
    QCOMPARE(harness.control<QPushButton>(u"BotoContinuar"_s)->text(), confirmCaption);
}

// The first row lacks file, answers and right letter at once and still expects the one message
// about the file, so that check comes before the other two. An empty message marks a row whose
// question is accepted.
void TestWizardScreens::entryChecks_refuseInOrder_data() {
    QTest::addColumn<ContentKind>("questionKind");
    QTest::addColumn<int>("answers");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("message");

    using enum ContentKind;
    const QStringList none;
    const QStringList three{u"a"_s, u"b"_s, u"c"_s};
    QTest::newRow("image without file or answers")
        << Imatge << 3 << QString() << u"?"_s << none << QString() << FileMessage;
    QTest::newRow("sound without file")
        << So << 3 << QString() << u"?"_s << three << u"A"_s << FileMessage;
    QTest::newRow("image with file, no answers")
        << Imatge << 3 << u"f.gif"_s << u"?"_s << none << u"A"_s << AnswersMessage;
    QTest::newRow("text, C empty") << Texte << 3 << QString() << u"?"_s
                                   << QStringList{u"a"_s, u"b"_s} << u"A"_s << AnswersMessage;
    // The null entry makes fillQuestion skip box B, so the gap lies between two filled answers.
    QTest::newRow("text, B empty")
        << Texte << 3 << QString() << u"?"_s << QStringList{u"a"_s, QString(), u"c"_s} << u"A"_s
        << AnswersMessage;
    QTest::newRow("4 answers, D empty")
        << Texte << 4 << QString() << u"?"_s << three << u"A"_s << AnswersMessage;
    QTest::newRow("5 answers, E empty")
        << Texte << 5 << QString() << u"?"_s << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s}
        << u"A"_s << AnswersMessage;
    QTest::newRow("no right answer")
        << Texte << 3 << QString() << u"?"_s << three << QString() << RightMessage;
    // The answer check refuses an empty box, not a blank one, and the question's own text is not
    // required.
    QTest::newRow("blank answers, emptied text pass")
        << Texte << 3 << QString() << QString() << QStringList{u" "_s, u"  "_s, u" "_s} << u"C"_s
        << QString();
    QTest::newRow("4 answers with file pass")
        << Imatge << 4 << u" "_s << u"Què és?"_s << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s}
        << u"D"_s << QString();
}

void TestWizardScreens::entryChecks_refuseInOrder() {
    QFETCH(ContentKind, questionKind);
    QFETCH(int, answers);
    QFETCH(QString, file);
    QFETCH(QString, text);
    QFETCH(QStringList, typed);
    QFETCH(QString, right);
    QFETCH(QString, message);

    ScreenHarness harness;
    // Question 2 of 3, so an accepted question leads to number 3 instead of writing a sheet.
    prepareQuestion(harness.data, 2, 3, answers, questionKind, ContentKind::Texte);
    const QString earlier = u"from an earlier test"_s;
    // A value already stored for this question. If a refused click stored the typed answers, this
    // one would be replaced and the comparison below would fail.
    harness.data.ContingutRespostesA[2] = earlier;
    FITXES_STEP(harness.show(screens::EntrarDadesTest));
    if (!file.isEmpty())
        FITXES_STEP(harness.type(u"textePregunta"_s, file));
    // chooseEntry fails on an entry that is not in the list, and the list holds letters only. So
    // rows without a right letter choose A first, and the choice is taken back just below.
    FITXES_STEP(fillQuestion(harness, text, typed, right.isEmpty() ? u"A"_s : right));
    if (right.isEmpty())
        harness.control<QComboBox>(u"RespostaCorrecta"_s)->setCurrentIndex(-1);
    FITXES_STEP(harness.click(u"BotoContinuar"_s));

    if (!message.isEmpty()) {
        QCOMPARE(harness.dialogs.messages(), QStringList{message});
        QCOMPARE(harness.current(), screens::EntrarDadesTest);
        QCOMPARE(harness.data.ElementActual, qint16(2));
        QCOMPARE(harness.data.ContingutRespostesA[2], earlier);
        return;
    }
    QVERIFY(harness.dialogs.messages().isEmpty());
    QCOMPARE(harness.current(), screens::EntrarTipusPreguntaTest);
    QCOMPARE(harness.data.ElementActual, qint16(3));
    const SheetData &data = harness.data;
    QCOMPARE(data.FitxersPreguntes[2], file);
    QCOMPARE(data.ContingutPreguntes[2], text);
    const QStringList stored{data.ContingutRespostesA[2], data.ContingutRespostesB[2],
                             data.ContingutRespostesC[2], data.ContingutRespostesD[2],
                             data.ContingutRespostesE[2]};
    // Rows that are not shown are stored as empty, so the accepted question with 3 answers expects
    // empty strings for D and E.
    QStringList expected = typed;
    while (expected.size() < 5)
        expected.append(QString());
    QCOMPARE(stored, expected);
    QCOMPARE(data.RespostaBona[2], right);
}

void TestWizardScreens::cancelledPicker_emptiesItsBox() {
    ScreenHarness harness;
    // Different kinds for question and answers, so the two buttons have to open pickers with
    // different presets.
    prepareQuestion(harness.data, 1, 2, 3, ContentKind::So, ContentKind::Imatge);
    FITXES_STEP(harness.show(screens::EntrarDadesTest));
    harness.dialogs.answerFile(u"/so/pregunta.au"_s);
    FITXES_STEP(harness.click(u"BotoPregunta"_s));
    harness.dialogs.answerFile(u"/img/b.gif"_s);
    FITXES_STEP(harness.click(u"botoB"_s));
    QCOMPARE(harness.control<QLineEdit>(u"textePregunta"_s)->text(), u"/so/pregunta.au"_s);
    QCOMPARE(harness.control<QLineEdit>(u"texteB"_s)->text(), u"/img/b.gif"_s);

    // Both boxes hold a path by now. Cancelling does not keep it: the box is emptied, the same as
    // if nothing had been picked.
    harness.dialogs.cancelFile();
    FITXES_STEP(harness.click(u"botoB"_s));
    harness.dialogs.cancelFile();
    FITXES_STEP(harness.click(u"BotoPregunta"_s));
    QCOMPARE(harness.control<QLineEdit>(u"texteB"_s)->text(), QString());
    QCOMPARE(harness.control<QLineEdit>(u"textePregunta"_s)->text(), QString());
    QCOMPARE(harness.dialogs.calls()[0].preset, FileDialogPreset::SoundFileDialog);
    QCOMPARE(harness.dialogs.calls()[1].preset, FileDialogPreset::ImageFileDialog);
    QVERIFY(harness.dialogs.errors().isEmpty());
}

// A list starts with the box focused on opening and ends on the same one, closing the circle. The
// file box is in it for image and sound questions, and answer rows that are not shown are left
// out.
void TestWizardScreens::enter_cyclesThroughVisibleBoxes_data() {
    QTest::addColumn<ContentKind>("questionKind");
    QTest::addColumn<int>("answers");
    QTest::addColumn<QStringList>("focusSteps");

    QTest::newRow("3 answers, text question")
        << ContentKind::Texte << 3 << QStringList{u"Text5"_s,  u"texteA"_s,           u"texteB"_s,
                                                  u"texteC"_s, u"RespostaCorrecta"_s, u"Text5"_s};
    QTest::newRow("4 answers, image question")
        << ContentKind::Imatge << 4
        << QStringList{u"textePregunta"_s, u"Text5"_s,  u"texteA"_s,           u"texteB"_s,
                       u"texteC"_s,        u"texteD"_s, u"RespostaCorrecta"_s, u"textePregunta"_s};
    QTest::newRow("5 answers, sound question")
        << ContentKind::So << 5
        << QStringList{u"textePregunta"_s, u"Text5"_s,  u"texteA"_s, u"texteB"_s,
                       u"texteC"_s,        u"texteD"_s, u"texteE"_s, u"RespostaCorrecta"_s,
                       u"textePregunta"_s};
}

void TestWizardScreens::enter_cyclesThroughVisibleBoxes() {
    QFETCH(ContentKind, questionKind);
    QFETCH(int, answers);
    QFETCH(QStringList, focusSteps);

    ScreenHarness harness;
    // Question 1 of 1 is the last, so a confirmation by Enter would try to create the sheet; the
    // checks after the loop would then see a dialog, a file or another screen.
    prepareQuestion(harness.data, 1, 1, answers, questionKind, ContentKind::Texte);
    FITXES_STEP(harness.show(screens::EntrarDadesTest));
    QCOMPARE(harness.focusedName(), focusSteps.constFirst());
    // Step 0 is the focus on opening, checked above, so six entries mean five presses.
    for (qsizetype step = 1; step < focusSteps.size(); ++step) {
        QWidget *field = harness.focused();
        QVERIFY(field);
        // The right-answer field is a list and not a text box, so the cast gives null there and
        // the text comparison is skipped.
        auto *box = qobject_cast<QLineEdit *>(field);
        const QString before = box ? box->text() : QString();
        QTest::keyClick(field, Qt::Key_Return);
        if (box)
            QCOMPARE(box->text(), before);
        QCOMPARE(harness.focusedName(), focusSteps[step]);
    }
    // The list's entry stays unchosen: Enter only moved on.
    QCOMPARE(harness.control<QComboBox>(u"RespostaCorrecta"_s)->currentIndex(), -1);
    // Enter never confirms: nothing was checked, stored or written.
    QCOMPARE(harness.current(), screens::EntrarDadesTest);
    QVERIFY(harness.dialogs.calls().isEmpty());
    QVERIFY(QDir(harness.folder()).isEmpty());
}

void TestWizardScreens::cancel_returnsToMenuStoringNothing_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<ScreenChange>("change");
    QTest::newRow("size") << screens::ElegirTipusTest << ScreenChange{changeSize};
    QTest::newRow("format") << screens::EntrarTipusPreguntaTest << ScreenChange{changeFormat};
    QTest::newRow("entry") << screens::EntrarDadesTest << ScreenChange{changeEntry};
}

void TestWizardScreens::cancel_returnsToMenuStoringNothing() {
    QFETCH(QString, screen);
    QFETCH(ScreenChange, change);

    ScreenHarness harness;
    // An image question, because changeEntry types into the file box; the 3 answers match the
    // three it fills in.
    prepareQuestion(harness.data, 1, 1, 3, ContentKind::Imatge, ContentKind::Texte);
    harness.data.NomFitxer = u"Test1.html"_s;
    // A copy, taken before the screen opens, so a store made while opening would show up as well.
    const SheetData before = harness.data;
    FITXES_STEP(harness.show(screen));

    // Change whatever the screen offers, then leave.
    FITXES_STEP(change.apply(harness));
    harness.dialogs.answerYesNo(true);
    FITXES_STEP(harness.click(u"Command1"_s));

    QCOMPARE(harness.current(), screens::MenuPrincipal);
    QVERIFY(!harness.ended());
    QCOMPARE(harness.dialogs.questions(), QStringList{WizardScreen::LeaveQuestion});
    const SheetData &after = harness.data;
    QCOMPARE(after.NumPreguntes, before.NumPreguntes);
    QCOMPARE(after.NumRespostes, before.NumRespostes);
    QCOMPARE(after.ElementActual, before.ElementActual);
    QCOMPARE(after.FormatPreguntes, before.FormatPreguntes);
    QCOMPARE(after.FormatRespostes, before.FormatRespostes);
    QCOMPARE(after.FitxersPreguntes, before.FitxersPreguntes);
    QCOMPARE(after.ContingutPreguntes, before.ContingutPreguntes);
    QCOMPARE(after.ContingutRespostesA, before.ContingutRespostesA);
    QCOMPARE(after.RespostaBona, before.RespostaBona);
    QVERIFY(QDir(harness.folder()).isEmpty());
}

void TestWizardScreens::sizeScreen_afterCancel_startsFromDefaultsAgain() {
    ScreenHarness harness;
    FITXES_STEP(harness.show(screens::ElegirTipusTest));
    // Leaves 2 questions and 5 answers on the screen, so the 1 and the missing choice expected at
    // the end can't be leftovers.
    FITXES_STEP(changeSize(harness));
    harness.dialogs.answerYesNo(true);
    FITXES_STEP(harness.click(u"Command1"_s));
    QCOMPARE(harness.current(), screens::MenuPrincipal);

    // Back through the menu.
    harness.navigator.unload(screens::MenuPrincipal);
    // Opens the size screen a second time on the same harness, so values kept from the first visit
    // would show here.
    FITXES_STEP(harness.show(screens::ElegirTipusTest));
    FITXES_STEP(harness.settle());
    QCOMPARE(harness.control<QLineEdit>(u"NPreguntes"_s)->text(), u"1"_s);
    QCOMPARE(harness.control<QComboBox>(u"NRespostes"_s)->currentIndex(), -1);
}

} // namespace fitxes::testing

QTEST_MAIN(fitxes::testing::TestWizardScreens)
#include "tst_testwizardscreens.moc"
