// The screen on which each pair of a relation is entered.

#include "RelationSteps.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

using namespace Qt::Literals::StringLiterals;
using namespace fitxes::testing;

namespace screens = fitxes::screens;
using fitxes::ContentKind;
using fitxes::FileDialogPreset;
using enum fitxes::ContentKind;

namespace {

// The pair screen as the kind screen leaves it: pair `pair` of `pairs`.
void showPair(ScreenHarness &harness, int pair, int pairs, ContentKind leftKind,
              ContentKind rightKind) {
    // The load tests read captions, limits and button visibility straight after this call, so all
    // these fields must be in place before the screen is shown.
    harness.data.NumBotons = pairs;
    // Pair numbers count from 1, so the last pair is the one where `pair` equals `pairs`. The
    // field is 16 bits wide, hence the explicit cast.
    harness.data.ElementActual = static_cast<qint16>(pair);
    harness.data.ContingutEsquerra = leftKind;
    harness.data.ContingutDreta = rightKind;
    // The refusal test later looks for this name on disk to tell that no sheet was written.
    harness.data.NomFitxer = u"Relacio1.html"_s;
    FITXES_STEP(harness.show(screens::EntrarDadesRelacions));
}

// Looks the box up by object name on each call, so a test that has moved on to the next pair reads
// the box shown now rather than through a pointer kept from before.
QLineEdit *box(const ScreenHarness &harness, const QString &name) {
    return harness.control<QLineEdit>(name);
}

} // namespace

// Qt Test runs each private slot as a test. A slot with the suffix `_data` fills the table for the
// slot of the same name, which then runs once per row. Each test builds its own harness, so no
// stored pair or scripted dialog answer carries over from one row to the next.
class RelationElementTest final : public QObject {
    Q_OBJECT

private slots:
    void load_showsPairNumberAndCreateOnLastPair_data();
    void load_showsPairNumberAndCreateOnLastPair();
    void load_adaptsColumnToItsKind_data();
    void load_adaptsColumnToItsKind();
    void textColumns_keepAtMost22LeftAnd19Right();
    void enter_alternatesBetweenTheBoxesAndNeverConfirms();
    void emptyMember_refusedWithNothingStored_data();
    void emptyMember_refusedWithNothingStored();
    void member_storedWholeAsEntered_data();
    void member_storedWholeAsEntered();
    void picker_opensDialogOfColumnKindAndCancelEmptiesBox_data();
    void picker_opensDialogOfColumnKindAndCancelEmptiesBox();
};

// The button caption depends on whether the pair is the last one: 1 of 2 still continues, 2 of 2
// creates the sheet. The rows with six pairs show that the rule follows the pair count and not a
// particular pair number.
void RelationElementTest::load_showsPairNumberAndCreateOnLastPair_data() {
    QTest::addColumn<int>("pair");
    QTest::addColumn<int>("pairs");
    QTest::addColumn<QString>("confirmCaption");

    QTest::newRow("first of two") << 1 << 2 << u"Continuar »»"_s;
    QTest::newRow("last of two") << 2 << 2 << u"Crear Fitxa"_s;
    QTest::newRow("fifth of six") << 5 << 6 << u"Continuar »»"_s;
    QTest::newRow("last of six") << 6 << 6 << u"Crear Fitxa"_s;
}

void RelationElementTest::load_showsPairNumberAndCreateOnLastPair() {
    QFETCH(int, pair);
    QFETCH(int, pairs);
    QFETCH(QString, confirmCaption);

    ScreenHarness harness;
    FITXES_STEP(showPair(harness, pair, pairs, Texte, Texte));
    QCOMPARE(harness.control<QLabel>(u"NElement1"_s)->text(), QString::number(pair));
    QCOMPARE(harness.control<QLabel>(u"NElement2"_s)->text(), QString::number(pair));
    QCOMPARE(harness.control<QLabel>(u"Label2"_s)->text(),
             u"Escriu el contingut de la relació de l'element "_s + QString::number(pair));
    QCOMPARE(harness.control<QPushButton>(u"BotoContinuar"_s)->text(), confirmCaption);
    QCOMPARE(harness.focusedName(), u"texteesquerra"_s);
}

// `left` picks the column under test, and `limit` is the length its box must report. Only the text
// rows carry a small limit, 22 on the left and 19 on the right; file paths must not be cut.
void RelationElementTest::load_adaptsColumnToItsKind_data() {
    QTest::addColumn<bool>("left");
    QTest::addColumn<ContentKind>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("pickerShown");
    QTest::addColumn<int>("limit");

    // A line edit starts with a maximum length of 32767, so reporting the largest int proves that
    // the screen lifted the limit itself.
    const int none = std::numeric_limits<int>::max();
    QTest::newRow("left text") << true << Texte << u"Escriu el text de l'esquerra de la relació"_s
                               << false << 22;
    QTest::newRow("left image")
        << true << Imatge
        << u"Indica el fitxer de la imatge que sortirà a l'esquerra de la relació"_s << true
        << none;
    QTest::newRow("left sound")
        << true << So << u"Indica el fitxer del so que sonarà a l'esquerra de la relació"_s << true
        << none;
    QTest::newRow("right text") << false << Texte << u"Escriu el text de la dreta de la relació"_s
                                << false << 19;
    QTest::newRow("right image")
        << false << Imatge
        << u"Indica el fitxer de la imatge que sortirà a la dreta de la relació"_s << true << none;
    QTest::newRow("right sound") << false << So
                                 << u"Indica el fitxer del so que sonarà a la dreta de la relació"_s
                                 << true << none;
}

void RelationElementTest::load_adaptsColumnToItsKind() {
    QFETCH(bool, left);
    QFETCH(ContentKind, kind);
    QFETCH(QString, caption);
    QFETCH(bool, pickerShown);
    QFETCH(int, limit);

    // The other column is of another kind, so the two are seen to adapt independently.
    const ContentKind otherKind = kind == Texte ? Imatge : Texte;
    ScreenHarness harness;
    // The kind under test goes to the chosen side and the other kind opposite: "left image" shows
    // Imatge and Texte, while "right text" shows Imatge and Texte as well but examines the right
    // column.
    FITXES_STEP(showPair(harness, 1, 2, left ? kind : otherKind, left ? otherKind : kind));

    auto *title = harness.control<QLabel>(left ? u"titolesquerra"_s : u"titoldreta"_s);
    QCOMPARE(title->text(), caption);
    QVERIFY(title->wordWrap());
    QCOMPARE(harness.control<QPushButton>(left ? u"boto1"_s : u"boto2"_s)->isVisible(),
             pickerShown);
    // One column is text and the other a file kind in each row, so exactly one picker is visible
    // and the opposite one must be the negation. This catches a screen that shows or hides both
    // pickers together.
    QCOMPARE(harness.control<QPushButton>(left ? u"boto2"_s : u"boto1"_s)->isVisible(),
             !pickerShown);
    QCOMPARE(box(harness, left ? u"texteesquerra"_s : u"textedreta"_s)->maxLength(), limit);
}

// The 26 letters exceed both limits, so each box must drop the tail: the left one ends at "v", the
// 22nd letter, and the right one at "s", the 19th.
void RelationElementTest::textColumns_keepAtMost22LeftAnd19Right() {
    ScreenHarness harness;
    FITXES_STEP(showPair(harness, 1, 2, Texte, Texte));
    const QString typed = u"abcdefghijklmnopqrstuvwxyz"_s;
    FITXES_STEP(harness.type(u"texteesquerra"_s, typed));
    FITXES_STEP(harness.type(u"textedreta"_s, typed));
    QCOMPARE(box(harness, u"texteesquerra"_s)->text(), typed.left(22));
    QCOMPARE(box(harness, u"textedreta"_s)->text(), typed.left(19));
}

// The last pair is used, with the right box left empty. A confirm set off by Enter would be
// refused and stay on this screen, so the unchanged screen alone would not reveal it; the record
// of dialogs is checked too, which also covers a picker being opened.
void RelationElementTest::enter_alternatesBetweenTheBoxesAndNeverConfirms() {
    ScreenHarness harness;
    // Picker buttons shown, so skipping them is seen.
    FITXES_STEP(showPair(harness, 2, 2, Imatge, So));
    FITXES_STEP(harness.type(u"texteesquerra"_s, u"a.gif"_s));
    // Typing must leave the focus in the left box, since the alternation below is counted from
    // there.
    QCOMPARE(harness.focusedName(), u"texteesquerra"_s);
    const QStringList expected{u"textedreta"_s, u"texteesquerra"_s, u"textedreta"_s,
                               u"texteesquerra"_s};
    // Four presses make two full rounds, so the step back from right to left is tested as well as
    // the first step. Each press goes to whatever holds the focus at that moment.
    for (const QString &next : expected) {
        FITXES_STEP(harness.pressEnter(harness.focusedName()));
        QCOMPARE(harness.focusedName(), next);
    }
    QCOMPARE(box(harness, u"texteesquerra"_s)->text(), u"a.gif"_s);
    QVERIFY(box(harness, u"textedreta"_s)->text().isEmpty());

    // The tab key, unlike Enter, visits the pickers and the buttons too.
    QStringList tabOrder;
    QWidget *first = box(harness, u"texteesquerra"_s);
    // The focus chain is a ring through all widgets of the window, so the walk ends on coming back
    // to the left box, which is therefore absent from the list.
    for (QWidget *w = first->nextInFocusChain(); w != first; w = w->nextInFocusChain()) {
        // The chain also holds widgets that Tab skips, such as labels. The policy is a set of
        // flags, so the Tab bit is tested rather than the whole value, which would miss boxes that
        // accept clicks as well.
        if (w->focusPolicy() & Qt::TabFocus)
            tabOrder.append(w->objectName());
    }
    QCOMPARE(tabOrder, (QStringList{u"boto1"_s, u"textedreta"_s, u"boto2"_s, u"Command1"_s,
                                    u"BotoContinuar"_s}));
    QVERIFY(harness.dialogs.calls().isEmpty());
    QCOMPARE(harness.current(), screens::EntrarDadesRelacions);
}

void RelationElementTest::emptyMember_refusedWithNothingStored_data() {
    QTest::addColumn<ContentKind>("leftKind");
    QTest::addColumn<ContentKind>("rightKind");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("message");

    // The message names what is missing, by the kinds of the two columns.
    QTest::newRow("texts, both empty")
        << Texte << Texte << QString() << QString()
        << u"Has d'indicar el text de l'esquerra i el de la dreta!!"_s;
    QTest::newRow("texts, left empty")
        << Texte << Texte << QString() << u"Roma"_s << u"Has d'indicar el text de l'esquerra!!"_s;
    QTest::newRow("texts, right empty")
        << Texte << Texte << u"Itàlia"_s << QString() << u"Has d'indicar el text de la dreta!!"_s;
    QTest::newRow("text and image, both empty")
        << Texte << Imatge << QString() << QString()
        << u"Has d'indicar el text de l'esquerra i la imatge de la dreta!!"_s;
    QTest::newRow("sound and text, both empty")
        << So << Texte << QString() << QString()
        << u"Has d'indicar el so de l'esquerra i el text de la dreta!!"_s;
    // With two columns of the same kind the noun is given once and the second is shortened to "la
    // de la dreta"; with different kinds both nouns are written out.
    QTest::newRow("images, both empty")
        << Imatge << Imatge << QString() << QString()
        << u"Has d'indicar la imatge de l'esquerra i la de la dreta!!"_s;
    // The filled side is not mentioned: only the empty one is named, by its own kind.
    QTest::newRow("image and sound, right empty")
        << Imatge << So << u"gat.gif"_s << QString() << u"Has d'indicar el so de la dreta!!"_s;
}

void RelationElementTest::emptyMember_refusedWithNothingStored() {
    QFETCH(ContentKind, leftKind);
    QFETCH(ContentKind, rightKind);
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(QString, message);

    ScreenHarness harness;
    // Both lists are indexed by pair number, so slot 2 belongs to the pair shown below. The old
    // values make it visible if a refused confirm overwrites either side, even the side that was
    // filled in.
    harness.data.Esquerra[2] = u"vell"_s;
    harness.data.Dreta[2] = u"antic"_s;
    FITXES_STEP(showPair(harness, 2, 2, leftKind, rightKind));
    FITXES_STEP(harness.type(u"texteesquerra"_s, left));
    FITXES_STEP(harness.type(u"textedreta"_s, right));
    FITXES_STEP(harness.click(u"BotoContinuar"_s));

    QCOMPARE(harness.dialogs.messages(), QStringList{message});
    QCOMPARE(harness.data.Esquerra[2], u"vell"_s);
    QCOMPARE(harness.data.Dreta[2], u"antic"_s);
    QCOMPARE(harness.data.ElementActual, 2);
    QCOMPARE(harness.current(), screens::EntrarDadesRelacions);
    // The text typed on the left stays in the box after the refusal, so only the missing side
    // needs entering.
    QCOMPARE(box(harness, u"texteesquerra"_s)->text(), left);
    // Pair 2 of 2 is the last, so a confirm that got through would go on to create the sheet.
    QVERIFY(!QFile::exists(harness.pathOf(u"Relacio1.html"_s)));
}

void RelationElementTest::member_storedWholeAsEntered_data() {
    QTest::addColumn<ContentKind>("kind");
    QTest::addColumn<QString>("member");

    // Blanks count as content: a box holding just spaces is accepted and stored untrimmed, unlike
    // the empty boxes of the refusal test.
    QTest::newRow("blanks only, text") << Texte << u"   "_s;
    QTest::newRow("one blank, text") << Texte << u" "_s;
    QTest::newRow("backslashes and blanks") << Imatge << u"C:\\Mis Fotos\\gat negre.jpg"_s;
    QTest::newRow("non-Latin letters") << So << u"/home/мария/звуки/кіт ω.au"_s;
    // At 40003 characters the path is longer than the default 32767, so it would arrive shortened
    // if the file columns kept the default limit.
    QTest::newRow("longer than a line edit's default") << Imatge << u"/f/"_s + QString(40000, u'x');
}

void RelationElementTest::member_storedWholeAsEntered() {
    QFETCH(ContentKind, kind);
    QFETCH(QString, member);

    ScreenHarness harness;
    // Pair 1 of 3 is not the last, so confirming moves on to pair 2 and no sheet is created.
    FITXES_STEP(showPair(harness, 1, 3, kind, kind));
    // As a paste would put it in, and as typed key by key.
    box(harness, u"texteesquerra"_s)->insert(member);
    // Sending 40003 single key presses is avoided; the short members take this branch, so both
    // ways of entry are covered for them.
    if (member.size() < 100)
        FITXES_STEP(harness.type(u"textedreta"_s, member));
    else
        box(harness, u"textedreta"_s)->insert(member);
    FITXES_STEP(harness.click(u"BotoContinuar"_s));

    // The members land in the slot of the pair that was shown, 1, although the current pair has
    // already moved to 2.
    QCOMPARE(harness.data.Esquerra[1], member);
    QCOMPARE(harness.data.Dreta[1], member);
    QCOMPARE(harness.data.ElementActual, 2);
    QVERIFY(harness.dialogs.calls().isEmpty());
    QCOMPARE(harness.control<QLabel>(u"NElement1"_s)->text(), u"2"_s);
    QVERIFY(box(harness, u"texteesquerra"_s)->text().isEmpty());
}

// There are no text rows, because a text column hides its picker. The paths are simply what the
// scripted dialog answers.
void RelationElementTest::picker_opensDialogOfColumnKindAndCancelEmptiesBox_data() {
    QTest::addColumn<bool>("left");
    QTest::addColumn<ContentKind>("kind");
    QTest::addColumn<FileDialogPreset>("preset");
    QTest::addColumn<QString>("path");

    QTest::newRow("left image") << true << Imatge << FileDialogPreset::ImageFileDialog
                                << u"/fotos/gat.jpg"_s;
    QTest::newRow("left sound") << true << So << FileDialogPreset::SoundFileDialog
                                << u"/sons/gat.au"_s;
    QTest::newRow("right image") << false << Imatge << FileDialogPreset::ImageFileDialog
                                 << u"C:\\fotos\\gos.gif"_s;
    QTest::newRow("right sound") << false << So << FileDialogPreset::SoundFileDialog
                                 << u"/sons/gos.au"_s;
}

void RelationElementTest::picker_opensDialogOfColumnKindAndCancelEmptiesBox() {
    QFETCH(bool, left);
    QFETCH(ContentKind, kind);
    QFETCH(FileDialogPreset, preset);
    QFETCH(QString, path);

    // The other column holds the other file kind, so the dialogs are seen to follow each column.
    const ContentKind otherKind = kind == Imatge ? So : Imatge;
    ScreenHarness harness;
    FITXES_STEP(showPair(harness, 1, 2, left ? kind : otherKind, left ? otherKind : kind));
    const QString picker = left ? u"boto1"_s : u"boto2"_s;
    QLineEdit *target = box(harness, left ? u"texteesquerra"_s : u"textedreta"_s);
    // Text is put in beforehand so that the first pick is seen to replace it rather than add to
    // it.
    target->setText(u"escrit a mà.jpg"_s);

    // The answer must be set before the click, because the click is what opens the dialog.
    harness.dialogs.answerFile(path);
    FITXES_STEP(harness.click(picker));
    QCOMPARE(target->text(), path);
    harness.dialogs.cancelFile();
    FITXES_STEP(harness.click(picker));
    // Cancelling does not keep the path picked before: the box goes from `path` to empty.
    QVERIFY(target->text().isEmpty());

    const auto &calls = harness.dialogs.calls();
    // One dialog per click, the cancelled one included, and both must use the preset of the
    // column's kind.
    QCOMPARE(calls.size(), 2);
    QCOMPARE(calls.at(0).preset, preset);
    QCOMPARE(calls.at(1).preset, preset);
    QVERIFY(harness.dialogs.errors().isEmpty());
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the class is declared in a source file, not a header.
QTEST_MAIN(RelationElementTest)
#include "tst_relationelement.moc"
