// Opening a sheet to change it: the menu's "5", Ctrl+O and the command line; a one-file page
// opens as the sheet it holds.

#include "CommandLine.h"
#include "EditSession.h"
#include "MainMenuScreen.h"
#include "ProgramScreenNames.h"
#include "ScreenHarness.h"
#include "SheetPages.h"
#include "SheetSharing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;
using namespace fitxes;
using namespace fitxes::testing;

namespace {

// A sound that the page carries, with bytes no text holds.
const QByteArray Sound = mediumBytes(QStringLiteral("be.au"), QByteArray("so bo\0\xff", 7));

} // namespace

// Tests of the roads into the wizard for a sheet that exists already. Most drive the menu through
// a ScreenHarness and then look at three things: which screen is current, which dialogs came, and
// whether openedSheet gives a sheet for the context. The last of these must be empty after a
// cancel or a refusal, or a later wizard could find a sheet nobody chose. The command line is
// tested by itself, as parsing it needs no screen.
class SheetOpeningTest final : public QObject {
    Q_OBJECT

private slots:
    void menu_fiveStandsBelowTheFour();
    void five_picksASheet_opensItsWizard_data();
    void five_picksASheet_opensItsWizard();
    void ctrlO_picksASheetToo();
    void pickCancelled_staysOnMenu();
    void unreadableSheet_messageAndMenuStays_data();
    void unreadableSheet_messageAndMenuStays();
    void lostHiddenWord_toldBeforeTheWizard();
    void onePage_opensTheSheetItHolds_savedBesideItWithItsMedia_data();
    void onePage_opensTheSheetItHolds_savedBesideItWithItsMedia();
    void cancel_endsTheOpenedSheet();
    void commandLine_actionAndSheet_data();
    void commandLine_actionAndSheet();
};

void SheetOpeningTest::menu_fiveStandsBelowTheFour() {
    ScreenHarness harness;
    FITXES_STEP(harness.show(screens::MenuPrincipal));
    auto *open = harness.control<QPushButton>(u"Command5"_s);
    QVERIFY(open);
    QCOMPARE(open->text(), u"5"_s);
    // One row below "4" at the spacing of the others, its label beside it.
    const QRect four = harness.control(u"Command3"_s)->geometry();
    QCOMPARE(open->geometry(), four.translated(0, 88));
    // The offset comes to 112 pixels right and 80 down from the corner of "4": 88 for the row,
    // less the 8 by which a label stands higher than its button.
    QCOMPARE(harness.control(u"Label7"_s)->geometry().topLeft(),
             four.topLeft() + QPoint(280 - 168, 536 - 544 + 88));
    // Read through the text property, so the check does not depend on which widget class shows the
    // caption.
    QCOMPARE(harness.control<QWidget>(u"Label7"_s)->property("text").toString(),
             u"Obrir una fitxa"_s);
}

void SheetOpeningTest::five_picksASheet_opensItsWizard_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("screen");
    QTest::newRow("relations") << u"relations-two-pairs.htm"_s << screens::EntrarGeneralRelacions;
    QTest::newRow("test") << u"test-escapes.htm"_s << screens::EntrarGeneralTest;
    QTest::newRow("hidden text") << u"hiddentext-road.htm"_s << screens::EntrarGeneralText;
}

void SheetOpeningTest::five_picksASheet_opensItsWizard() {
    QFETCH(QString, fixture);
    QFETCH(QString, screen);
    ScreenHarness harness;
    FITXES_STEP(harness.show(screens::MenuPrincipal));
    // The fixture is opened where it is, because this test stops at the first wizard screen and
    // saves nothing.
    harness.dialogs.answerFile(fixturePath(fixture));
    FITXES_STEP(harness.click(u"Command5"_s));
    QCOMPARE(harness.current(), screen);
    // The picker is the only dialog, so a good sheet opens without a message or a question.
    QCOMPARE(harness.dialogs.calls().size(), 1);
    QCOMPARE(harness.dialogs.calls().constFirst().preset, FileDialogPreset::SheetFileDialog);
    QVERIFY(harness.dialogs.errors().isEmpty());
    const SheetData *opened = openedSheet(harness.context);
    QVERIFY(opened);
    // The sheet keeps the path it was read from, so that a later save knows its own file.
    QCOMPARE(opened->NomFitxer, fixturePath(fixture));
}

void SheetOpeningTest::ctrlO_picksASheetToo() {
    ScreenHarness harness;
    FITXES_STEP(harness.show(screens::MenuPrincipal));
    harness.dialogs.answerFile(fixturePath(u"test-road-one-question.htm"_s));
    QTest::keyClick(harness.focused(), Qt::Key_O, Qt::ControlModifier);
    // The key is sent straight to the widget and not through the harness's click, so the test has
    // to let the screens settle itself before it looks at the current one.
    FITXES_STEP(harness.settle());
    QCOMPARE(harness.current(), screens::EntrarGeneralTest);
}

void SheetOpeningTest::pickCancelled_staysOnMenu() {
    ScreenHarness harness;
    FITXES_STEP(harness.show(screens::MenuPrincipal));
    harness.dialogs.cancelFile();
    FITXES_STEP(harness.click(u"Command5"_s));
    QCOMPARE(harness.current(), screens::MenuPrincipal);
    QVERIFY(harness.dialogs.messages().isEmpty());
    QVERIFY(!openedSheet(harness.context));
}

// The column problem is the part of the message that explains the refusal. The test checks the
// file's path separately, as it is known only when the harness exists.
void SheetOpeningTest::unreadableSheet_messageAndMenuStays_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("problem");
    QTest::newRow("a web page") << QByteArray("<HTML><BODY>Hola</BODY></HTML>\r\n")
                                << u"Aquesta pàgina no és una fitxa. Una fitxa és la pàgina que "
                                   u"desa aquest programa amb un exercici de relacions, un test "
                                   u"o un text ocult."_s;
    // This one is recognised as a one-file page, but the sheet in it cannot be read, so it is
    // called damaged and not taken for a foreign page.
    QTest::newRow("a one-file page, broken")
        << QByteArray("<html><head><script type=\"application/json\" id=\"fitxes-fitxa\">"
                      "{\"sheet\":\"@\",\"media\":[]}</script></head></html>")
        << u"està malmesa: no se'n pot llegir la fitxa."_s;
    // Here the embedded part can be read but is no sheet, so the message is the one for an
    // ordinary web page.
    QTest::newRow("a one-file page holding no sheet")
        << QByteArray("<html><head><script type=\"application/json\" id=\"fitxes-fitxa\">"
                      "{\"sheet\":\"SG9sYQ==\",\"media\":[]}</script></head></html>")
        << u"Aquesta pàgina no és una fitxa."_s;
    // The first 600 bytes keep the start of a real sheet and lose its closing tag, which lets the
    // message say that the sheet seems cut and why.
    QTest::newRow("cut short") << fixtureBytes(u"relations-two-pairs.htm"_s).left(600)
                               << u"Sembla que la fitxa està tallada.\nNo s'acaba amb </APPLET>."_s;
}

void SheetOpeningTest::unreadableSheet_messageAndMenuStays() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, problem);
    ScreenHarness harness;
    const QString path = harness.pathOf(u"trencada.htm"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closed before the menu opens it, so that the bytes are on disk and not still in the buffer
    // of this QFile.
    file.close();
    FITXES_STEP(harness.show(screens::MenuPrincipal));
    harness.dialogs.answerFile(path);
    FITXES_STEP(harness.click(u"Command5"_s));
    QCOMPARE(harness.current(), screens::MenuPrincipal);
    const QStringList messages = harness.dialogs.messages();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.constFirst().contains(QDir::toNativeSeparators(path)),
             qPrintable(messages.constFirst()));
    QVERIFY2(messages.constFirst().contains(problem), qPrintable(messages.constFirst()));
    QVERIFY(!openedSheet(harness.context));
}

// A hidden word that its text does not contain is dropped when the sheet is read. The sheet still
// opens, so this message is a notice and not a refusal, and the wizard must follow it.
void SheetOpeningTest::lostHiddenWord_toldBeforeTheWizard() {
    ScreenHarness harness;
    FITXES_STEP(harness.show(screens::MenuPrincipal));
    harness.dialogs.answerFile(fixturePath(u"older-hiddentext.htm"_s));
    FITXES_STEP(harness.click(u"Command5"_s));
    QCOMPARE(harness.dialogs.messages(),
             QStringList{u"La paraula «gos» no apareix al text i s'ha tret."_s});
    QCOMPARE(harness.current(), screens::EntrarGeneralText);
}

// The rows vary what already stands beside the page when its sheet is saved. The list answers must
// match the questions one for one, so an empty list also means that nothing may be asked.
void SheetOpeningTest::onePage_opensTheSheetItHolds_savedBesideItWithItsMedia_data() {
    QTest::addColumn<QByteArray>("soundThere"); // be.au beside the page already; null for none
    QTest::addColumn<bool>("sheetThere");       // a file under the sheet's name beside the page
    QTest::addColumn<QList<bool>>("answers");   // to the questions, in turn
    QTest::addColumn<QByteArray>("soundAfter"); // null: a folder stands in its place
    const QByteArray sound = Sound;
    QTest::newRow("nothing beside the page") << QByteArray() << false << QList<bool>{} << sound;
    // The file there has the same bytes as the one in the page, so there is nothing to replace and
    // no question.
    QTest::newRow("the same sound there, left alone") << sound << false << QList<bool>{} << sound;
    QTest::newRow("another sound there, kept on No")
        << QByteArray("un altre") << false << QList<bool>{false} << QByteArray("un altre");
    QTest::newRow("another sound there, replaced on Yes")
        << QByteArray("un altre") << false << QList<bool>{true} << sound;
    // The page's sheet has no file of its own: a file under its name is asked about.
    QTest::newRow("the sheet's name taken, replaced on Yes")
        << QByteArray() << true << QList<bool>{true} << sound;
    // Told, with the page that still holds it; the rest is written.
    QTest::newRow("a folder in the sound's place")
        << QByteArray() << false << QList<bool>{} << QByteArray();
}

// Makes a page from a sheet with two sounds, removes the originals, then opens the page and saves
// its sheet. The sheet and its sounds must come out of the page beside it, without overwriting a
// different file unasked and without changing the page.
void SheetOpeningTest::onePage_opensTheSheetItHolds_savedBesideItWithItsMedia() {
    QFETCH(QByteArray, soundThere);
    QFETCH(bool, sheetThere);
    QFETCH(QList<bool>, answers);
    QFETCH(QByteArray, soundAfter);
    const QString fixture = u"test-road-one-question.htm"_s;
    // The payload of this sound is given with its length, 7: five characters, a zero byte and
    // 0xff. The zero would end a C string and 0xff never occurs in UTF-8, so handling the sound as
    // text anywhere on the way would change it.
    const QByteArray sound = Sound;
    const QByteArray otherSound = mediumBytes(u"malament.au"_s, "so dolent");
    ScreenHarness harness;
    // Exported as the share screen does, from a folder the page then leaves behind.
    const QString original = harness.pathOf(u"original/"_s + fixture);
    QVERIFY(writeBytes(original, fixtureBytes(fixture)));
    QVERIFY(writeBytes(harness.pathOf(u"original/be.au"_s), sound));
    QVERIFY(writeBytes(harness.pathOf(u"original/malament.au"_s), otherSound));
    const QString page = harness.pathOf(u"enviar/Colors.html"_s);
    QVERIFY(QDir().mkpath(harness.pathOf(u"enviar"_s)));
    harness.dialogs.answerSaveFile(page);
    // Called directly, with no screen shown, so only the save dialog's answer is needed.
    harness.sharing.savePage(original);
    // The one message is that of the export. It stays in the record, which is why the later counts
    // start from 1.
    QCOMPARE(harness.dialogs.messages().size(), 1);
    // With the originals gone, the bytes checked at the end can only have come from the page.
    QVERIFY(QDir(harness.pathOf(u"original"_s)).removeRecursively());
    const QByteArray pageBytes = readBytes(page);
    const QString sheet = harness.pathOf(u"enviar/"_s + fixture);
    if (!soundThere.isNull())
        QVERIFY(writeBytes(harness.pathOf(u"enviar/be.au"_s), soundThere));
    // A folder under the sound's name makes that one file impossible to write, while the sheet and
    // the other sound still can be.
    if (soundAfter.isNull())
        QVERIFY(QDir().mkpath(harness.pathOf(u"enviar/be.au"_s)));
    if (sheetThere)
        QVERIFY(writeBytes(sheet, "abans"));

    FITXES_STEP(harness.show(screens::MenuPrincipal));
    harness.dialogs.answerFile(page);
    FITXES_STEP(harness.click(u"Command5"_s));
    QCOMPARE(harness.current(), screens::EntrarGeneralTest);
    // Offered beside the page, under the name it had.
    QCOMPARE(harness.control<QLineEdit>(u"Text1"_s)->text(), sheet);
    // Queued after the sheet has opened and before the wizard is walked, because the questions
    // belong to the save and not to the opening.
    for (const bool answer : answers)
        harness.dialogs.answerYesNo(answer);
    for (int step = 0; step < 4; ++step)
        FITXES_STEP(harness.click(u"BotoContinuar"_s));
    QCOMPARE(harness.current(), screens::MenuPrincipal);

    QCOMPARE(readBytes(sheet), fixtureBytes(fixture));
    // The second sound is written in all rows, so trouble or a No about be.au must not stop the
    // rest.
    QCOMPARE(readBytes(harness.pathOf(u"enviar/malament.au"_s)), otherSound);
    QCOMPARE(readBytes(page), pageBytes);
    // Catches a question too many as well as one too few.
    QCOMPARE(harness.dialogs.questions().size(), answers.size());
    const QStringList messages = harness.dialogs.messages();
    if (soundAfter.isNull()) {
        QVERIFY(QFileInfo(harness.pathOf(u"enviar/be.au"_s)).isDir());
        QCOMPARE(messages.size(), 2);
        // The first message is the export's, so the second is about the file that failed. It must
        // name that file and the page that still carries the sound, so the user knows that nothing
        // is lost.
        QVERIFY2(messages[1].contains(u"«%1»: "_s.arg(harness.pathOf(u"enviar/be.au"_s))) &&
                     messages[1].contains(u"La pàgina «%1» encara els porta."_s.arg(page)),
                 qPrintable(messages[1]));
    } else {
        QCOMPARE(readBytes(harness.pathOf(u"enviar/be.au"_s)), soundAfter);
        QCOMPARE(messages.size(), 1);
    }
    QVERIFY(harness.dialogs.errors().isEmpty());
}

void SheetOpeningTest::cancel_endsTheOpenedSheet() {
    ScreenHarness harness;
    // The cast gives null if the screen shown is not the menu, and the check below then ends the
    // test before the pointer is used.
    auto *menu = qobject_cast<MainMenuScreen *>(harness.show(screens::MenuPrincipal));
    QVERIFY(menu);
    // Opens the sheet by its path without the picker, so no file answer is queued.
    menu->openSheet(fixturePath(u"relations-two-pairs.htm"_s));
    FITXES_STEP(harness.settle());
    QCOMPARE(harness.current(), screens::EntrarGeneralRelacions);
    FITXES_STEP(harness.click(u"Command1"_s));
    QCOMPARE(harness.current(), screens::MenuPrincipal);
    QVERIFY(!openedSheet(harness.context));
    // Leaving the wizard must write nothing, not even under the name Relacio1.html.
    QVERIFY(!QFile::exists(harness.pathOf(u"Relacio1.html"_s)));
}

// The actions travel through the table as int and are compared as int. A null sheet stands for
// none, and textHolds is a part of the text to print.
void SheetOpeningTest::commandLine_actionAndSheet_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("textHolds");
    const QString here = QDir::currentPath();
    const auto run = static_cast<int>(CommandLine::Action::Run);
    const auto refused = static_cast<int>(CommandLine::Action::Refused);
    QTest::newRow("none") << QStringList{u"fitxes"_s} << run << QString() << QString();
    // A relative name is completed with the current folder, so the sheet handed on no longer
    // depends on it. The absolute path in the next row must pass unchanged, and its file need not
    // exist.
    QTest::newRow("relative") << QStringList{u"fitxes"_s, u"FITXA.html"_s} << run
                              << QDir(here).filePath(u"FITXA.html"_s) << QString();
    QTest::newRow("absolute") << QStringList{u"fitxes"_s, u"/aula/fitxa 1.htm"_s} << run
                              << u"/aula/fitxa 1.htm"_s << QString();
    QTest::newRow("help") << QStringList{u"fitxes"_s, u"--help"_s}
                          << static_cast<int>(CommandLine::Action::Help) << QString()
                          << u"Mostra la versió del programa."_s;
    // Help wins over a sheet given with it: the sheet is dropped and not opened after the text.
    QTest::newRow("help, short") << QStringList{u"fitxes"_s, u"-h"_s, u"/aula/a.htm"_s}
                                 << static_cast<int>(CommandLine::Action::Help) << QString()
                                 << u"Ús: fitxes [opcions] [fitxa]"_s;
    QTest::newRow("version") << QStringList{u"fitxes"_s, u"--version"_s}
                             << static_cast<int>(CommandLine::Action::Version) << QString()
                             << u"fitxes %1"_s.arg(QStringLiteral(FITXES_VERSION));
    // One unknown option refuses the whole line, so the sheet after it is not opened either. The
    // message names the option without its dashes.
    QTest::newRow("unknown option") << QStringList{u"fitxes"_s, u"--verbose"_s, u"/aula/a.htm"_s}
                                    << refused << QString() << u"Opció desconeguda: verbose"_s;
    QTest::newRow("two sheets") << QStringList{u"fitxes"_s, u"/aula/a.htm"_s, u"/aula/b.htm"_s}
                                << refused << QString() << u"una sola fitxa"_s;
}

void SheetOpeningTest::commandLine_actionAndSheet() {
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(QString, sheet);
    QFETCH(QString, textHolds);
    // The first argument is the program's own name, as in argv, and must not be taken for a sheet.
    const CommandLine line = parseCommandLine(arguments);
    QCOMPARE(static_cast<int>(line.action), action);
    // A null text for no sheet.
    QCOMPARE(line.sheet, sheet.isNull() ? std::nullopt : std::optional<QString>(sheet));
    // Any text contains a null one, so the rows that simply run the program leave the text
    // unchecked here.
    QVERIFY2(line.text.contains(textHolds), qPrintable(line.text));
}

QTEST_MAIN(SheetOpeningTest)
#include "tst_sheetopening.moc"
