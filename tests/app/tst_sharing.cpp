// Sharing a saved sheet from the program: menu "6" and its screen, the line of the sheet last
// saved, and the three actions of both, through the real screens with scripted dialogs and a
// browser that only records.

#include "PageBundle.h"
#include "ProgramScreenNames.h"
#include "RelationSheetWriter.h"
#include "ScreenControls.h"
#include "ScreenHarness.h"
#include "ScriptedRandom.h"
#include "SheetSharing.h"
#include "ZipContents.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;
using namespace fitxes;
using namespace fitxes::testing;

namespace {

// The tests count on this sheet being titled Animals and naming imatges\gat 1.gif, bé.au and
// fi.au, which the harness folder lacks unless a test writes them.
const QString RelationsSheet = u"relations-two-pairs.htm"_s;
// This sheet names be.au and malament.au. A plain copy of it has neither beside it, so a share of
// it always has missing media to tell about, and several message counts below depend on that.
const QString TestSheet = u"test-road-one-question.htm"_s;

// Menu "6", the sheet picked, and the share screen shown.
void shareFromMenu(ScreenHarness &h, const QString &path) {
    // A QCOMPARE that fails returns from this helper alone, not from the test that called it, so
    // callers wrap the whole call in FITXES_STEP. The file answer is queued before the click
    // because the dialog asks for it while the click is handled.
    FITXES_STEP(h.show(screens::MenuPrincipal));
    h.dialogs.answerFile(path);
    FITXES_STEP(h.click(u"Command6"_s));
    QCOMPARE(h.current(), screens::CompartirFitxa);
}

QString labelText(const ScreenHarness &h, const QString &name) {
    auto *label = h.control<QLabel>(name);
    return label ? label->text() : u"<none>"_s;
}

// One entry of a zip, empty when it is not there.
QByteArray zipEntry(const QString &zipPath, const QString &name) {
    // A file that cannot be read as a zip gives an empty list, and so ends like an entry that is
    // absent.
    for (const ZipEntry &entry : zipContents(zipPath).value_or(QList<ZipEntry>{})) {
        if (entry.name == name)
            return entry.bytes;
    }
    // An absent entry and one with no bytes look the same from here. A test that checks that
    // something is not in an entry must first check that the entry is not empty.
    return {};
}

// Keeps the calls in the order they were made, so index 0 is the first dialog of that kind and
// index 1 the one shown again after a refusal.
QList<ScriptedDialogs::Call> callsOf(const ScreenHarness &h, ScriptedDialogs::Call::Kind kind) {
    QList<ScriptedDialogs::Call> found;
    for (const ScriptedDialogs::Call &call : h.dialogs.calls()) {
        if (call.kind == kind)
            found.append(call);
    }
    return found;
}

// The one message shown, or a text that says how many there were.
QString onlyMessage(const ScreenHarness &h) {
    // Used both as the value checked and as the failure text. With two messages "a" and "b" it
    // gives "<2 messages: a | b>", which contains neither one alone by accident of position but
    // shows both to whoever reads the failure.
    const QStringList messages = h.dialogs.messages();
    return messages.size() == 1
               ? messages.constFirst()
               : u"<%1 messages: %2>"_s.arg(messages.size()).arg(messages.join(u" | "_s));
}

// The edit road of the one-question test sheet at path, saved without a change; a save that
// fails is given the other name.
void saveTestSheetUnchanged(ScreenHarness &h, const QString &path,
                            const QString &otherName = QString()) {
    FITXES_STEP(h.show(screens::MenuPrincipal));
    h.dialogs.answerFile(path);
    // The other name answers the text prompt that follows a failed save. It is queued only when a
    // test expects that failure, since a save that works has no such prompt.
    if (!otherName.isEmpty())
        h.dialogs.answerText(otherName);
    FITXES_STEP(h.click(u"Command5"_s));
    QCOMPARE(h.current(), screens::EntrarGeneralTest);
    // A sheet of one question takes four Continuar presses from its first screen to the end, where
    // the sheet is written and the menu comes back. A sheet with more questions would need another
    // count.
    for (int screen = 0; screen < 4; ++screen)
        FITXES_STEP(h.click(u"BotoContinuar"_s));
    QCOMPARE(h.current(), screens::MenuPrincipal);
}

} // namespace

// Tests of the three share actions, reached by menu "6" or by the line of the last saved sheet.
// Each test but the one for the missing player builds its own ScreenHarness, so scripted answers,
// recorded dialogs, the recording browser and the folder of files start afresh for each data row.
// The pattern is the same throughout: put files in the harness folder, queue the answers in the
// order the dialogs will come, click, then check the recorded calls and the bytes on disk.
class SharingTest final : public QObject {
    Q_OBJECT

private slots:
    void menuSix_oneRowBelowFive_namedByItsCaption();
    void menuSix_pickedSheet_showsTitleKindAndMissingMedia_data();
    void menuSix_pickedSheet_showsTitleKindAndMissingMedia();
    void menuSix_noSheetShared_staysOnMenu_data();
    void menuSix_noSheetShared_staysOnMenu();
    void shareScreen_keyboard_startsOnPreview_tabsInOrder_spacePresses();
    void shareScreen_cancel_backToMenu();
    void preview_pageInPrivateFolder_openedInBrowser_removedWhenProgramEnds();
    void preview_browserMissing_saysWhyAndWherePageIs();
    void saveActions_writeWherePicked_data();
    void saveActions_writeWherePicked();
    void savePackage_refusedPassMark_askedAgain_data();
    void savePackage_refusedPassMark_askedAgain();
    void savePackage_passMarkCancelled_stopsBeforeAnyFile_data();
    void savePackage_passMarkCancelled_stopsBeforeAnyFile();
    void failedExport_keepsEarlierFileAndSaysWhy_data();
    void failedExport_keepsEarlierFileAndSaysWhy();
    void export_ontoTheSheetItselfOrNotReplacing_writesNothing_data();
    void export_ontoTheSheetItselfOrNotReplacing_writesNothing();
    void savedSheet_lineWithFullPath_replacedByNextSave_actionsWork();
    void missingPlayer_eachActionSaysWhereItLooked_data();
    void missingPlayer_eachActionSaysWhereItLooked();
    void outsideMedia_namedAndEmbeddedOnlyOnYes_data();
    void outsideMedia_namedAndEmbeddedOnlyOnYes();
};

// Checks the layout by steps from one row to the next, not by fixed positions, so the whole menu
// may move as long as its rows stay evenly spaced.
void SharingTest::menuSix_oneRowBelowFive_namedByItsCaption() {
    ScreenHarness h;
    FITXES_STEP(h.show(screens::MenuPrincipal));
    auto *six = h.control<QPushButton>(u"Command6"_s);
    QCOMPARE(six->text(), u"6"_s);
    QCOMPARE(labelText(h, u"Label8"_s), u"Compartir una fitxa"_s);
    // 1320 twips below "5" and its label, as each row is below the one before.
    const QPoint rowStep(0, 88);
    // At 15 twips to the pixel, 1320 twips are 88 pixels. Translating the rectangle of "5" keeps
    // its left edge and its size, so this also proves that the two buttons are equally big.
    QCOMPARE(six->geometry(), h.control(u"Command5"_s)->geometry().translated(rowStep));
    // Only the top left corners of the labels are compared, because the size of a label may follow
    // its own caption.
    QCOMPARE(h.control(u"Label8"_s)->geometry().topLeft(),
             h.control(u"Label7"_s)->geometry().topLeft() + rowStep);
    // The row above is held to the same step from Command3, so "6" cannot be right relative to a
    // "5" that is itself out of place.
    QCOMPARE(h.control(u"Command5"_s)->geometry(),
             h.control(u"Command3"_s)->geometry().translated(rowStep));
    // The button shows only a digit, which says nothing when read aloud, so its accessible name
    // must carry the caption beside it.
    QCOMPARE(six->accessibleName(), u"Compartir una fitxa"_s);
    // No sheet saved in this run: no line for one.
    QVERIFY(!h.findControl<QLabel>(u"LabelDesada"_s));
}

// The column present lists the media files written beside the sheet before it is shared, and
// missing is what the screen must then list. The missing names keep the spelling used inside the
// sheet, in its order.
void SharingTest::menuSix_pickedSheet_showsTitleKindAndMissingMedia_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("missing");
    // The file that is there is written with a forward slash, while the sheet's missing image
    // keeps its backslash. The row thus needs the program to treat a backslash in a sheet as a
    // folder separator and still show the name unchanged.
    QTest::newRow("relations, one image there")
        << RelationsSheet << QStringList{u"imatges/gos.gif"_s} << u"Animals"_s
        << u"Fitxa de Relacions"_s << QStringList{u"imatges\\gat 1.gif"_s, u"bé.au"_s, u"fi.au"_s};
    QTest::newRow("test") << TestSheet << QStringList{} << u"Colors de l'arc de Sant Martí"_s
                          << u"Fitxa Test"_s << QStringList{u"be.au"_s, u"malament.au"_s};
    // With both sounds written nothing is missing, which is the one row where the list must be
    // hidden and the caption above it must change.
    QTest::newRow("hidden text, every sound there")
        << u"hiddentext-road.htm"_s << QStringList{u"be.au"_s, u"mal.au"_s} << u"Text ocult"_s
        << u"Fitxa de Text ocult"_s << QStringList{};
}

void SharingTest::menuSix_pickedSheet_showsTitleKindAndMissingMedia() {
    QFETCH(QString, fixture);
    QFETCH(QStringList, present);
    QFETCH(QString, title);
    QFETCH(QString, kind);
    QFETCH(QStringList, missing);
    ScreenHarness h;
    // The sheet is copied into the harness folder so that its media are looked for there, where
    // this test decides which of them exist.
    const QString path = copyOfFixture(h, fixture);
    for (const QString &medium : present)
        QVERIFY(writeBytes(h.pathOf(medium), mediumBytes(medium)));
    FITXES_STEP(shareFromMenu(h, path));
    // The first dialog call is the file picker, and the preset shows that it was opened for
    // sheets.
    QCOMPARE(h.dialogs.calls().constFirst().preset, FileDialogPreset::SheetFileDialog);
    QCOMPARE(labelText(h, u"LabelTitol"_s), title);
    QCOMPARE(labelText(h, u"LabelTipus"_s), kind);
    QCOMPARE(listed(h, u"LlistaMedis"_s), missing);
    // An empty list would be a blank box under a sentence saying that nothing is missing, so it
    // must be hidden then.
    QCOMPARE(h.control(u"LlistaMedis"_s)->isVisible(), !missing.isEmpty());
    QCOMPARE(labelText(h, u"Label4"_s), missing.isEmpty()
                                            ? u"Hi són totes les imatges i tots els sons."_s
                                            : u"Imatges i sons que no es troben:"_s);
    // Under each action, what it is for; a screen reader gives it with the button.
    const QList<std::pair<QString, QString>> purposes{
        {u"BotoProvar"_s, u"Per provar-la ara"_s},
        {u"BotoPagina"_s, u"Per enviar per correu, Drive o Classroom"_s},
        {u"BotoScorm"_s, u"Per al Moodle (amb nota)"_s}};
    // The captions are found by their text and place, not by a control name, so what is checked is
    // what a user sees under each button.
    for (const auto &[buttonName, purpose] : purposes) {
        auto *button = h.control<QPushButton>(buttonName);
        const auto captions = button->window()->findChildren<QLabel *>();
        // A caption counts as under its button when it is visible, shares its left edge and starts
        // no higher than the button's bottom. QRect::bottom() is the last row inside the
        // rectangle: a button with top 100 and height 25 has bottom 124, so a caption starting at
        // 124 or lower passes.
        const auto under = std::find_if(captions.begin(), captions.end(), [&](QLabel *label) {
            return label->text() == purpose && label->isVisible() &&
                   label->geometry().top() >= button->geometry().bottom() &&
                   label->geometry().left() == button->geometry().left();
        });
        // Must come before the iterator is followed below, because end() points at no label.
        QVERIFY2(under != captions.end(), qPrintable(purpose));
        // Its text fits its place, on the lines it wraps to.
        const QRect needed = (*under)->fontMetrics().boundingRect(
            (*under)->contentsRect(), Qt::TextWordWrap | Qt::AlignHCenter, purpose);
        // boundingRect measures the wrapped text inside the label's width but lets it grow past
        // the label's height, so a caption needing one line too many gives a rectangle that is not
        // contained.
        QVERIFY2((*under)->contentsRect().contains(needed), qPrintable(purpose));
        QCOMPARE(button->accessibleDescription(), purpose);
    }
    // Missing media are shown on the screen itself when a sheet is picked. Messages about them
    // come only with an action.
    QVERIFY(h.dialogs.messages().isEmpty());
}

// The column told says whether one message must name the picked file. A cancelled pick is the
// user's own choice and passes in silence.
void SharingTest::menuSix_noSheetShared_staysOnMenu_data() {
    QTest::addColumn<QString>("picked");
    QTest::addColumn<bool>("told");
    QTest::newRow("pick cancelled") << QString() << false;
    // The file exists and is HTML, but it has no applet in it, so it is refused for its content.
    // The next row names a file that the test never creates.
    QTest::newRow("not a sheet") << u"notes.htm"_s << true;
    QTest::newRow("no such file") << u"cap.htm"_s << true;
    // Neither may freeze the program or exhaust its memory.
    QTest::newRow("a FIFO") << u"canonada.htm"_s << true;
    QTest::newRow("a link to an endless device") << u"zero.htm"_s << true;
}

void SharingTest::menuSix_noSheetShared_staysOnMenu() {
    QFETCH(QString, picked);
    QFETCH(bool, told);
    ScreenHarness h;
    QVERIFY(writeBytes(h.pathOf(u"notes.htm"_s), "<HTML>no applet here</HTML>\r\n"));
    // Opening a FIFO for reading normally waits until some process opens it for writing. None does
    // here, so a program that simply opened the picked file would hang in this row.
    QVERIFY(::mkfifo(QFile::encodeName(h.pathOf(u"canonada.htm"_s)).constData(), 0600) == 0);
    // Reading /dev/zero never reaches an end, so a program that read the whole file would take
    // memory without limit. The link gives the device an ordinary name ending in .htm in the
    // harness folder.
    QVERIFY(QFile::link(u"/dev/zero"_s, h.pathOf(u"zero.htm"_s)));
    FITXES_STEP(h.show(screens::MenuPrincipal));
    if (picked.isEmpty())
        h.dialogs.cancelFile();
    else
        h.dialogs.answerFile(h.pathOf(picked));
    FITXES_STEP(h.click(u"Command6"_s));
    QCOMPARE(h.current(), screens::MenuPrincipal);
    QCOMPARE(h.dialogs.messages().size(), told ? 1 : 0);
    // The message must name the file, so that the user knows which pick was refused.
    if (told)
        QVERIFY2(onlyMessage(h).contains(picked), qPrintable(onlyMessage(h)));
}

// The tab order is walked from whatever has the focus when the screen appears, so the first name
// in visited checks the starting focus.
void SharingTest::shareScreen_keyboard_startsOnPreview_tabsInOrder_spacePresses() {
    ScreenHarness h;
    FITXES_STEP(shareFromMenu(h, copyOfFixture(h, TestSheet)));
    QStringList visited{h.focusedName()};
    // Four buttons and the list make a ring of five, so five Tabs after the starting control end
    // on it again and visited holds six names. The list is part of the ring only because this
    // sheet has missing media.
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(h.focused(), Qt::Key_Tab);
        visited.append(h.focusedName());
    }
    // Round in reading order: the list of missing media stands above the buttons.
    QCOMPARE(visited, (QStringList{u"BotoProvar"_s, u"BotoPagina"_s, u"BotoScorm"_s,
                                   u"BotoCancelar"_s, u"LlistaMedis"_s, u"BotoProvar"_s}));
    // The round ended on BotoProvar, so Space must press it. One opened page proves that the key
    // reached the preview and no other action.
    QTest::keyClick(h.focused(), Qt::Key_Space);
    QCOMPARE(h.browser.opened().size(), 1);
}

void SharingTest::shareScreen_cancel_backToMenu() {
    ScreenHarness h;
    FITXES_STEP(shareFromMenu(h, copyOfFixture(h, TestSheet)));
    FITXES_STEP(h.click(u"BotoCancelar"_s));
    QCOMPARE(h.current(), screens::MenuPrincipal);
    QVERIFY(h.dialogs.messages().isEmpty());
}

void SharingTest::preview_pageInPrivateFolder_openedInBrowser_removedWhenProgramEnds() {
    // Declared outside the block so that the folder's path outlives the harness and can be looked
    // up after its end.
    QString folder;
    QStringList pages;
    {
        ScreenHarness h;
        const QString sheet = copyOfFixture(h, RelationsSheet);
        QList<qsizetype> messagesAtOpening;
        // Records how many messages had been shown each time the browser is opened. It is set
        // before the first click because the order of message and browser cannot be seen
        // afterwards from two separate lists.
        h.browser.onOpen([&] { messagesAtOpening.append(h.dialogs.messages().size()); });
        FITXES_STEP(shareFromMenu(h, sheet));
        FITXES_STEP(h.click(u"BotoProvar"_s));
        FITXES_STEP(h.click(u"BotoProvar"_s));
        pages = h.browser.opened();
        QCOMPARE(pages.size(), 2);
        QVERIFY(h.sharing.previewFolder().has_value());
        folder = *h.sharing.previewFolder();
        // For a folder of the current user Qt reports the rights twice, as Owner and as User, so
        // mode 0700 comes back as these six flags. Any right for the group or for others would
        // make the comparison fail.
        const QFile::Permissions onlyOwner = QFile::ReadOwner | QFile::WriteOwner |
                                             QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser |
                                             QFile::ExeUser;
        QCOMPARE(QFileInfo(folder).permissions(), onlyOwner);
        // Each try its own page, so a tab still open on the first keeps it.
        QVERIFY(pages[0] != pages[1]);
        for (const QString &page : std::as_const(pages)) {
            // The slash after the folder keeps a neighbour from passing: with folder /tmp/x, a
            // page in /tmp/x2 starts with "/tmp/x" but not with "/tmp/x/".
            QVERIFY2(page.startsWith(folder + u'/'), qPrintable(page));
            QVERIFY(readBytes(page).contains("<title>Animals</title>"));
        }
        // Missing media are told, each try, before the browser opens over the program's
        // window; the page is opened all the same.
        const QStringList messages = h.dialogs.messages();
        QCOMPARE(messages.size(), 2);
        // At the first opening one message had been shown and at the second two, so each message
        // came before its own browser call. Had the browser gone first, the list would read 0, 1.
        QCOMPARE(messagesAtOpening, (QList<qsizetype>{1, 2}));
        QVERIFY2(messages[0].contains(u"bé.au"_s), qPrintable(messages[0]));
        // The sheet is not touched.
        QCOMPARE(readBytes(sheet), fixtureBytes(RelationsSheet));

        // A folder a temporary-files cleaner took away comes back private.
        QVERIFY(QDir(folder).removeRecursively());
        // The same SheetSharing still holds the path of the folder that is now gone, so this click
        // shows that it checks the folder again before it writes the page.
        FITXES_STEP(h.click(u"BotoProvar"_s));
        QCOMPARE(h.browser.opened().size(), 3);
        QVERIFY(h.sharing.previewFolder().has_value());
        // Read again because the folder made anew need not have the old path. The check after the
        // block must look at the one that was in use last.
        folder = *h.sharing.previewFolder();
        QCOMPARE(QFileInfo(folder).permissions(), onlyOwner);
        QVERIFY(readBytes(h.browser.opened().constLast()).contains("<title>Animals</title>"));
    }
    // The harness, and the SheetSharing in it, ended with the block above, so the private folder
    // and the pages in it must be gone by now.
    QVERIFY2(!QFileInfo::exists(folder), qPrintable(folder));
}

void SharingTest::preview_browserMissing_saysWhyAndWherePageIs() {
    ScreenHarness h;
    FITXES_STEP(shareFromMenu(h, copyOfFixture(h, TestSheet)));
    // The browser must be told to fail before the click. It still records the page it was asked to
    // open, which is why opened() has one entry below.
    h.browser.failWith(u"No s'ha trobat cap navegador web."_s);
    FITXES_STEP(h.click(u"BotoProvar"_s));
    QCOMPARE(h.browser.opened().size(), 1);
    // The missing media were told before the browser was tried; the reason alone after.
    const QStringList messages = h.dialogs.messages();
    QCOMPARE(messages.size(), 2);
    QVERIFY2(messages[0].contains(u"be.au"_s), qPrintable(messages[0]));
    QVERIFY2(messages[1].startsWith(u"No s'ha trobat cap navegador web."_s),
             qPrintable(messages[1]));
    // The media were already named in the first message, so the second must not repeat them and
    // hide the reason for the failure.
    QVERIFY2(!messages[1].contains(u"be.au"_s), qPrintable(messages[1]));
    QCOMPARE(h.current(), screens::CompartirFitxa);
}

// Each row gives the answers to type and pick, then what must come out. The column written differs
// from picked where the program completes the name, and is null when the dialog is cancelled.
void SharingTest::saveActions_writeWherePicked_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("passMark"); // typed, or a null text for no question
    QTest::addColumn<QString>("picked");   // empty for a cancelled dialog
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("masteryScore"); // in the manifest, or empty for none
    const QString page = u"BotoPagina"_s;
    const QString package = u"BotoScorm"_s;
    QTest::newRow("page") << page << QString() << u"Fitxa única.html"_s << u"Fitxa única.html"_s
                          << QString();
    // The extension is recognised without regard to case, so F.HTM does not become F.HTM.html.
    QTest::newRow("page, .HTM kept") << page << QString() << u"F.HTM"_s << u"F.HTM"_s << QString();
    // A name with no extension gets the one of its kind, so "Fitxa única" is written as "Fitxa
    // única.html".
    QTest::newRow("page, no extension typed")
        << page << QString() << u"Fitxa única"_s << u"Fitxa única.html"_s << QString();
    QTest::newRow("page, dialog cancelled")
        << page << QString() << QString() << QString() << QString();
    QTest::newRow("package, no pass mark")
        << package << u""_s << u"moodle.zip"_s << u"moodle.zip"_s << QString();
    // A foreign extension is kept and .zip is added after it: moodle.scorm becomes
    // moodle.scorm.zip, not moodle.zip.
    QTest::newRow("package, another extension typed")
        << package << u""_s << u"moodle.scorm"_s << u"moodle.scorm.zip"_s << QString();
    // The blanks around the mark are dropped, and the manifest must hold the bare number 70.
    QTest::newRow("package, pass mark in blanks")
        << package << u" 70 "_s << u"moodle.zip"_s << u"moodle.zip"_s << u"70"_s;
    // Zero is a real mark and must appear in the manifest. Code that took 0 to mean "no mark"
    // would fail here. This row and the next are the two ends of the accepted range.
    QTest::newRow("package, pass mark 0")
        << package << u"0"_s << u"moodle.zip"_s << u"moodle.zip"_s << u"0"_s;
    QTest::newRow("package, pass mark 100")
        << package << u"100"_s << u"moodle.zip"_s << u"moodle.zip"_s << u"100"_s;
    // A valid mark followed by a cancelled file dialog must leave nothing behind, neither a file
    // nor a message.
    QTest::newRow("package, dialog cancelled")
        << package << u"50"_s << QString() << QString() << QString();
}

void SharingTest::saveActions_writeWherePicked() {
    QFETCH(QString, button);
    QFETCH(QString, passMark);
    QFETCH(QString, picked);
    QFETCH(QString, written);
    QFETCH(QString, masteryScore);
    const bool isPage = button == u"BotoPagina"_s;
    ScreenHarness h;
    FITXES_STEP(shareFromMenu(h, copyOfFixture(h, TestSheet)));
    // Tests for null and not for empty, because leaving the mark empty is an answer that has to be
    // queued, while a null text belongs to the page button, which asks no question.
    if (!passMark.isNull())
        h.dialogs.answerText(passMark);
    if (picked.isEmpty())
        h.dialogs.cancelSaveFile();
    else
        h.dialogs.answerSaveFile(h.pathOf(picked));
    FITXES_STEP(h.click(button));

    const auto saves = callsOf(h, ScriptedDialogs::Call::Kind::SaveFile);
    QCOMPARE(saves.size(), 1);
    QCOMPARE(saves[0].savePreset, isPage ? SaveDialogPreset::OnePageSaveDialog
                                         : SaveDialogPreset::ScormPackageSaveDialog);
    // The name offered is the sheet's own base name with -pagina.html or -scorm.zip, in the
    // sheet's folder. The suffix keeps a page from being offered under a name that differs from
    // the sheet only by its extension.
    QCOMPARE(saves[0].defaultText, h.pathOf(isPage ? u"test-road-one-question-pagina.html"_s
                                                   : u"test-road-one-question-scorm.zip"_s));
    QCOMPARE(h.current(), screens::CompartirFitxa);
    if (picked.isEmpty()) {
        // After a cancel the folder holds the sheet alone, so no half-made or temporary file may
        // stay either.
        QCOMPARE(folderEntries(h.folder()), QStringList{TestSheet});
        QVERIFY(h.dialogs.messages().isEmpty());
        return;
    }
    // The two lists are compared in order. The written names in the rows come before "test-road"
    // in the alphabet, and a new row should use a name that does too.
    QCOMPARE(folderEntries(h.folder()), (QStringList{written, TestSheet}));
    const QString path = h.pathOf(written);
    QVERIFY2(onlyMessage(h).contains(path), qPrintable(onlyMessage(h)));
    // The sheet's sounds are missing: the teacher is told, and the file is written anyway.
    QVERIFY2(onlyMessage(h).contains(u"malament.au"_s), qPrintable(onlyMessage(h)));
    if (isPage) {
        // The text stops before the accented letter of the title, so the check does not depend on
        // how that letter is written in the page.
        QVERIFY(readBytes(path).contains("<title>Colors de l'arc de Sant Mart"));
        return;
    }
    QVERIFY(zipEntry(path, u"index.html"_s).contains("<title>Colors de l'arc de Sant Mart"));
    const QByteArray manifest = zipEntry(path, u"imsmanifest.xml"_s);
    // Must come first: a missing manifest reads as no bytes, and the check that it has no
    // masteryscore would then pass for nothing.
    QVERIFY(!manifest.isEmpty());
    if (masteryScore.isEmpty())
        QVERIFY(!manifest.contains("masteryscore"));
    else
        QVERIFY2(manifest.contains("<adlcp:masteryscore>" + masteryScore.toLatin1() +
                                   "</adlcp:masteryscore>"),
                 manifest.constData());
}

// The mark must be a whole number from 0 to 100 written in digits alone. The rows break this by
// range, sign, fraction, letters and a trailing sign.
void SharingTest::savePackage_refusedPassMark_askedAgain_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("above 100") << u"101"_s;
    QTest::newRow("negative") << u"-1"_s;
    QTest::newRow("a fraction") << u"7.5"_s;
    QTest::newRow("a word") << u"setanta"_s;
    QTest::newRow("a percent sign") << u"50%"_s;
    // Twenty nines exceed even an unsigned 64-bit number, whose largest value is
    // 18446744073709551615. The text must be refused as unreadable and not wrap round to some
    // number that falls in the range.
    QTest::newRow("digits beyond any int") << u"99999999999999999999"_s;
}

void SharingTest::savePackage_refusedPassMark_askedAgain() {
    QFETCH(QString, typed);
    ScreenHarness h;
    FITXES_STEP(shareFromMenu(h, copyOfFixture(h, TestSheet)));
    // The answers are used in turn: the refused mark, the mended one, then a cancelled file dialog
    // that ends the action without a file.
    h.dialogs.answerText(typed);
    h.dialogs.answerText(u""_s); // mended to no mark
    h.dialogs.cancelSaveFile();
    FITXES_STEP(h.click(u"BotoScorm"_s));
    // Exactly one message, so the refused mark is explained once and the mended answer draws none.
    QVERIFY2(onlyMessage(h).contains(u"de 0 a 100"_s), qPrintable(onlyMessage(h)));
    const auto questions = callsOf(h, ScriptedDialogs::Call::Kind::Text);
    QCOMPARE(questions.size(), 2);
    QCOMPARE(questions[0].text,
             u"Percentatge d'encerts per aprovar (de 0 a 100, buit per a cap)"_s);
    // Asked again with what was typed, to mend it.
    QCOMPARE(questions[0].defaultText, QString());
    QCOMPARE(questions[1].defaultText, typed);
    QCOMPARE(folderEntries(h.folder()), QStringList{TestSheet});
}

void SharingTest::savePackage_passMarkCancelled_stopsBeforeAnyFile_data() {
    QTest::addColumn<QString>("refused"); // typed before the Cancel, or a null text for none
    QTest::newRow("cancelled at once") << QString();
    QTest::newRow("cancelled after a refused mark") << u"101"_s;
}

// With no mark refused there is one prompt and no message. With "101" first there are two prompts
// and one message, and the Cancel still ends the action.
void SharingTest::savePackage_passMarkCancelled_stopsBeforeAnyFile() {
    QFETCH(QString, refused);
    ScreenHarness h;
    FITXES_STEP(shareFromMenu(h, copyOfFixture(h, TestSheet)));
    if (!refused.isNull())
        h.dialogs.answerText(refused);
    h.dialogs.cancelText();
    FITXES_STEP(h.click(u"BotoScorm"_s));

    // Cancel is no empty mark: no file is asked for, nothing is written.
    QCOMPARE(callsOf(h, ScriptedDialogs::Call::Kind::Text).size(), refused.isNull() ? 1 : 2);
    // The mark is asked for before the file, so a Cancel at the mark must mean that the file
    // dialog never opens.
    QVERIFY(callsOf(h, ScriptedDialogs::Call::Kind::SaveFile).isEmpty());
    QCOMPARE(h.dialogs.messages().size(), refused.isNull() ? 0 : 1);
    QCOMPARE(folderEntries(h.folder()), QStringList{TestSheet});
    QCOMPARE(h.current(), screens::CompartirFitxa);
    QVERIFY(h.dialogs.errors().isEmpty());
}

void SharingTest::failedExport_keepsEarlierFileAndSaysWhy_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("output");
    QTest::newRow("page") << u"BotoPagina"_s << u"anterior.html"_s;
    QTest::newRow("package") << u"BotoScorm"_s << u"anterior.zip"_s;
}

// Exports onto a file that may not be written. The export has to fail and leave the old bytes
// whole, which rules out emptying the file before the new content is ready to take its place.
void SharingTest::failedExport_keepsEarlierFileAndSaysWhy() {
    QFETCH(QString, button);
    QFETCH(QString, output);
    ScreenHarness h;
    FITXES_STEP(shareFromMenu(h, copyOfFixture(h, TestSheet)));
    const QString earlier = h.pathOf(output);
    const QByteArray earlierBytes = "the earlier export\r\n";
    QVERIFY(writeBytes(earlier, earlierBytes));
    // Bits that allow no writing refuse the file, even to root.
    QVERIFY(QFile::setPermissions(earlier, QFile::ReadOwner | QFile::ReadGroup));
    // Only the package asks for a mark. One is queued although the file dialog comes twice, since
    // the second try goes back to the file and not to the mark.
    if (button == u"BotoScorm"_s)
        h.dialogs.answerText(u"50"_s);
    h.dialogs.answerSaveFile(earlier);
    // The picked file exists, so the program first asks whether to replace it. The Yes lets the
    // export go on to the write that fails, and the Cancel after it ends the dialog that then
    // comes back.
    h.dialogs.answerYesNo(true);
    h.dialogs.cancelSaveFile();
    FITXES_STEP(h.click(button));

    QCOMPARE(readBytes(earlier), earlierBytes);
    const QStringList messages = h.dialogs.messages();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].contains(earlier), qPrintable(messages[0]));
    // The one message is the failure. The words used for a finished save must not be in it.
    QVERIFY2(!messages[0].contains(u"S'ha desat"_s), qPrintable(messages[0]));
    // Then the dialog again, from the name that failed.
    const auto saves = callsOf(h, ScriptedDialogs::Call::Kind::SaveFile);
    QCOMPARE(saves.size(), 2);
    QCOMPARE(saves[1].defaultText, earlier);
    // Nothing but the earlier file and the sheet is there, so a failed export also clears away
    // whatever it wrote on the side.
    QCOMPARE(folderEntries(h.folder()), (QStringList{output, TestSheet}));
}

void SharingTest::export_ontoTheSheetItselfOrNotReplacing_writesNothing_data() {
    QTest::addColumn<bool>("ontoTheSheet");
    QTest::newRow("onto the sheet itself") << true;
    QTest::newRow("an earlier file kept, answering No") << false;
}

// Both cases must leave both files as they were and show the file dialog again, but they differ in
// what the user is told. The sheet itself is refused with a message and no question. An earlier
// file brings the question, and a No needs no message.
void SharingTest::export_ontoTheSheetItselfOrNotReplacing_writesNothing() {
    QFETCH(bool, ontoTheSheet);
    ScreenHarness h;
    const QString sheet = copyOfFixture(h, TestSheet);
    FITXES_STEP(shareFromMenu(h, sheet));
    const QString earlier = h.pathOf(u"anterior.html"_s);
    QVERIFY(writeBytes(earlier, "earlier"));
    const QString target = ontoTheSheet ? sheet : earlier;
    h.dialogs.answerSaveFile(target);
    // No answer is queued for the sheet itself, because replacing it must not even be offered.
    if (!ontoTheSheet)
        h.dialogs.answerYesNo(false);
    // Ends the second file dialog, which otherwise would ask for a name without end.
    h.dialogs.cancelSaveFile();
    FITXES_STEP(h.click(u"BotoPagina"_s));

    QCOMPARE(readBytes(sheet), fixtureBytes(TestSheet));
    QCOMPARE(readBytes(earlier), QByteArray("earlier"));
    QCOMPARE(h.dialogs.messages().size(), ontoTheSheet ? 1 : 0);
    if (!ontoTheSheet)
        QCOMPARE(h.dialogs.questions(),
                 QStringList{u"Ja existeix el fitxer «%1». Vols substituir-lo?"_s.arg(earlier)});
    const auto saves = callsOf(h, ScriptedDialogs::Call::Kind::SaveFile);
    QCOMPARE(saves.size(), 2);
    // The second dialog starts from the name just turned down, so the user can change it in place
    // of typing it all again.
    QCOMPARE(saves[1].defaultText, target);
}

void SharingTest::savedSheet_lineWithFullPath_replacedByNextSave_actionsWork() {
    ScreenHarness h;
    // The first save fails (no writing allowed), and the relative name given instead is
    // written in the working folder: the line gives its full path.
    const QString refused = copyOfFixture(h, TestSheet, u"a.htm"_s);
    QVERIFY(QFile::setPermissions(refused, QFile::ReadOwner));
    // The test gives a bare name, c.htm, which says nothing about its folder. The harness folder
    // is where it must land, as the path built below shows.
    FITXES_STEP(saveTestSheetUnchanged(h, refused, u"c.htm"_s));
    const QString first = h.pathOf(u"c.htm"_s);
    // Going through the wizard without a change must write the same bytes as the fixture, so the
    // save under the other name is complete.
    QCOMPARE(readBytes(first), fixtureBytes(TestSheet));
    // Only the end of the label is compared, because some words stand before the path. The tooltip
    // must be the path alone.
    QVERIFY2(labelText(h, u"LabelDesada"_s).endsWith(first),
             qPrintable(labelText(h, u"LabelDesada"_s)));
    QCOMPARE(h.control(u"LabelDesada"_s)->toolTip(), first);

    // The next sheet saved takes the line.
    const QString second = copyOfFixture(h, TestSheet, u"b.htm"_s);
    // No other name is queued, since b.htm can be written and its save needs no prompt.
    FITXES_STEP(saveTestSheetUnchanged(h, second));
    QVERIFY2(labelText(h, u"LabelDesada"_s).endsWith(second),
             qPrintable(labelText(h, u"LabelDesada"_s)));

    // After the six choices in the tab order, then round to the first.
    h.control(u"Command6"_s)->setFocus();
    QStringList visited;
    // Four Tabs from "6" pass the three buttons of the saved sheet and reach "1", so those buttons
    // come last in the ring.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(h.focused(), Qt::Key_Tab);
        visited.append(h.focusedName());
    }
    QCOMPARE(visited, (QStringList{u"BotoProvarDesada"_s, u"BotoPaginaDesada"_s,
                                   u"BotoScormDesada"_s, u"Command1"_s}));

    // Its three actions, on that sheet.
    FITXES_STEP(h.click(u"BotoProvarDesada"_s));
    QCOMPARE(h.browser.opened().size(), 1);
    // The page is named after the sheet it plays.
    QCOMPARE(QFileInfo(h.browser.opened().constFirst()).completeBaseName(), u"b"_s);
    h.dialogs.answerSaveFile(h.pathOf(u"b.html"_s));
    FITXES_STEP(h.click(u"BotoPaginaDesada"_s));
    QVERIFY(readBytes(h.pathOf(u"b.html"_s)).contains("<title>Colors de l'arc"));
    // The mark is queued before the file because the package asks in that order, here as on the
    // share screen.
    h.dialogs.answerText(u"60"_s);
    h.dialogs.answerSaveFile(h.pathOf(u"b.zip"_s));
    FITXES_STEP(h.click(u"BotoScormDesada"_s));
    QVERIFY(zipEntry(h.pathOf(u"b.zip"_s), u"imsmanifest.xml"_s)
                .contains("<adlcp:masteryscore>60</adlcp:masteryscore>"));
    const auto saves = callsOf(h, ScriptedDialogs::Call::Kind::SaveFile);
    QCOMPARE(saves.size(), 2);
    // The names offered follow b.htm, the sheet saved last. Had an action kept the first sheet,
    // they would start with "c-".
    QCOMPARE(saves[0].defaultText, h.pathOf(u"b-pagina.html"_s));
    QCOMPARE(saves[1].defaultText, h.pathOf(u"b-scorm.zip"_s));
    // These actions work from the menu itself and never lead to the share screen.
    QCOMPARE(h.current(), screens::MenuPrincipal);
}

void SharingTest::missingPlayer_eachActionSaysWhereItLooked_data() {
    QTest::addColumn<int>("action");
    QTest::newRow("preview") << 0;
    QTest::newRow("page") << 1;
    QTest::newRow("package") << 2;
}

// Builds SheetSharing directly, without screens, because the folder of the program must be one
// that has no player anywhere near it.
void SharingTest::missingPlayer_eachActionSaysWhereItLooked() {
    QFETCH(int, action);
    ScriptedDialogs dialogs;
    ScriptedBrowser browser;
    const QTemporaryDir prefix;
    // A program installed under a prefix that has no player, far from any build folder.
    SheetSharing sharing(dialogs, browser, QDir(prefix.path()).filePath(u"bin"_s));
    // The fixture is used in place and not copied, as none of the three actions gets far enough to
    // write beside it.
    const QString sheet = fixturePath(TestSheet);
    switch (action) {
    case 0:
        sharing.preview(sheet);
        break;
    case 1:
        sharing.savePage(sheet);
        break;
    default:
        sharing.savePackage(sheet);
        break;
    }
    // The message is the only dialog. The player is therefore looked for before a mark or a file
    // name is asked for, so no user answers questions for an export that cannot work.
    QCOMPARE(dialogs.calls().size(), 1);
    // value(0) gives an empty text when there is no message, and the check below then fails with
    // no access past the end of the list.
    const QString message = dialogs.messages().value(0);
    // The player is looked for beside the program's bin folder: from prefix/bin the path is
    // prefix/share/fitxes/player. The message must give it, so that whoever installs the program
    // can see what is absent.
    QVERIFY2(message.contains(QDir(prefix.path()).filePath(u"share/fitxes/player"_s)),
             qPrintable(message));
    QVERIFY(browser.opened().isEmpty());
    // No private folder may be made for a preview that has no page to put in it.
    QCOMPARE(sharing.previewFolder(), std::nullopt);
}

void SharingTest::outsideMedia_namedAndEmbeddedOnlyOnYes_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("yes");
    QTest::newRow("page, Sí") << u"BotoPagina"_s << true;
    QTest::newRow("page, No") << u"BotoPagina"_s << false;
    QTest::newRow("package, Sí") << u"BotoScorm"_s << true;
    QTest::newRow("package, No") << u"BotoScorm"_s << false;
    // The preview stays on this machine: nothing is asked, they all go in.
    QTest::newRow("preview") << u"BotoProvar"_s << true;
}

// The sheet is in fitxes/ and names four pictures: one beside it, two in the neighbour folder
// fora/ and one by an absolute path in another temporary folder. Two are real pictures outside the
// sheet's folder, and those are the ones that need the user's consent before they go into a file
// meant for others.
void SharingTest::outsideMedia_namedAndEmbeddedOnlyOnYes() {
    QFETCH(QString, button);
    QFETCH(bool, yes);
    ScreenHarness h;
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    const QString bird = QDir(elsewhere.path()).filePath(u"ocell.gif"_s);
    QVERIFY(writeBytes(h.pathOf(u"fitxes/gat.png"_s), mediumBytes(u"gat.png"_s)));
    QVERIFY(writeBytes(h.pathOf(u"fora/gos.png"_s), mediumBytes(u"gos.png"_s)));
    QVERIFY(writeBytes(h.pathOf(u"fora/nota.png"_s), "only words"));
    QVERIFY(writeBytes(bird, mediumBytes(bird)));
    SheetData data;
    data.TitolFitxa = u"Animals"_s;
    data.NumBotons = 4;
    data.ContingutEsquerra = ContentKind::Imatge;
    data.ContingutDreta = ContentKind::Texte;
    // The names cover the ways a sheet may point outside: a relative path with backslashes, one
    // with forward slashes, and an absolute path.
    const QStringList named{u"gat.png"_s, u"..\\fora\\gos.png"_s, u"../fora/nota.png"_s, bird};
    // The sheet's arrays are filled from 1 while the list counts from 0, so i = 2 puts
    // "..\fora\gos.png" in Esquerra[2] and "nom 2" in Dreta[2].
    for (int i = 1; i <= 4; ++i) {
        data.Esquerra[i] = named[i - 1];
        data.Dreta[i] = u"nom %1"_s.arg(i);
    }
    ScriptedRandom random;
    const QString sheet = h.pathOf(u"fitxes/fitxa.htm"_s);
    QVERIFY(writeRelationSheet(data, sheet, random));
    FITXES_STEP(shareFromMenu(h, sheet));
    // The text file is no picture wherever it is: it is shown as missing, never asked about.
    QCOMPARE(listed(h, u"LlistaMedis"_s), QStringList{u"../fora/nota.png"_s});

    const bool isPackage = button == u"BotoScorm"_s;
    const bool isPreview = button == u"BotoProvar"_s;
    const QString target = h.pathOf(isPackage ? u"p.zip"_s : u"p.html"_s);
    if (isPackage)
        h.dialogs.answerText(u""_s); // no pass mark
    if (!isPreview) {
        // The file is picked first and the question about outside media answered after it. A
        // preview has neither dialog, so nothing is queued for it.
        h.dialogs.answerSaveFile(target);
        h.dialogs.answerYesNo(yes);
    }
    FITXES_STEP(h.click(button));

    // The question shows resolved paths, so ../fora and a temporary folder reached by a link must
    // be resolved here too or the texts would differ.
    const QString dog = QFileInfo(h.pathOf(u"fora/gos.png"_s)).canonicalFilePath();
    const QString birdPath = QFileInfo(bird).canonicalFilePath();
    if (isPreview) {
        QCOMPARE(h.dialogs.questions(), QStringList());
    } else {
        // After the pass mark's prompt, for a package.
        QCOMPARE(h.dialogs.questions().mid(isPackage ? 1 : 0),
                 QStringList{u"Aquests fitxers són fora de la carpeta de la fitxa:\n%1\n%2\n\n"
                             u"Vols posar-los a la pàgina? Si no, hi sortiran com a fitxers que "
                             u"falten."_s.arg(dog, birdPath)});
    }
    // The preview page is wherever the browser was sent, while the other two were written to the
    // target. value(0) gives an empty path if nothing was opened.
    const QString page = isPreview ? h.browser.opened().value(0) : target;
    const QByteArray bytes = isPackage ? zipEntry(page, u"index.html"_s) : readBytes(page);
    // The picture beside the sheet goes in whatever the answer is. The keys are the names as the
    // sheet spells them, not the resolved paths.
    QStringList expected{u"gat.png"_s};
    if (yes)
        expected += QStringList{u"..\\fora\\gos.png"_s, bird};
    // The comparison goes by position, so the expected names are put in the ascending order in
    // which keys() gives them.
    expected.sort();
    QCOMPARE(embeddedMedia(bundleOf(bytes)).keys(), expected);
    // What was left out is told, with the text file.
    const QString told = h.dialogs.messages().join(u'\n');
    QVERIFY2(told.contains(u"«../fora/nota.png» no és una imatge"_s), qPrintable(told));
    // The message about a picture left outside must be there after a No and only then, since after
    // a Yes it is in the page.
    QCOMPARE(told.contains(u"«..\\fora\\gos.png» és fora de la carpeta de la fitxa"_s), !yes);
}

// QTEST_MAIN supplies main() with the application object that widgets need. The class with
// Q_OBJECT is in this source file, so the code moc makes for it is included here, after the class
// it refers to.
QTEST_MAIN(SharingTest)
#include "tst_sharing.moc"
