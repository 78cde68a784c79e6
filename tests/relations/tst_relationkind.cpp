// The screen on which the pair count and the kind of each column are chosen.

#include "RelationSteps.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::Literals::StringLiterals;
using namespace fitxes::testing;

namespace screens = fitxes::screens;
using fitxes::ContentKind;
using enum fitxes::ContentKind;

namespace {

// Left frame first, then right. The order matters, because the lists returned by `chosenOptions`
// follow it and are compared with literal lists.
const QStringList OptionNames{u"Texte1"_s, u"Imatge1"_s, u"So1"_s,
                              u"Texte2"_s, u"Imatge2"_s, u"So2"_s};

// Returns the names in frame order, not in the order of clicking. A sound screen state gives two
// names, one from each frame.
QStringList chosenOptions(const ScreenHarness &harness) {
    QStringList chosen;
    for (const QString &name : OptionNames) {
        if (harness.control<QRadioButton>(name)->isChecked())
            chosen.append(name);
    }
    return chosen;
}

} // namespace

// Each test starts from a new harness and sets any earlier values itself before showing the
// screen, so the tests do not depend on the order in which they run.
class RelationKindTest final : public QObject {
    Q_OBJECT

private slots:
    void load_offersTwoToSixNoneChosenAndTextInBothFrames();
    void noCount_refusedWithZeroStoredThenAChosenCountProceeds();
    void confirm_storesKindsOfChosenOptions_data();
    void confirm_storesKindsOfChosenOptions();
    void cancel_returnsToMenuStoringNothing();
};

void RelationKindTest::load_offersTwoToSixNoneChosenAndTextInBothFrames() {
    ScreenHarness harness;
    FITXES_STEP(harness.show(screens::ElegirTipusRelacions));

    auto *list = harness.control<QComboBox>(u"NBotons"_s);
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries.append(list->itemText(i));
    QCOMPARE(entries, (QStringList{u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s}));
    // Index -1 means that no entry is selected. As the list is not editable either, a count can
    // come only from choosing one of the five entries.
    QCOMPARE(list->currentIndex(), -1);
    QVERIFY(list->currentText().isEmpty());
    QVERIFY(!list->isEditable());
    QCOMPARE(chosenOptions(harness), (QStringList{u"Texte1"_s, u"Texte2"_s}));

    // In reading order: the two frames side by side, then the count, then the buttons; Tab
    // stops at the chosen option of each frame, the arrows choose among them.
    QCOMPARE(harness.focusedName(), u"Texte1"_s);
    QStringList visited;
    // The fifth press must arrive back at the starting option, which proves that the ring has four
    // stops and that the unchosen options are not among them.
    for (int press = 0; press < 5; ++press) {
        QTest::keyClick(harness.focused(), Qt::Key_Tab);
        visited.append(harness.focusedName());
    }
    QCOMPARE(visited, (QStringList{u"Texte2"_s, u"NBotons"_s, u"Command1"_s, u"BotoContinuar"_s,
                                   u"Texte1"_s}));
}

void RelationKindTest::noCount_refusedWithZeroStoredThenAChosenCountProceeds() {
    ScreenHarness harness;
    // What an earlier sheet left.
    harness.data.NumBotons = 5;
    harness.data.ElementActual = 4;
    harness.data.ContingutEsquerra = So;
    FITXES_STEP(harness.show(screens::ElegirTipusRelacions));
    // A choice is made before the refused confirm, so the test can tell a kind merely chosen on
    // screen from one that was stored.
    FITXES_STEP(harness.click(u"Imatge1"_s));

    FITXES_STEP(harness.click(u"BotoContinuar"_s));
    QCOMPARE(harness.dialogs.messages(),
             QStringList{u"Has de triar quantes parelles vols a la fitxa!!"_s});
    // The refusal still overwrites the count, from 5 to 0, while the pair number and the left kind
    // keep their earlier values.
    QCOMPARE(harness.data.NumBotons, 0.0);
    QCOMPARE(harness.data.ElementActual, 4);
    QCOMPARE(harness.data.ContingutEsquerra, So);
    QCOMPARE(harness.current(), screens::ElegirTipusRelacions);
    // The option clicked before the refusal remains chosen, so the second confirm stores Imatge
    // without another click.
    QCOMPARE(chosenOptions(harness), (QStringList{u"Imatge1"_s, u"Texte2"_s}));

    FITXES_STEP(chooseCount(harness, u"4"_s));
    FITXES_STEP(harness.click(u"BotoContinuar"_s));
    QCOMPARE(harness.data.NumBotons, 4.0);
    // A successful confirm starts again at the first pair, whatever number was left over; here 4
    // becomes 1.
    QCOMPARE(harness.data.ElementActual, 1);
    QCOMPARE(harness.data.ContingutEsquerra, Imatge);
    QCOMPARE(harness.data.ContingutDreta, Texte);
    QCOMPARE(harness.current(), screens::EntrarDadesRelacions);
    // Still the one message from the first attempt: the second confirm added none.
    QCOMPARE(harness.dialogs.messages().size(), 1);
}

void RelationKindTest::confirm_storesKindsOfChosenOptions_data() {
    QTest::addColumn<QString>("count");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<ContentKind>("left");
    QTest::addColumn<ContentKind>("right");

    // No clicks at all, so the kinds stored must come from the options chosen when the screen
    // loads.
    QTest::newRow("untouched") << u"2"_s << QStringList{} << Texte << Texte;
    QTest::newRow("sound | image") << u"6"_s << QStringList{u"So1"_s, u"Imatge2"_s} << So << Imatge;
    QTest::newRow("image | sound") << u"3"_s << QStringList{u"Imatge1"_s, u"So2"_s} << Imatge << So;
    // The last option chosen in a frame is the one that counts; the frames are independent.
    QTest::newRow("changed mind") << u"5"_s
                                  << QStringList{u"So1"_s, u"Imatge2"_s, u"Texte1"_s, u"So2"_s}
                                  << Texte << So;
}

void RelationKindTest::confirm_storesKindsOfChosenOptions() {
    QFETCH(QString, count);
    QFETCH(QStringList, clicks);
    QFETCH(ContentKind, left);
    QFETCH(ContentKind, right);

    ScreenHarness harness;
    FITXES_STEP(harness.show(screens::ElegirTipusRelacions));
    FITXES_STEP(chooseCount(harness, count));
    for (const QString &option : std::as_const(clicks))
        FITXES_STEP(harness.click(option));
    // Clicking an option must release the previous one in its frame. In "changed mind", four
    // clicks still leave two chosen, Texte1 and So2.
    QCOMPARE(chosenOptions(harness).size(), 2);
    FITXES_STEP(harness.click(u"BotoContinuar"_s));

    // The count is stored as a floating-point number, hence the conversion of the list entry.
    QCOMPARE(harness.data.NumBotons, count.toDouble());
    QCOMPARE(harness.data.ContingutEsquerra, left);
    QCOMPARE(harness.data.ContingutDreta, right);
    QCOMPARE(harness.data.ElementActual, 1);
    QCOMPARE(harness.current(), screens::EntrarDadesRelacions);
    QVERIFY(harness.dialogs.calls().isEmpty());
}

void RelationKindTest::cancel_returnsToMenuStoringNothing() {
    ScreenHarness harness;
    // The stored count differs from the 6 chosen below, so a cancel that stored the choice would
    // show.
    harness.data.NumBotons = 3;
    FITXES_STEP(harness.show(screens::ElegirTipusRelacions));
    FITXES_STEP(chooseCount(harness, u"6"_s));
    FITXES_STEP(harness.click(u"So2"_s));
    // Cancelling asks for confirmation, so the yes has to be ready before the click.
    harness.dialogs.answerYesNo(true);
    FITXES_STEP(harness.click(u"Command1"_s));

    QCOMPARE(harness.current(), screens::MenuPrincipal);
    QCOMPARE(harness.data.NumBotons, 3.0);
    // This field was not set by the test, so it must still hold the zero value of the enum despite
    // the click on So2.
    QCOMPARE(harness.data.ContingutDreta, ContentKind{});

    // Coming back shows the defaults again.
    harness.navigator.show(screens::ElegirTipusRelacions);
    harness.navigator.unload(screens::MenuPrincipal);
    FITXES_STEP(harness.settle());
    // Neither the 6 nor So2 survives the cancel: the screen comes back with no count and text in
    // both frames.
    QCOMPARE(harness.control<QComboBox>(u"NBotons"_s)->currentIndex(), -1);
    QCOMPARE(chosenOptions(harness), (QStringList{u"Texte1"_s, u"Texte2"_s}));
}

QTEST_MAIN(RelationKindTest)
#include "tst_relationkind.moc"
