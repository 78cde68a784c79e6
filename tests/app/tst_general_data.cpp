// The three general data screens: defaults, checks, Enter chains, pickers, storing, moving on.

#include "ProgramScreenNames.h"
#include "ScreenHarness.h"
#include "WizardScreen.h"

#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

using namespace Qt::Literals::StringLiterals;
using namespace fitxes;
using namespace fitxes::testing;

namespace {

// Both messages are compared whole, so a change of wording or punctuation in the screens has to be
// repeated here.
const QString TitleMessage = u"És obligatori escriure el títol de la fitxa!!!"_s;
const QString FileNameMessage = u"És obligatori escriure el nom del fitxer!!!"_s;
// What an earlier sheet left in the record; a refused or cancelled screen must not touch it.
const QString Earlier = u"anterior"_s;

// Sets exactly the fields that recordUntouched compares. A field added to one function must be
// added to the other, or the check fails or misses it.
void fillRecordWithEarlierSheet(SheetData &data) {
    data.TitolFitxa = Earlier;
    data.NomFitxer = Earlier;
    data.SoCorrecte = Earlier;
    data.SoIncorrecte = Earlier;
    data.SoFi = Earlier;
}

// Looks only at the five general fields. A change elsewhere in the record would go unnoticed.
bool recordUntouched(const SheetData &data) {
    return data.TitolFitxa == Earlier && data.NomFitxer == Earlier && data.SoCorrecte == Earlier &&
           data.SoIncorrecte == Earlier && data.SoFi == Earlier;
}

// Where a sound box is stored in the record.
using SoundField = QString SheetData::*;

// Converts at 15 twips to the pixel, which is 1440 twips to the inch at 96 pixels. The division is
// integer, but the values used below are multiples of 15, so nothing is cut off: 480, 480, 11055,
// 615 becomes 32, 32, 737, 41.
QRect twips(int x, int y, int width, int height) {
    return {x / 15, y / 15, width / 15, height / 15};
}

// What tells the three screens apart.
struct GeneralScreen {
    QString name;
    // The button on MenuPrincipal that opens this screen, not one on the screen itself.
    QString menuButton;
    QString caption;
    QString defaultFileName;
    // This list, soundFields and pickers run in parallel: entry i of each belongs to the same
    // sound. They must have the same length and order, since the tests index them together.
    QStringList soundBoxes;        // top to bottom
    QList<SoundField> soundFields; // where each of them is stored
    QStringList pickers;           // the "..." button of each
    QString cancel;
    // Starts with the box that has the focus when the screen is shown; one more Tab after the last
    // entry has to come back to it.
    QStringList tabOrder;
    QString next;
};

// The lists are static, so the reference returned, and the one FETCH_SCREEN binds into it, stay
// valid for the whole run. The position in the list is what the test rows carry as index.
const QList<GeneralScreen> &generalScreens() {
    static const QStringList soundBoxes{u"Text3"_s, u"Text4"_s, u"Text5"_s};
    static const QList<SoundField> soundFields{&SheetData::SoCorrecte, &SheetData::SoIncorrecte,
                                               &SheetData::SoFi};
    static const QStringList pickers{u"boto1"_s, u"boto2"_s, u"boto3"_s};
    // Top to bottom, left to right.
    static const QStringList tabOrder{u"Text2"_s,      u"Text3"_s,    u"boto1"_s,        u"Text4"_s,
                                      u"boto2"_s,      u"Text5"_s,    u"boto3"_s,        u"Text1"_s,
                                      u"botoFitxer"_s, u"Command1"_s, u"BotoContinuar"_s};
    // Command1 is the cancel button on the first two screens but a sound picker on the text
    // screen, where Command2 cancels. Tests must therefore go through the cancel and pickers
    // fields and not use a button name directly.
    static const QList<GeneralScreen> all{
        {screens::EntrarGeneralRelacions, u"Command1"_s, u"Elegir tipus de Relació"_s,
         u"Relacio1.html"_s, soundBoxes, soundFields, pickers, u"Command1"_s, tabOrder,
         screens::ElegirTipusRelacions},
        {screens::EntrarGeneralTest, u"Command2"_s, u"DADES GENERALS TEST"_s, u"Test1.html"_s,
         soundBoxes, soundFields, pickers, u"Command1"_s, tabOrder, screens::ElegirTipusTest},
        // The upper box is the sound of a correction with errors; "3" on the menu is Command4.
        {screens::EntrarGeneralText,
         u"Command4"_s,
         u"DADES GENERALS TEXT"_s,
         u"Texte1.html"_s,
         {u"Text6"_s, u"Text5"_s},
         {&SheetData::SoIncorrecte, &SheetData::SoFi},
         {u"Command1"_s, u"boto3"_s},
         u"Command2"_s,
         {u"Text2"_s, u"Text6"_s, u"Command1"_s, u"Text5"_s, u"boto3"_s, u"Text1"_s,
          u"botoFitxer"_s, u"Command2"_s, u"BotoContinuar"_s},
         screens::EntrarText},
    };
    return all;
}

// Makes one row per screen, named after it, with only the index as data. A test with more columns
// of its own declares "index" itself instead of calling this.
void addScreenRows() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < generalScreens().size(); ++i)
        QTest::newRow(qPrintable(generalScreens()[i].name)) << i;
}

// Declares index and screen in the calling test, so it has to stand at function level and needs an
// "index" column of type int. The closing semicolon comes from the place where it is used.
#define FETCH_SCREEN                                                                               \
    QFETCH(int, index);                                                                            \
    const GeneralScreen &screen = generalScreens()[index]

} // namespace

// The tests run once per screen through rows that index generalScreens(), so the screens share one
// set of checks. Each test builds its own harness, and those that check storing first fill the
// record with old values, so that both a missing write and an unwanted one can be seen.
class GeneralDataTest final : public QObject {
    Q_OBJECT

private slots:
    void defaults_data() { addScreenRows(); }
    void defaults();
    void places_data();
    void places();
    void tabOrder_data() { addScreenRows(); }
    void tabOrder();

    void emptyTitle_refusedWithFocusOnTitle_data() { addScreenRows(); }
    void emptyTitle_refusedWithFocusOnTitle();
    void emptyFileName_refusedWithFocusOnFileName_data() { addScreenRows(); }
    void emptyFileName_refusedWithFocusOnFileName();

    void enter_followsChainAndNeverConfirms_data() { addScreenRows(); }
    void enter_followsChainAndNeverConfirms();
    void spaceOrEnterOnContinue_confirms_data() { addScreenRows(); }
    void spaceOrEnterOnContinue_confirms();

    void picker_putsSoundInBox_cancelledPickEmptiesIt_data() { addScreenRows(); }
    void picker_putsSoundInBox_cancelledPickEmptiesIt();
    void pathLine_showsWhereTheTypedNameGoes_data();
    void pathLine_showsWhereTheTypedNameGoes();
    void saveAsButton_fillsTheBox_cancelledDialogKeepsIt_data() { addScreenRows(); }
    void saveAsButton_fillsTheBox_cancelledDialogKeepsIt();

    void confirm_storesExactlyAsTypedAndAsksForNextScreen_data();
    void confirm_storesExactlyAsTypedAndAsksForNextScreen();
    void confirm_withEmptySounds_storesEmptyTexts_data() { addScreenRows(); }
    void confirm_withEmptySounds_storesEmptyTexts();
    void hiddenText_leavesSoCorrecteAsItWas();

    void cancel_returnsToMenuStoringNothing_thenDefaultsAgain_data() { addScreenRows(); }
    void cancel_returnsToMenuStoringNothing_thenDefaultsAgain();
};

void GeneralDataTest::defaults() {
    FETCH_SCREEN;
    ScreenHarness harness;
    Screen *shown = harness.show(screen.name);
    // Stops the test here if the screen couldn't be shown, before the pointer is used.
    QVERIFY(shown);
    QCOMPARE(shown->windowTitle(), screen.caption);
    QCOMPARE(harness.focusedName(), u"Text2"_s);
    QCOMPARE(harness.control<QLineEdit>(u"Text2"_s)->text(), QString());
    QCOMPARE(harness.control<QLineEdit>(u"Text1"_s)->text(), screen.defaultFileName);
    // Only the relations screen centres its file name; on the other two the same check must give
    // false.
    const bool centred = screen.name == screens::EntrarGeneralRelacions;
    QCOMPARE(bool(harness.control<QLineEdit>(u"Text1"_s)->alignment() & Qt::AlignHCenter), centred);
    for (const QString &box : screen.soundBoxes)
        QCOMPARE(harness.control<QLineEdit>(box)->text(), QString());
    for (const QString &picker : screen.pickers)
        QCOMPARE(harness.control<QPushButton>(picker)->text(), u"..."_s);
    QCOMPARE(harness.control<QPushButton>(screen.cancel)->text(), u"Cancel·lar"_s);
    QCOMPARE(harness.control<QPushButton>(u"BotoContinuar"_s)->text(), u"Continuar »»"_s);
    // No button stands for Enter.
    for (QPushButton *button : shown->findChildren<QPushButton *>()) {
        // Both properties matter: in a dialog, Qt lets an autoDefault button react to Enter even
        // if it was never made the default one.
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
    }
}

// The places are design coordinates in twips, a sample for each screen and not the full set of
// controls. Where the whole design lands in the window is worked out in places().
void GeneralDataTest::places_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("place");
    const QString relations = screens::EntrarGeneralRelacions;
    const QString test = screens::EntrarGeneralTest;
    const QString text = screens::EntrarGeneralText;
    const QList<std::tuple<QString, QString, QRect>> places{
        {relations, u"Label7"_s, twips(480, 480, 11055, 615)},
        {relations, u"Label1"_s, twips(600, 600, 11055, 615)},
        {relations, u"Text2"_s, twips(3720, 2040, 7815, 420)},
        {relations, u"Text3"_s, twips(5400, 3150, 5775, 360)},
        {relations, u"boto2"_s, twips(11160, 4080, 375, 375)},
        {relations, u"Label3"_s, twips(840, 6000, 4455, 495)},
        {relations, u"Text1"_s, twips(5760, 6000, 2415, 420)},
        {relations, u"Command1"_s, twips(8520, 7680, 1215, 495)},
        {relations, u"BotoContinuar"_s, twips(9960, 7680, 1575, 495)},
        {test, u"Label7"_s, twips(1080, 480, 9855, 615)},
        {test, u"Label1"_s, twips(1200, 600, 9855, 615)},
        {test, u"Text5"_s, twips(5400, 5040, 5775, 360)},
        {text, u"Label7"_s, twips(1080, 480, 9855, 615)},
        {text, u"Label4"_s, twips(840, 3360, 6375, 495)},
        {text, u"Text6"_s, twips(7320, 3360, 3855, 360)},
        {text, u"Command1"_s, twips(11160, 3360, 375, 375)},
        {text, u"Text5"_s, twips(7320, 4560, 3855, 360)},
        {text, u"Command2"_s, twips(8520, 7680, 1215, 495)},
    };
    // The row name joins screen and control, because names such as Text5 and Label7 occur on more
    // than one screen.
    for (const auto &[screen, control, place] : places)
        QTest::addRow("%s %s", qPrintable(screen), qPrintable(control))
            << screen << control << place;
}

void GeneralDataTest::places() {
    QFETCH(QString, screen);
    QFETCH(QString, control);
    QFETCH(QRect, place);
    ScreenHarness harness;
    FITXES_STEP(harness.show(screen));
    QWidget *widget = harness.control(control);
    QVERIFY(widget);
    // The design as a whole stands in the middle of the window: each control at its place
    // from the title's prompt, which stands at 840, 2040 twips.
    const QPoint shift = harness.control(u"Label2"_s)->geometry().topLeft() - QPoint(56, 136);
    // The shift is how far Label2 stands from its design place. If it stood at 156, 186, the shift
    // would be 100, 50, and Text2 of the relations screen, designed at 248, 136, would be expected
    // at 348, 186. Sizes are not shifted. geometry() is relative to the parent, so the control and
    // Label2 must share one.
    QCOMPARE(widget->geometry(), place.translated(shift));
}

void GeneralDataTest::tabOrder() {
    FETCH_SCREEN;
    ScreenHarness harness;
    FITXES_STEP(harness.show(screen.name));
    // The starting focus is recorded first, then one entry per Tab. With 11 stops that makes 12
    // entries, the last of which must be the first stop again.
    QStringList visited{harness.focusedName()};
    for (qsizetype i = 0; i < screen.tabOrder.size(); ++i) {
        // The key goes to whatever has the focus at that moment, so each round starts from where
        // the previous one ended.
        QTest::keyClick(harness.focused(), Qt::Key_Tab);
        visited.append(harness.focusedName());
    }
    QCOMPARE(visited, screen.tabOrder + QStringList{screen.tabOrder.constFirst()});
}

void GeneralDataTest::emptyTitle_refusedWithFocusOnTitle() {
    FETCH_SCREEN;
    ScreenHarness harness;
    // The old values go in before the screen is shown, so the later check covers the showing as
    // well as the refusal.
    fillRecordWithEarlierSheet(harness.data);
    FITXES_STEP(harness.show(screen.name));
    // Both empty: only the title is complained about.
    harness.control<QLineEdit>(u"Text1"_s)->clear();
    // A sound is typed so that the test can see that a refusal keeps what was already entered.
    FITXES_STEP(harness.type(screen.soundBoxes.constLast(), u"fi.au"_s));
    // The spy is created after the screen is shown, so the request that showed it isn't counted
    // and 0 really means that nothing moved on.
    QSignalSpy requests(&harness.navigator, &Navigator::showRequested);

    FITXES_STEP(harness.click(u"BotoContinuar"_s));

    QCOMPARE(harness.dialogs.messages(), QStringList{TitleMessage});
    QCOMPARE(harness.current(), screen.name);
    QCOMPARE(harness.focusedName(), u"Text2"_s);
    QCOMPARE(harness.control<QLineEdit>(screen.soundBoxes.constLast())->text(), u"fi.au"_s);
    QVERIFY(recordUntouched(harness.data));
    QCOMPARE(requests.count(), 0);
}

void GeneralDataTest::emptyFileName_refusedWithFocusOnFileName() {
    FETCH_SCREEN;
    ScreenHarness harness;
    fillRecordWithEarlierSheet(harness.data);
    FITXES_STEP(harness.show(screen.name));
    // The title is filled in so that its check passes and the one for the file name is reached.
    FITXES_STEP(harness.type(u"Text2"_s, u"Els ocells"_s));
    harness.control<QLineEdit>(u"Text1"_s)->clear();
    QSignalSpy requests(&harness.navigator, &Navigator::showRequested);

    FITXES_STEP(harness.click(u"BotoContinuar"_s));

    QCOMPARE(harness.dialogs.messages(), QStringList{FileNameMessage});
    QCOMPARE(harness.current(), screen.name);
    QCOMPARE(harness.focusedName(), u"Text1"_s);
    QCOMPARE(harness.control<QLineEdit>(u"Text2"_s)->text(), u"Els ocells"_s);
    QVERIFY(recordUntouched(harness.data));
    QCOMPARE(requests.count(), 0);
}

void GeneralDataTest::enter_followsChainAndNeverConfirms() {
    FETCH_SCREEN;
    ScreenHarness harness;
    FITXES_STEP(harness.show(screen.name));
    // With a title typed and the default file name in place, a confirmation would succeed. If
    // Enter confirmed by mistake, the screen would change and the test would notice.
    FITXES_STEP(harness.type(u"Text2"_s, u"Títol"_s));
    // Enter visits only the text boxes and skips the buttons that Tab stops at. The order is
    // title, sounds, file name, and then the title again.
    const QStringList chain = QStringList{u"Text2"_s} + screen.soundBoxes + QStringList{u"Text1"_s};
    QStringList visited{harness.focusedName()};
    for (qsizetype i = 0; i < chain.size(); ++i) {
        // Return and the keypad's Enter alternate, so both are tried along the chain. The last
        // step, out of the file name box, uses Return on the screens with five boxes and Enter on
        // the text screen with four.
        QTest::keyClick(harness.focused(), i % 2 ? Qt::Key_Enter : Qt::Key_Return);
        visited.append(harness.focusedName());
    }
    QCOMPARE(visited, chain + QStringList{u"Text2"_s});
    QCOMPARE(harness.control<QLineEdit>(u"Text2"_s)->text(), u"Títol"_s);
    QCOMPARE(harness.control<QLineEdit>(u"Text1"_s)->text(), screen.defaultFileName);
    // Lets pending work finish first, so that a screen change that was only scheduled would show
    // in the next check.
    FITXES_STEP(harness.settle());
    QCOMPARE(harness.current(), screen.name);
    QVERIFY(harness.dialogs.calls().isEmpty());
}

void GeneralDataTest::spaceOrEnterOnContinue_confirms() {
    FETCH_SCREEN;
    // The title is left empty on purpose: its message proves that the key confirmed, and the
    // screen stays. A new harness per key keeps the message list down to one entry.
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        ScreenHarness harness;
        FITXES_STEP(harness.show(screen.name));
        harness.control(u"BotoContinuar"_s)->setFocus();
        QTest::keyClick(harness.focused(), key);
        QCOMPARE(harness.dialogs.messages(), QStringList{TitleMessage});
    }
}

// When relative is true, the shown column is completed with the harness's folder; when false, it
// is the expected text as it stands.
void GeneralDataTest::pathLine_showsWhereTheTypedNameGoes_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // in the harness's folder when relative
    QTest::addColumn<bool>("relative");
    for (int i = 0; i < generalScreens().size(); ++i) {
        const QString &name = generalScreens()[i].name;
        QTest::addRow("%s, plain name", qPrintable(name))
            << i << u"prova.htm"_s << u"prova.htm"_s << true;
        // The detour through ".." must be gone from the path shown, although the box keeps it as
        // typed.
        QTest::addRow("%s, in a subfolder", qPrintable(name))
            << i << u"fitxes/../fitxes/prova.html"_s << u"fitxes/prova.html"_s << true;
        QTest::addRow("%s, absolute", qPrintable(name))
            << i << u"/tmp/altres/prova.html"_s << u"/tmp/altres/prova.html"_s << false;
        // An empty name must give an empty path line. With relative set to true, the empty text
        // would be completed with the folder instead.
        QTest::addRow("%s, emptied", qPrintable(name)) << i << QString() << QString() << false;
    }
}

void GeneralDataTest::pathLine_showsWhereTheTypedNameGoes() {
    FETCH_SCREEN;
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, relative);
    ScreenHarness harness;
    FITXES_STEP(harness.show(screen.name));
    // The tooltip is compared and not the label's text, because the text may be shortened to fit
    // while the tooltip holds the full path.
    auto *line = harness.control<QLabel>(u"RutaFitxer"_s);
    // The default name stands for a file in the working folder, shown before anything is typed.
    QCOMPARE(line->toolTip(), harness.pathOf(screen.defaultFileName));
    QVERIFY(line->isVisible());

    auto *box = harness.control<QLineEdit>(u"Text1"_s);
    box->clear();
    FITXES_STEP(harness.type(u"Text1"_s, typed));
    const QString expected = relative ? harness.pathOf(shown) : shown;
    QCOMPARE(line->toolTip(), expected);
    // With an empty name there is no path to show, so the line is hidden.
    QCOMPARE(line->isVisible(), !expected.isEmpty());
    // A screen reader reads the path it shows, whole however it is cut on the screen.
    QCOMPARE(line->accessibleName(), u"Camí complet del fitxer: "_s + expected);
    QCOMPARE(harness.control(u"Text1"_s)->accessibleDescription(), expected);
    // Only the length is checked, since how much is cut depends on the font and the width
    // available. An uncut path gives equality.
    QVERIFY(line->text().size() <= expected.size());
    // The box keeps what was typed: the name is stored as it stands.
    QCOMPARE(box->text(), typed);
}

void GeneralDataTest::saveAsButton_fillsTheBox_cancelledDialogKeepsIt() {
    FETCH_SCREEN;
    ScreenHarness harness;
    FITXES_STEP(harness.show(screen.name));
    // The name is read through the accessibility interface, as a screen reader would get it, so
    // the button has to be described there whatever its face shows.
    QAccessibleInterface *button =
        QAccessible::queryAccessibleInterface(harness.control(u"botoFitxer"_s));
    QVERIFY(button);
    QCOMPARE(button->text(QAccessible::Name), u"Selecciona el fitxer on es desarà la fitxa"_s);

    const QString chosen = u"/tmp/carpeta de fitxes/Relacions de classe.html"_s;
    harness.dialogs.answerSaveFile(chosen);
    FITXES_STEP(harness.click(u"botoFitxer"_s));
    QCOMPARE(harness.dialogs.calls().size(), 1);
    // A copy of the call is kept, so it doesn't depend on the harness's list, which grows when the
    // second dialog opens.
    const ScriptedDialogs::Call call = harness.dialogs.calls().constFirst();
    QCOMPARE(call.kind, ScriptedDialogs::Call::Kind::SaveFile);
    QCOMPARE(call.savePreset, SaveDialogPreset::SheetSaveDialog);
    // The dialog starts from the file the name stands for.
    QCOMPARE(call.defaultText, harness.pathOf(screen.defaultFileName));
    QCOMPARE(harness.control<QLineEdit>(u"Text1"_s)->text(), chosen);
    QCOMPARE(harness.control<QLabel>(u"RutaFitxer"_s)->toolTip(), chosen);

    // Cancelling here keeps the name, whereas a cancelled sound picker empties its box: a sheet
    // can do without a sound but not without a file name.
    harness.dialogs.cancelSaveFile();
    FITXES_STEP(harness.click(u"botoFitxer"_s));
    QCOMPARE(harness.control<QLineEdit>(u"Text1"_s)->text(), chosen);
    QCOMPARE(harness.current(), screen.name);
}

void GeneralDataTest::picker_putsSoundInBox_cancelledPickEmptiesIt() {
    FETCH_SCREEN;
    ScreenHarness harness;
    FITXES_STEP(harness.show(screen.name));
    // Each round picks a sound and then cancels a second pick, which empties the box again. All
    // boxes are therefore empty at the end of a round, and any text found in another box was put
    // there by the wrong picker.
    for (qsizetype i = 0; i < screen.pickers.size(); ++i) {
        auto *box = harness.control<QLineEdit>(screen.soundBoxes[i]);
        const QString picked = u"/sons/%1.au"_s.arg(i);
        harness.dialogs.answerFile(picked);
        FITXES_STEP(harness.click(screen.pickers[i]));
        QCOMPARE(box->text(), picked);

        harness.dialogs.cancelFile();
        FITXES_STEP(harness.click(screen.pickers[i]));
        QCOMPARE(box->text(), QString());
        // The other boxes are left alone.
        for (const QString &other : screen.soundBoxes) {
            if (other != screen.soundBoxes[i])
                QCOMPARE(harness.control<QLineEdit>(other)->text(), QString());
        }
    }
    // Two dialogs were opened per picker: 6 on the screens with three sounds and 4 on the text
    // screen.
    QCOMPARE(harness.dialogs.calls().size(), 2 * screen.pickers.size());
    for (const ScriptedDialogs::Call &call : harness.dialogs.calls()) {
        QCOMPARE(call.kind, ScriptedDialogs::Call::Kind::File);
        QCOMPARE(call.preset, FileDialogPreset::SoundFileDialog);
    }
    QVERIFY(harness.dialogs.errors().isEmpty());
    QCOMPARE(harness.current(), screen.name);
}

void GeneralDataTest::confirm_storesExactlyAsTypedAndAsksForNextScreen_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("sound");
    // Six characters repeated 40000 times make 240000, well above the 32767 that a QLineEdit
    // accepts by default. The boxes need a raised limit, or the stored text would come out cut.
    const QString longText = u"Llarg "_s.repeated(40000);
    // Only an empty text is refused, so a single blank counts as a title and as a file name.
    // Blanks at either end must be stored too, without trimming.
    const QList<std::tuple<const char *, QString, QString, QString>> texts{
        {"one blank", u" "_s, u" "_s, u" "_s},
        {"blanks kept", u"  Els  animals "_s, u" carpeta/nom sense extensió "_s, u" so.au "_s},
        {"unicode", u"Títol ŀl · € 漢字 😀 \"<&>\""_s, u"fitxa ñ 😀.html"_s, u"C:\\sons\\ç.au"_s},
        {"long pasted texts", longText, longText, longText},
    };
    for (int i = 0; i < generalScreens().size(); ++i) {
        for (const auto &[what, title, fileName, sound] : texts) {
            QTest::addRow("%s, %s", qPrintable(generalScreens()[i].name), what)
                << i << title << fileName << sound;
        }
    }
}

void GeneralDataTest::confirm_storesExactlyAsTypedAndAsksForNextScreen() {
    FETCH_SCREEN;
    QFETCH(QString, title);
    QFETCH(QString, fileName);
    QFETCH(QString, sound);
    ScreenHarness harness;
    fillRecordWithEarlierSheet(harness.data);
    // A QPointer becomes null when its object is destroyed, which lets the test check at the end
    // that the confirmed screen is really gone.
    QPointer<Screen> shown = harness.show(screen.name);
    QVERIFY(shown);
    // As pasted: setText goes through the box's length limit like a paste does.
    harness.control<QLineEdit>(u"Text2"_s)->setText(title);
    harness.control<QLineEdit>(u"Text1"_s)->setText(fileName);
    // Every sound gets its own number at the end, so two boxes stored in each other's fields would
    // be noticed.
    for (qsizetype i = 0; i < screen.soundBoxes.size(); ++i)
        harness.control<QLineEdit>(screen.soundBoxes[i])->setText(sound + QString::number(i));
    QSignalSpy requests(&harness.navigator, &Navigator::showRequested);

    FITXES_STEP(harness.click(u"BotoContinuar"_s));

    QVERIFY(harness.dialogs.calls().isEmpty());
    QCOMPARE(harness.data.TitolFitxa, title);
    QCOMPARE(harness.data.NomFitxer, fileName);
    // Entry i of soundFields says where box i belongs. On the text screen the sound ending in 0
    // must be in SoIncorrecte, on the other two in SoCorrecte.
    for (qsizetype i = 0; i < screen.soundFields.size(); ++i)
        QCOMPARE(harness.data.*screen.soundFields[i], sound + QString::number(i));
    // Exactly one request is expected; a second would mean that a single click had moved on twice.
    QCOMPARE(requests.count(), 1);
    QCOMPARE(requests.first().first().toString(), screen.next);
    QVERIFY(shown.isNull());
    QVERIFY(!harness.navigator.isLoaded(screen.name));
    // Only the wizard's last screen writes a file.
    QVERIFY(QDir(harness.folder()).isEmpty());
}

void GeneralDataTest::confirm_withEmptySounds_storesEmptyTexts() {
    FETCH_SCREEN;
    ScreenHarness harness;
    // The old values make the difference visible: an empty box must overwrite the earlier sound,
    // not leave it in place.
    fillRecordWithEarlierSheet(harness.data);
    FITXES_STEP(harness.show(screen.name));
    FITXES_STEP(harness.type(u"Text2"_s, u"T"_s));
    QSignalSpy requests(&harness.navigator, &Navigator::showRequested);
    FITXES_STEP(harness.click(u"BotoContinuar"_s));
    QCOMPARE(harness.data.TitolFitxa, u"T"_s);
    // The record gets the bare default name as the box shows it, not the full path from the path
    // line.
    QCOMPARE(harness.data.NomFitxer, screen.defaultFileName);
    for (const SoundField field : screen.soundFields)
        QCOMPARE(harness.data.*field, QString());
    QCOMPARE(requests.count(), 1);
    QCOMPARE(requests.first().first().toString(), screen.next);
}

// The text screen has no box for SoCorrecte, so confirming may write only the other two sounds.
// Text6 goes to SoIncorrecte and Text5 to SoFi, as the order of its soundFields says.
void GeneralDataTest::hiddenText_leavesSoCorrecteAsItWas() {
    ScreenHarness harness;
    fillRecordWithEarlierSheet(harness.data);
    FITXES_STEP(harness.show(screens::EntrarGeneralText));
    FITXES_STEP(harness.type(u"Text2"_s, u"Text amagat"_s));
    FITXES_STEP(harness.type(u"Text6"_s, u"malament.au"_s));
    FITXES_STEP(harness.type(u"Text5"_s, u"be.au"_s));
    FITXES_STEP(harness.click(u"BotoContinuar"_s));
    QCOMPARE(harness.data.SoCorrecte, Earlier);
    QCOMPARE(harness.data.SoIncorrecte, u"malament.au"_s);
    QCOMPARE(harness.data.SoFi, u"be.au"_s);
}

void GeneralDataTest::cancel_returnsToMenuStoringNothing_thenDefaultsAgain() {
    FETCH_SCREEN;
    ScreenHarness harness;
    fillRecordWithEarlierSheet(harness.data);
    // The screen is reached through the menu's own button, because the test returns to the menu
    // and opens it a second time the same way.
    FITXES_STEP(harness.show(screens::MenuPrincipal));
    FITXES_STEP(harness.click(screen.menuButton));
    QCOMPARE(harness.current(), screen.name);
    FITXES_STEP(harness.type(u"Text2"_s, u"Abandonada"_s));
    // The default name is replaced as well, so that a box that kept its text would be noticed on
    // the second visit.
    harness.control<QLineEdit>(u"Text1"_s)->setText(u"altre.html"_s);
    for (const QString &box : screen.soundBoxes)
        FITXES_STEP(harness.type(box, u"so.au"_s));

    // Boxes have been changed, so leaving asks first. The Yes must be queued before the cancel
    // button is clicked.
    harness.dialogs.answerYesNo(true);
    FITXES_STEP(harness.click(screen.cancel));

    QCOMPARE(harness.current(), screens::MenuPrincipal);
    // Cancelling has to lead back to the menu without ending the program.
    QVERIFY(!harness.ended());
    QVERIFY(recordUntouched(harness.data));
    QCOMPARE(harness.dialogs.questions(), QStringList{WizardScreen::LeaveQuestion});
    QVERIFY(QDir(harness.folder()).isEmpty());

    // On the second visit the boxes must show neither the abandoned texts nor the "anterior"
    // values still in the record: the screen starts from its own defaults, not from what the
    // record holds.
    FITXES_STEP(harness.click(screen.menuButton));
    QCOMPARE(harness.current(), screen.name);
    QCOMPARE(harness.control<QLineEdit>(u"Text2"_s)->text(), QString());
    QCOMPARE(harness.control<QLineEdit>(u"Text1"_s)->text(), screen.defaultFileName);
    for (const QString &box : screen.soundBoxes)
        QCOMPARE(harness.control<QLineEdit>(box)->text(), QString());
    QCOMPARE(harness.focusedName(), u"Text2"_s);
}

QTEST_MAIN(GeneralDataTest)
#include "tst_general_data.moc"
