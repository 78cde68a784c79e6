/*
 * Drives the text entry screen as a user would, by keys, clipboard and buttons, and checks the
 * record, the dialogs and the bytes of the written sheet. Most tests open the screen through
 * openTextEntry, put text in the box, select and hide words, then press the button that makes the
 * sheet. Two ways of counting meet here: the document counts a line break as one position, while
 * the sheet's text and its word offsets count CR and LF as two. One test compares the functions
 * that convert between the two directly with a QTextDocument.
 */
#include "CrLfText.h"
#include "OverrideCursor.h"
#include "ProgramScreenNames.h"
#include "ScreenControls.h"
#include "ScreenHarness.h"
#include "WizardScreen.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::Literals::StringLiterals;
using fitxes::testing::CursorAtShow;
using fitxes::testing::fixtureBytes;
using fitxes::testing::listed;
using fitxes::testing::overrideCursorName;
using fitxes::testing::ScreenHarness;
using fitxes::testing::textBox;
namespace screens = fitxes::screens;

namespace {

// 18 characters and CR LF come before the second line, so that line starts at 20 in the sheet's
// text but at 19 in the document.
const QString Road = u"El gat menja peix.\r\nLa gossa és al jardí."_s;

// What ENTRAR_GENERAL_TEXT leaves in the record, then the text entry screen itself. The record
// holds the traces of an earlier sheet, which the screen's load must not pick up.
void openTextEntry(ScreenHarness &h, const QString &fileName = u"fitxa.html"_s) {
    h.data.TitolFitxa = u"Text ocult"_s;
    h.data.NomFitxer = fileName;
    h.data.SoIncorrecte = u"mal.au"_s;
    h.data.SoFi = u"be.au"_s;
    // Neither value fits an empty text: the screen has to set them back to 1 and 0 when it loads.
    h.data.SeguentParaula = 57;
    h.data.NumSalts = 9;
    FITXES_STEP(h.show(screens::EntrarText));
    QCOMPARE(h.current(), screens::EntrarText);
}

void typeText(ScreenHarness &h, const QString &text) {
    FITXES_STEP(fitxes::testing::typeInto(textBox(h), text));
}

// Types the lines into the text box, pressing Enter between them.
void typeLines(ScreenHarness &h, const QString &crLfText) {
    // Empty parts are kept, so CR LF twice in a row gives two presses of Enter with nothing typed
    // between them.
    const QStringList lines = crLfText.split(u"\r\n"_s);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            FITXES_STEP(h.pressEnter(u"Text"_s));
        FITXES_STEP(typeText(h, lines[i]));
    }
}

// Goes through the clipboard and Ctrl+V, so that the box's own handling of pasted text runs. What
// the clipboard held before is lost.
void paste(ScreenHarness &h, const QString &text) {
    QGuiApplication::clipboard()->setText(text);
    QPlainTextEdit *box = textBox(h);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

// Selects between two document positions, as a drag of the mouse would.
void select(ScreenHarness &h, int anchor, int position) {
    QPlainTextEdit *box = textBox(h);
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    // textCursor gives a copy, so the selection takes effect only when the cursor is set back.
    box->setTextCursor(cursor);
}

// Selects the first occurrence of a text, line breaks written as CR LF.
void selectText(ScreenHarness &h, QString needle) {
    // The plain text of the document has one LF for each break, so an index into it is also a
    // document position. For "gossa" in Road that is 22, while its offset in the sheet is 23.
    needle.replace(u"\r\n"_s, u"\n"_s);
    const int start = static_cast<int>(textBox(h)->document()->toPlainText().indexOf(needle));
    QVERIFY2(start >= 0, qPrintable(needle));
    FITXES_STEP(select(h, start, start + static_cast<int>(needle.size())));
}

// Leaves the word selected, so a further press of the button hides the same word once more.
// Several tests rely on this.
void hide(ScreenHarness &h, const QString &word) {
    FITXES_STEP(selectText(h, word));
    FITXES_STEP(h.click(u"Seleccionar"_s));
}

// Ways of putting two lines, "ab" and "cd" or the like, into the text box.
void enterThreeBreaksDeleteOne(ScreenHarness &h) {
    // Three breaks make four blocks: "ab", two empty ones and "cd".
    FITXES_STEP(typeLines(h, u"ab\r\n\r\n\r\ncd"_s));
    QPlainTextEdit *box = textBox(h);
    QTextCursor cursor = box->textCursor();
    // Block 3 is "cd", counting from 0. Backspace at its start joins it to the empty line above,
    // which leaves two breaks.
    cursor.setPosition(box->document()->findBlockByNumber(3).position());
    box->setTextCursor(cursor);
    QTest::keyClick(box, Qt::Key_Backspace);
}

void pasteLines(ScreenHarness &h) {
    // One break is a bare LF and the other CR LF; each must come out as a single break.
    FITXES_STEP(paste(h, u"ab\nv\r\nw"_s));
}

void pasteLineSeparator(ScreenHarness &h) {
    FITXES_STEP(paste(h, u"ab\u2028cd"_s));
}

void shiftEnter(ScreenHarness &h) {
    FITXES_STEP(typeText(h, u"ab"_s));
    // In a QPlainTextEdit this inserts a line separator, U+2028, within the block unless the box
    // handles it otherwise.
    QTest::keyClick(textBox(h), Qt::Key_Return, Qt::ShiftModifier);
    FITXES_STEP(typeText(h, u"cd"_s));
}

// Ways in which a text arrives in the box other than a paste.
void asKeyText(QPlainTextEdit *box, const QString &text) {
    // A single key event that carries the whole string, so a separator can arrive in the middle of
    // other letters.
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, text, Qt::NoModifier);
}

void throughInputMethod(QPlainTextEdit *box, const QString &text) {
    QInputMethodEvent input;
    // Only a commit string is sent, with no text still being composed, so the characters go
    // straight into the document.
    input.setCommitString(text);
    QCoreApplication::sendEvent(box, &input);
}

// Wraps the function pointer in a type of its own, so that it can be a column of test data.
struct TextDelivery {
    void (*deliver)(QPlainTextEdit *, const QString &);
};

struct EntryWay {
    void (*enter)(ScreenHarness &);
};

// Cuts out the parameter that holds the text, up to and including its closing bracket but without
// the CR LF after it. Gives an empty array if its start or its end is not found.
QByteArray textesLine(const QByteArray &sheet) {
    const qsizetype start = sheet.indexOf("<PARAM NAME=Textes VALUE=\"");
    // Breaks inside the text are written as CR and a tilde, so the first closing quote and bracket
    // followed by CR LF end the parameter.
    const qsizetype end = sheet.indexOf("\">\r\n", start);
    if (start < 0 || end < 0)
        return {};
    return sheet.mid(start, end + 2 - start);
}

} // namespace

// Has to stand outside any namespace, because the macro specializes a template of Qt's.
Q_DECLARE_METATYPE(EntryWay)

class TextEntryTest final : public QObject {
    Q_OBJECT

private slots:
    void road_fromMenuToGoldenSheetAndBackToMenu();
    void open_focusInTextAndTabVisitsButtonsInOrder();
    void amagar_refusedSelection_showsMessageAndStoresNothing_data();
    void amagar_refusedSelection_showsMessageAndStoresNothing();
    void amagar_offsetsCountLineBreaksAsTwo_data();
    void amagar_offsetsCountLineBreaksAsTwo();
    void amagar_accentedWord_hiddenAndWritten();
    void amagar_longWord_listedCutAndStoredWhole_data();
    void amagar_longWord_listedCutAndStoredWhole();
    void amagar_101stWord_refusedAndNothingStored();
    void treure_onNewText_takesBackAWordHiddenByMistake();
    void amagar_nearEndOfLongPastedText_exactOffset();
    void crearFitxa_withoutWord_showsMessageStoresTextWritesNothing();
    void crearFitxa_marksEveryRealLineBreak_data();
    void crearFitxa_marksEveryRealLineBreak();
    void crearFitxa_keepsEveryCharacterOnTheWayToTheFile();
    void crearFitxa_failedWrite_keepsEverythingAndANewNameWrites();
    void cancelar_backToMenu_andNextVisitStartsEmpty();
    void crLfReading_agreesWithTheDocumentBlockByBlock_data();
    void crLfReading_agreesWithTheDocumentBlockByBlock();
    void lineSeparatorTyped_isALineBreak_data();
    void lineSeparatorTyped_isALineBreak();
    void paste_underTheWaitCursorWhileTheTextGoesIn();
    void paste_longWord_wrapsAnywhereUntilItIsGone_data();
    void paste_longWord_wrapsAnywhereUntilItIsGone();
    void crearFitxa_waitCursorWhileWorkingNeverOverAQuestion_data();
    void crearFitxa_waitCursorWhileWorkingNeverOverAQuestion();
};

void TextEntryTest::road_fromMenuToGoldenSheetAndBackToMenu() {
    ScreenHarness h;
    FITXES_STEP(h.show(screens::MenuPrincipal));
    // Takes the whole way through the menu and the general screen, instead of filling the record
    // as openTextEntry does.
    FITXES_STEP(h.click(u"Command4"_s));
    QCOMPARE(h.current(), screens::EntrarGeneralText);
    FITXES_STEP(h.type(u"Text2"_s, u"Text ocult"_s));
    FITXES_STEP(h.type(u"Text6"_s, u"mal.au"_s));
    FITXES_STEP(h.type(u"Text5"_s, u"be.au"_s));
    FITXES_STEP(h.click(u"BotoContinuar"_s));
    QCOMPARE(h.current(), screens::EntrarText);

    FITXES_STEP(typeLines(h, Road));
    // Hidden from the second line back to the first, and one word twice.
    FITXES_STEP(hide(h, u"gossa"_s));
    FITXES_STEP(hide(h, u"gat"_s));
    // The selection on "gat" is still there, so this press stores the same word a second time.
    // Duplicates are allowed, and the list keeps the order in which words were hidden.
    FITXES_STEP(h.click(u"Seleccionar"_s));
    QCOMPARE(listed(h), (QStringList{u"gossa"_s, u"gat"_s, u"gat"_s}));
    FITXES_STEP(h.click(u"BotoContinuar"_s));

    QCOMPARE(h.current(), screens::MenuPrincipal);
    QVERIFY(!h.ended());
    QVERIFY(h.dialogs.calls().isEmpty());
    // No file name was typed on the way, yet the sheet is expected under this one. It must match
    // the fixture byte for byte.
    QCOMPARE(h.fileBytes(u"Texte1.html"_s), fixtureBytes(u"hiddentext-road.htm"_s));
}

void TextEntryTest::open_focusInTextAndTabVisitsButtonsInOrder() {
    ScreenHarness h;
    FITXES_STEP(openTextEntry(h));
    QCOMPARE(h.focusedName(), u"Text"_s);
    // openTextEntry had put 57 and 9 here.
    QCOMPARE(h.data.SeguentParaula, 1);
    QCOMPARE(h.data.NumSalts, 0);

    // Line by line: "Amagar", the list and "Cancel·lar" stand level, "Treure" and "Crear Fitxa"
    // below them.
    const QStringList order{u"Seleccionar"_s, u"Llista"_s,        u"Command1"_s,
                            u"Treure"_s,      u"BotoContinuar"_s, u"Text"_s};
    // Six presses go once round and come back to the text box. Tab must therefore move the focus
    // out of the box instead of being typed, which the check for an empty text confirms.
    for (const QString &next : order) {
        QTest::keyClick(h.focused(), Qt::Key_Tab);
        QTRY_COMPARE(h.focusedName(), next);
    }
    QVERIFY(textBox(h)->toPlainText().isEmpty());

    // The selection is drawn alike with and without the focus.
    const QPalette palette = textBox(h)->palette();
    // Pressing a button takes the focus from the text, and the chosen word must stay as visible as
    // before.
    QCOMPARE(palette.color(QPalette::Inactive, QPalette::Highlight),
             palette.color(QPalette::Active, QPalette::Highlight));
    QCOMPARE(palette.color(QPalette::Inactive, QPalette::HighlightedText),
             palette.color(QPalette::Active, QPalette::HighlightedText));
}

void TextEntryTest::amagar_refusedSelection_showsMessageAndStoresNothing_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("message");

    // From equals to, so the selection is empty.
    QTest::newRow("nothing selected")
        << u"El gat"_s << 3 << 3 << u"Has de seleccionar una part del text!!!"_s;
    QTest::newRow("blank inside")
        << u"casa nova"_s << 0 << 9
        << u"No hi pot haver espais en blanc dins de la paraula seleccionada!!!"_s;
    // Positions 4 to 7 are just the three blanks. The message is the one about blanks, not the one
    // about a word that is too small.
    QTest::newRow("blanks only")
        << u"casa   nova"_s << 4 << 7
        << u"No hi pot haver espais en blanc dins de la paraula seleccionada!!!"_s;
    // The blank at the edge is dropped first, and the single letter that remains is then too
    // small.
    QTest::newRow("one letter and its blank")
        << u"a b"_s << 0 << 2 << u"No es pot amagar una paraula tan petita!!!"_s;
    QTest::newRow("one letter") << u"a b"_s << 0 << 1
                                << u"No es pot amagar una paraula tan petita!!!"_s;
    // Positions 3 to 5 hold two characters, enough in length, so it is the sign that has them
    // refused.
    QTest::newRow("sign") << u"10 m² de pati"_s << 3 << 5
                          << u"No es poden seleccionar paraules amb signes o lletres especials "
                             u"(°, £, ², æ, ø, etc.)!!"_s;
}

void TextEntryTest::amagar_refusedSelection_showsMessageAndStoresNothing() {
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, message);

    ScreenHarness h;
    FITXES_STEP(openTextEntry(h));
    FITXES_STEP(typeText(h, text));
    FITXES_STEP(select(h, from, to));
    FITXES_STEP(h.click(u"Seleccionar"_s));

    QCOMPARE(h.dialogs.messages(), QStringList{message});
    // Still 1, so the refused word has not used up an index.
    QCOMPARE(h.data.SeguentParaula, 1);
    QVERIFY(listed(h).isEmpty());
    QCOMPARE(h.current(), screens::EntrarText);
}

void TextEntryTest::amagar_offsetsCountLineBreaksAsTwo_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("word");
    QTest::addColumn<qint64>("offset");

    // In the document the lines start at 0, 8 and 15. In the sheet's text they start at 0, 9 and
    // 17, one more for each break before them.
    const QString threeLines = u"primera\r\nsegona\r\ntercera linia"_s;
    QTest::newRow("first character") << threeLines << 0 << 7 << u"primera"_s << qint64{0};
    QTest::newRow("third line") << threeLines << 15 << 22 << u"tercera"_s << qint64{17};
    // The cursor ends before its anchor. The offset must come from the lower end: position 8 has
    // one break before it, which gives 9.
    QTest::newRow("selected backwards") << threeLines << 14 << 8 << u"segona"_s << qint64{9};
    // Document positions 3 to 10 span seven characters, but the stored word has eight, since its
    // break becomes CR LF.
    QTest::newRow("over a line break") << threeLines << 3 << 10 << u"mera\r\nse"_s << qint64{3};
    // Blanks taken with the word, as Ctrl+Shift+Right takes them, are left out.
    QTest::newRow("trailing blank") << threeLines << 15 << 23 << u"tercera"_s << qint64{17};
    // The selection starts at 2, and skipping its two blanks moves the offset to 4.
    QTest::newRow("leading blanks") << u"el  sol"_s << 2 << 7 << u"sol"_s << qint64{4};
    QTest::newRow("blanks both sides, backwards")
        << u"un  dos  tres"_s << 9 << 2 << u"dos"_s << qint64{4};
}

void TextEntryTest::amagar_offsetsCountLineBreaksAsTwo() {
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(QString, word);
    QFETCH(qint64, offset);

    ScreenHarness h;
    FITXES_STEP(openTextEntry(h));
    FITXES_STEP(paste(h, text));
    FITXES_STEP(select(h, anchor, position));
    FITXES_STEP(h.click(u"Seleccionar"_s));

    QVERIFY(h.dialogs.calls().isEmpty());
    QCOMPARE(h.data.SeguentParaula, 2);
    // The first word is stored at index 1, and SeguentParaula has moved on to 2.
    QCOMPARE(h.data.Paraules[1], word);
    QCOMPARE(h.data.Punters[1], offset);
    // Ties word and offset together: cutting the text at the offset must give exactly the stored
    // word, breaks included.
    QCOMPARE(QStringView(text).mid(offset, word.size()), word);
    QCOMPARE(listed(h), QStringList{word});
    // The selection stays for the next press.
    QVERIFY(textBox(h)->textCursor().hasSelection());
}

void TextEntryTest::amagar_accentedWord_hiddenAndWritten() {
    ScreenHarness h;
    FITXES_STEP(openTextEntry(h));
    FITXES_STEP(typeLines(h, Road));
    // Two letters are the shortest word these tests see accepted; a single letter is refused.
    FITXES_STEP(hide(h, u"és"_s));
    FITXES_STEP(hide(h, u"jardí"_s));
    QVERIFY(h.dialogs.calls().isEmpty());
    QCOMPARE(listed(h), (QStringList{u"és"_s, u"jardí"_s}));
    // 29 in the text with CR LF, the value expected in the sheet below. In the document the word
    // stands at 28.
    QCOMPARE(h.data.Punters[1], Road.indexOf(u"és"_s));

    FITXES_STEP(h.click(u"BotoContinuar"_s));
    QCOMPARE(h.current(), screens::MenuPrincipal);
    const QByteArray sheet = h.fileBytes(u"fitxa.html"_s);
    // The accented letter must be a single byte, E9, as in Windows-1252. In UTF-8 it would take
    // two.
    QVERIFY(sheet.contains("<PARAM NAME=Paraules1 VALUE=\"\xE9s\">\r\n"));
    QVERIFY(sheet.contains("<PARAM NAME=Punters1 VALUE=29>\r\n"));
    QVERIFY(sheet.contains("<PARAM NAME=Paraules2 VALUE=\"jard\xED\">\r\n"));
}

void TextEntryTest::amagar_longWord_listedCutAndStoredWhole_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("toolTip");

    // No blank in either, and a line break in each.
    const QString start = u"a"_s.repeated(300) + u"\r\n"_s;
    // 300 letters, CR LF and 200 more make 502 characters, below the 1024 where the tool tip is
    // cut, so it shows the word whole.
    const QString shortWord = start + u"bé"_s.repeated(100);
    QTest::newRow("500 characters") << shortWord << shortWord;
    // 302 characters and twice 512 * 1024 make 1,048,878, the number the tool tip gives after its
    // first 1024 characters.
    const QString longWord = start + u"bé"_s.repeated(512 * 1024);
    QTest::newRow("a mebicharacter")
        << longWord << longWord.left(1024) + u"… (1.048.878 caràcters)"_s;
    // The cut leaves a pair whole.
    const QString pairs = u"a"_s.repeated(255) + u"\U0001F600"_s.repeated(1000);
    // The pairs start at 255, so index 1023 is the first half of one: 255 + 2 * 384. Cutting at
    // 1024 would split it, hence 1023 characters. The full length is 255 + 2000 = 2255.
    QTest::newRow("a pair at the cut") << pairs << pairs.left(1023) + u"… (2.255 caràcters)"_s;
}

void TextEntryTest::amagar_longWord_listedCutAndStoredWhole() {
    QFETCH(QString, word);
    QFETCH(QString, toolTip);

    ScreenHarness h;
    FITXES_STEP(openTextEntry(h));
    FITXES_STEP(paste(h, word));
    textBox(h)->selectAll();
    FITXES_STEP(h.click(u"Seleccionar"_s));

    QVERIFY(h.dialogs.calls().isEmpty());
    QCOMPARE(h.data.SeguentParaula, 2);
    QCOMPARE(h.data.Paraules[1], word);
    QCOMPARE(h.data.Punters[1], 0);
    const QListWidgetItem *row = h.control<QListWidget>(u"Llista"_s)->item(0);
    // The row shows 256 characters, or 255 when the last of them would be the first half of a
    // surrogate pair.
    QCOMPARE(row->text(), word.left(word[255].isHighSurrogate() ? 255 : 256) + u"…"_s);
    QCOMPARE(row->toolTip(), toolTip);
    // Only what is drawn is cut; the accessible description keeps the whole word.
    QCOMPARE(row->data(Qt::AccessibleDescriptionRole).toString(), word);
}

void TextEntryTest::amagar_101stWord_refusedAndNothingStored() {
    ScreenHarness h;
    FITXES_STEP(openTextEntry(h));
    FITXES_STEP(typeText(h, u"gat"_s));
    // Selected once only: the hundred presses below all use this selection, which stays after each
    // of them.
    FITXES_STEP(select(h, 0, 3));
    for (int i = 0; i < fitxes::MaxHiddenWords; ++i)
        FITXES_STEP(h.click(u"Seleccionar"_s));
    // One past the last word, because indexes start at 1.
    QCOMPARE(h.data.SeguentParaula, 101);
    QVERIFY(h.dialogs.calls().isEmpty());

    FITXES_STEP(h.click(u"Seleccionar"_s));
    QCOMPARE(h.dialogs.messages(), QStringList{u"No es poden amagar més de 100 paraules!!!"_s});
    QCOMPARE(h.data.SeguentParaula, 101);
    QCOMPARE(listed(h).size(), 100);

    FITXES_STEP(h.click(u"BotoContinuar"_s));
    QCOMPARE(h.current(), screens::MenuPrincipal);
    const QByteArray sheet = h.fileBytes(u"fitxa.html"_s);
    QVERIFY(sheet.contains("<PARAM NAME=NumParaules VALUE=100>\r\n"));
    // Every press hid the same word at the start of the text, so even the last offset is 0.
    QVERIFY(sheet.contains("<PARAM NAME=Punters100 VALUE=0>\r\n"));
    QVERIFY(!sheet.contains("Paraules101"));
}

void TextEntryTest::treure_onNewText_takesBackAWordHiddenByMistake() {
    ScreenHarness h;
    FITXES_STEP(openTextEntry(h));
    QVERIFY(h.control(u"Treure"_s)->isVisible());
    FITXES_STEP(typeLines(h, Road));
    FITXES_STEP(hide(h, u"gossa"_s));
    FITXES_STEP(hide(h, u"peix"_s));
    FITXES_STEP(hide(h, u"gat"_s));
    // Hides "gat" again, so the list holds gossa, peix, gat, gat.
    FITXES_STEP(h.click(u"Seleccionar"_s));

    // Nothing chosen in the list: the user is told, and nothing goes.
    FITXES_STEP(h.click(u"Treure"_s));
    QCOMPARE(h.dialogs.messages(),
             QStringList{u"Selecciona a la llista la paraula que vols treure!!"_s});
    QCOMPARE(listed(h).size(), 4);

    // Row 1 is "peix", the second word hidden, because rows count from 0.
    h.control<QListWidget>(u"Llista"_s)->setCurrentRow(1);
    FITXES_STEP(h.click(u"Treure"_s));
    QCOMPARE(listed(h), (QStringList{u"gossa"_s, u"gat"_s, u"gat"_s}));
    // Back from 5 to 4: the words after the removed one move down, and no gap is left in the
    // numbering.
    QCOMPARE(h.data.SeguentParaula, 4);
    FITXES_STEP(h.click(u"BotoContinuar"_s));

    // The sheet is the one made without the mistake.
    QCOMPARE(h.current(), screens::MenuPrincipal);
    QCOMPARE(h.fileBytes(u"fitxa.html"_s), fixtureBytes(u"hiddentext-road.htm"_s));
}

void TextEntryTest::amagar_nearEndOfLongPastedText_exactOffset() {
    // About 1 MiB in 20,000 lines.
    QString text;
    for (int line = 1; line <= 20000; ++line) {
        if (line > 1)
            text += u"\r\n"_s;
        text += u"linia %1 amb text de farciment per fer-la llarga ....."_s.arg(line, 5, 10,
                                                                                QChar(u'0'));
    }
    text += u" final"_s;
    QVERIFY(text.size() > 1'000'000);

    ScreenHarness h;
    FITXES_STEP(openTextEntry(h));
    FITXES_STEP(paste(h, text));
    QCOMPARE(textBox(h)->document()->blockCount(), 20000);
    FITXES_STEP(hide(h, u"final"_s));
    // The word is at 1,160,000 in the document and at 1,179,999 in the text with CR LF. The
    // difference is the 19,999 breaks, so an error in counting them would show here.
    QCOMPARE(h.data.Punters[1], text.lastIndexOf(u"final"_s));

    FITXES_STEP(h.click(u"BotoContinuar"_s));
    QCOMPARE(h.current(), screens::MenuPrincipal);
    QCOMPARE(h.data.NumSalts, 19999);
    QString marked = text;
    // The tilde takes the place of the LF, so the text keeps its length and the stored offsets
    // still point at their words.
    marked.replace(u"\r\n"_s, u"\r~"_s);
    QCOMPARE(h.data.Textes, marked);
}

void TextEntryTest::crearFitxa_withoutWord_showsMessageStoresTextWritesNothing() {
    ScreenHarness h;
    FITXES_STEP(openTextEntry(h));
    FITXES_STEP(typeLines(h, Road));
    FITXES_STEP(h.click(u"BotoContinuar"_s));

    QCOMPARE(h.dialogs.messages(), QStringList{u"Com a mínim has d'amagar una paraula!!!"_s});
    // The text is stored with plain CR LF: with no sheet made, the breaks have not been marked.
    QCOMPARE(h.data.Textes, Road);
    QCOMPARE(h.current(), screens::EntrarText);
    QVERIFY(QDir(h.folder()).isEmpty());
}

void TextEntryTest::crearFitxa_marksEveryRealLineBreak_data() {
    QTest::addColumn<EntryWay>("way");
    QTest::addColumn<QString>("textes");
    QTest::addColumn<qint64>("numSalts");
    QTest::addColumn<QByteArray>("height");

    // Three breaks were typed and one deleted. A count of key presses would give 3; the text has
    // 2.
    QTest::newRow("three Enter, one break deleted")
        << EntryWay{enterThreeBreaksDeleteOne} << u"ab\r~\r~cd"_s << qint64{2}
        << QByteArray("234.8");
    QTest::newRow("pasted lines") << EntryWay{pasteLines} << u"ab\r~v\r~w"_s << qint64{2}
                                  << QByteArray("234.8");
    // As some programs copy a line break; the box shows it as one.
    QTest::newRow("pasted line separator")
        << EntryWay{pasteLineSeparator} << u"ab\r~cd"_s << qint64{1} << QByteArray("193.6");
    QTest::newRow("Shift+Enter") << EntryWay{shiftEnter} << u"ab\r~cd"_s << qint64{1}
                                 << QByteArray("193.6");
}

void TextEntryTest::crearFitxa_marksEveryRealLineBreak() {
    QFETCH(EntryWay, way);
    QFETCH(QString, textes);
    QFETCH(qint64, numSalts);
    QFETCH(QByteArray, height);

    ScreenHarness h;
    FITXES_STEP(openTextEntry(h));
    FITXES_STEP(way.enter(h));
    // Counted from the text when the sheet is made, never from the keys.
    QCOMPARE(h.data.NumSalts, 0);

    // At least one word has to be hidden before a sheet is made, and "ab" is long enough.
    FITXES_STEP(select(h, 0, 2));
    FITXES_STEP(h.click(u"Seleccionar"_s));
    FITXES_STEP(h.click(u"BotoContinuar"_s));
    QCOMPARE(h.current(), screens::MenuPrincipal);
    QCOMPARE(h.data.NumSalts, numSalts);
    QCOMPARE(h.data.Textes, textes);
    const QByteArray sheet = h.fileBytes(u"fitxa.html"_s);
    // Latin-1 is enough for comparing, since the texts of these rows are plain ASCII.
    QCOMPARE(textesLine(sheet), "<PARAM NAME=Textes VALUE=\"" + textes.toLatin1() + "\">");
    QVERIFY(sheet.contains(" height=" + height + " width=750>"));
}

void TextEntryTest::crearFitxa_keepsEveryCharacterOnTheWayToTheFile() {
    ScreenHarness h;
    FITXES_STEP(openTextEntry(h));
    // A no-break space, a tab and markup, and a letter that Windows-1252 cannot hold.
    FITXES_STEP(typeText(h, u"gat\u00A0negre"_s));
    // Pasted rather than typed, because the Tab key moves the focus out of the box.
    FITXES_STEP(paste(h, u"\t<b>"_s));
    FITXES_STEP(typeText(h, u"\u013F"_s));
    FITXES_STEP(hide(h, u"gat"_s));
    FITXES_STEP(h.click(u"BotoContinuar"_s));

    QCOMPARE(h.current(), screens::MenuPrincipal);
    // The record keeps the characters as entered, with the no-break space still distinct from a
    // blank. Markup is escaped only on the way to the file.
    QCOMPARE(h.data.Textes, u"gat\u00A0negre\t<b>\u013F"_s);
    // The no-break space is the byte A0. The letter outside Windows-1252 becomes a decimal
    // reference: 13F in hexadecimal is 319.
    QCOMPARE(textesLine(h.fileBytes(u"fitxa.html"_s)),
             QByteArray("<PARAM NAME=Textes VALUE=\"gat\xA0negre\t&lt;b&gt;&#319;\">"));
}

void TextEntryTest::crearFitxa_failedWrite_keepsEverythingAndANewNameWrites() {
    ScreenHarness h;
    const QString missing = u"falta/fitxa.html"_s;
    FITXES_STEP(openTextEntry(h, missing));
    FITXES_STEP(typeLines(h, Road));
    FITXES_STEP(hide(h, u"gossa"_s));
    FITXES_STEP(hide(h, u"gat"_s));
    FITXES_STEP(h.click(u"Seleccionar"_s));

    // Told why, offered another name, and given up.
    h.dialogs.cancelText();
    FITXES_STEP(h.click(u"BotoContinuar"_s));
    // First the message about the failure, then the question for another name, which offers the
    // failed one as its default.
    QCOMPARE(h.dialogs.calls().size(), 2);
    QVERIFY(h.dialogs.calls()[0].text.contains(missing));
    QCOMPARE(h.dialogs.calls()[1].defaultText, missing);
    QCOMPARE(h.current(), screens::EntrarText);
    QCOMPARE(textBox(h)->toPlainText(), QString(Road).replace(u"\r\n"_s, u"\n"_s));
    QCOMPARE(listed(h), (QStringList{u"gossa"_s, u"gat"_s, u"gat"_s}));
    // Three words are hidden, so the next free index is 4: the failed write has dropped none of
    // them.
    QCOMPARE(h.data.SeguentParaula, 4);
    QVERIFY(QDir(h.folder()).isEmpty());

    // Again: the same failure, then a name that can be written. The sheet is the one a first
    // try would have written, although the failed tries marked the stored text already.
    h.dialogs.answerText(u"altra.html"_s);
    FITXES_STEP(h.click(u"BotoContinuar"_s));
    QVERIFY(h.dialogs.allAnswered());
    QVERIFY(h.dialogs.errors().isEmpty());
    // One message for each failed try; the write under the new name adds none.
    QCOMPARE(h.dialogs.messages().size(), 2);
    QCOMPARE(h.current(), screens::MenuPrincipal);
    QCOMPARE(h.fileBytes(u"altra.html"_s), fixtureBytes(u"hiddentext-road.htm"_s));
}

void TextEntryTest::cancelar_backToMenu_andNextVisitStartsEmpty() {
    ScreenHarness h;
    FITXES_STEP(openTextEntry(h));
    FITXES_STEP(typeLines(h, Road));
    FITXES_STEP(hide(h, u"gat"_s));
    // The answer is set before the click, because the question is asked while the click is being
    // handled.
    h.dialogs.answerYesNo(true);
    FITXES_STEP(h.click(u"Command1"_s));
    QCOMPARE(h.current(), screens::MenuPrincipal);
    QVERIFY(QDir(h.folder()).isEmpty());
    QCOMPARE(h.dialogs.questions(), QStringList{fitxes::WizardScreen::LeaveQuestion});

    FITXES_STEP(h.click(u"Command4"_s));
    FITXES_STEP(h.type(u"Text2"_s, u"Un altre"_s));
    FITXES_STEP(h.click(u"BotoContinuar"_s));
    QCOMPARE(h.current(), screens::EntrarText);
    // The second visit goes through the same screens in the same run, so anything the first one
    // left behind would show here.
    QVERIFY(textBox(h)->document()->isEmpty());
    QVERIFY(listed(h).isEmpty());
    QCOMPARE(h.data.SeguentParaula, 1);
    QCOMPARE(h.data.NumSalts, 0);
    // Still only the question asked on leaving: a fresh visit opens no dialog.
    QCOMPARE(h.dialogs.calls().size(), 1);
}

void TextEntryTest::crLfReading_agreesWithTheDocumentBlockByBlock_data() {
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << QString();
    QTest::newRow("one line") << u"El gat"_s;
    QTest::newRow("blanks at the edges of lines") << u" a \n\n b c\n "_s;
    QTest::newRow("empty lines around") << u"\nab\n\ncd\n"_s;
    QTest::newRow("no-break space and tab") << u"a\u00A0b\tc\nd"_s;
    // The box never keeps one, but a document may hold it: read as it stands.
    QTest::newRow("line separator inside a line") << u"ab\u2028cd\nef"_s;
    QTest::newRow("letters outside the BMP") << u"\U0001F600\n\U0001F600x"_s;
}

void TextEntryTest::crLfReading_agreesWithTheDocumentBlockByBlock() {
    QFETCH(QString, text);

    QTextDocument document;
    // Each LF starts a new block, whereas a line separator stays inside its block as an ordinary
    // character.
    QTextCursor(&document).insertText(text);
    QStringList blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        blocks.append(block.text());
    const QString sheetText = fitxes::crLfText(document);
    QCOMPARE(sheetText, blocks.join(u"\r\n"_s));

    // Every selection, short and long: read as selectedText() reads it, and found in the sheet's
    // text at its offset.
    const int end = document.characterCount() - 1;
    for (int from = 0; from <= end; ++from) {
        // Starts at 0 and not at from, so that backward and empty selections are covered as well.
        for (int to = 0; to <= end; ++to) {
            QTextCursor cursor(&document);
            cursor.setPosition(from);
            cursor.setPosition(to, QTextCursor::KeepAnchor);
            const QString raw = fitxes::rawSelection(cursor);
            QCOMPARE(raw, cursor.selectedText());
            const QString word = fitxes::crLfFromRaw(raw);
            // Raw text marks a block's end with U+2029, and only that becomes CR LF. A line
            // separator inside a block stays as it is.
            QCOMPARE(word, QString(raw).replace(QChar::ParagraphSeparator, u"\r\n"_s));
            // selectionStart is the lower end whichever way the selection was made.
            const qint64 offset = fitxes::crLfOffset(document, cursor.selectionStart());
            QCOMPARE(QStringView(sheetText).mid(offset, word.size()), word);
        }
    }
}

void TextEntryTest::paste_longWord_wrapsAnywhereUntilItIsGone_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("anywhere");

    const QString lines = u"El gat menja peix a la cuina.\r\n"_s.repeated(200);
    QTest::newRow("ordinary lines") << lines << false;
    // With the next row this fixes the limit: 1000 characters still wrap between words, 1001 do
    // not. There, 2 letters and 999 more make the 1001.
    QTest::newRow("a word of 1000") << u"a"_s.repeated(1000) + u" b"_s << false;
    QTest::newRow("a word of 1001") << u"és"_s + u"a"_s.repeated(999) + u" b"_s << true;
    // 9000 characters on one line, but a tab ends a word, so the longest has only eight letters.
    QTest::newRow("tabs between words") << u"abcdefgh\t"_s.repeated(1000) << false;
    QTest::newRow("a long word after lines") << lines + u"x"_s.repeated(64 * 1024) << true;
    QTest::newRow("a line of 1 MiB") << u"x"_s.repeated(1024 * 1024) << true;
}

void TextEntryTest::paste_longWord_wrapsAnywhereUntilItIsGone() {
    QFETCH(QString, text);
    QFETCH(bool, anywhere);

    ScreenHarness h;
    FITXES_STEP(openTextEntry(h));
    QPlainTextEdit *box = textBox(h);
    FITXES_STEP(paste(h, text));
    QCOMPARE(box->wordWrapMode() == QTextOption::WrapAnywhere, anywhere);
    // Every line fits the box, however long the word.
    const QTextBlock last = box->document()->lastBlock();
    // The layout may come later than the paste, so the check waits for it before counting lines.
    QTRY_VERIFY(last.layout()->lineCount() > 0);
    // Holds both ways: a short last line must stay on one row, and a long one must be broken. Text
    // that ends in a break has an empty last block, of length 1.
    QCOMPARE(last.layout()->lineCount() > 1, last.length() > 200);

    // Text typed after it keeps the wrapping; once the text is gone, words wrap whole again.
    FITXES_STEP(typeText(h, u"x y"_s));
    QCOMPARE(box->wordWrapMode() == QTextOption::WrapAnywhere, anywhere);
    // Deleting everything removes the long word, and the wrapping mode has to follow.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QCOMPARE(box->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void TextEntryTest::lineSeparatorTyped_isALineBreak_data() {
    QTest::addColumn<TextDelivery>("way");
    QTest::addColumn<QString>("between");
    QTest::addColumn<QByteArray>("height");

    const TextDelivery key{asKeyText};
    QTest::newRow("key text") << key << u"\u2028"_s << QByteArray("193.6");
    // With letters on both sides, the separator must split the text where it stands, not at the
    // end of what was delivered.
    QTest::newRow("key text with letters") << key << u"x\u2028y"_s << QByteArray("194.8");
    QTest::newRow("input method") << TextDelivery{throughInputMethod} << u"x\u2028y"_s
                                  << QByteArray("194.8");
}

void TextEntryTest::lineSeparatorTyped_isALineBreak() {
    QFETCH(TextDelivery, way);
    QFETCH(QString, between);
    QFETCH(QByteArray, height);

    ScreenHarness h;
    FITXES_STEP(openTextEntry(h));
    QPlainTextEdit *box = textBox(h);
    FITXES_STEP(typeText(h, u"ab"_s));
    way.deliver(box, between);
    FITXES_STEP(typeText(h, u"cd"_s));
    QString expected = u"ab"_s + between + u"cd"_s;
    // replace changes expected itself, so from here on it holds LF where the separator was. The
    // marked text further down is built from that.
    QCOMPARE(box->toPlainText(), expected.replace(QChar::LineSeparator, u'\n'));
    // Two blocks show that the separator became a real break, not a character within one line.
    QCOMPARE(box->document()->blockCount(), 2);
    // Counted from the text when the sheet is made, never from the keys.
    QCOMPARE(h.data.NumSalts, 0);

    FITXES_STEP(select(h, 0, 2));
    FITXES_STEP(h.click(u"Seleccionar"_s));
    FITXES_STEP(h.click(u"BotoContinuar"_s));
    QCOMPARE(h.current(), screens::MenuPrincipal);
    QCOMPARE(h.data.NumSalts, 1);
    const QString textes = expected.replace(u'\n', u"\r~"_s);
    QCOMPARE(h.data.Textes, textes);
    const QByteArray sheet = h.fileBytes(u"fitxa.html"_s);
    QCOMPARE(textesLine(sheet), "<PARAM NAME=Textes VALUE=\"" + textes.toLatin1() + "\">");
    QVERIFY(sheet.contains(" height=" + height + " width=750>"));
}

void TextEntryTest::paste_underTheWaitCursorWhileTheTextGoesIn() {
    ScreenHarness h;
    FITXES_STEP(openTextEntry(h));
    QStringList seen;
    // Fires at each change to the document, so the cursor is noted while the text is going in and
    // not just after the paste.
    connect(textBox(h)->document(), &QTextDocument::contentsChange, this,
            [&seen] { seen.append(overrideCursorName()); });
    FITXES_STEP(paste(h, u"una línia\u2028i una altra"_s));
    QVERIFY(!seen.isEmpty());
    // A list of the same length with "wait" throughout: not one change may happen under another
    // cursor.
    QCOMPARE(seen, QStringList(seen.size(), u"wait"_s));
    QCOMPARE(overrideCursorName(), u"none"_s);
    // The separator in the pasted text has become a break, and the changes that took were seen
    // under the wait cursor too.
    QCOMPARE(textBox(h)->document()->blockCount(), 2);
}

void TextEntryTest::crearFitxa_waitCursorWhileWorkingNeverOverAQuestion_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("hideWord");
    QTest::addColumn<QString>("newName");
    // The cursor expected while the name question is open, and in the next column the one expected
    // as the menu appears. A null string means that the moment does not come.
    QTest::addColumn<QString>("atQuestion");
    QTest::addColumn<QString>("atMenu");

    QTest::newRow("written") << u"fitxa.html"_s << true << QString() << QString() << u"wait"_s;
    QTest::newRow("no word hidden")
        << u"fitxa.html"_s << false << QString() << QString() << QString();
    QTest::newRow("failed, given up")
        << u"falta/fitxa.html"_s << true << u""_s << u"none"_s << QString();
    QTest::newRow("failed, written under a new name")
        << u"falta/fitxa.html"_s << true << u"altra.html"_s << u"none"_s << u"wait"_s;
}

void TextEntryTest::crearFitxa_waitCursorWhileWorkingNeverOverAQuestion() {
    QFETCH(QString, fileName);
    QFETCH(bool, hideWord);
    QFETCH(QString, newName);
    QFETCH(QString, atQuestion);
    QFETCH(QString, atMenu);

    ScreenHarness h;
    FITXES_STEP(openTextEntry(h, fileName));
    FITXES_STEP(typeLines(h, Road));
    if (hideWord)
        FITXES_STEP(hide(h, u"gat"_s));
    QString seenAtQuestion;
    // A null name means that no question is expected, so no answer is prepared.
    if (!newName.isNull()) {
        // Runs while the question is open, the only time at which the cursor over it can be read.
        h.dialogs.onNextQuestion([&seenAtQuestion] { seenAtQuestion = overrideCursorName(); });
        h.dialogs.answerText(newName);
    }
    // Has to exist before the click, because the menu is shown while the click is still being
    // handled.
    const CursorAtShow shown;
    FITXES_STEP(h.click(u"BotoContinuar"_s));

    QVERIFY(h.dialogs.allAnswered());
    QVERIFY(h.dialogs.errors().isEmpty());
    QCOMPARE(seenAtQuestion, atQuestion);
    // If the menu was not shown there is no entry for it, and value then gives a null string, as
    // those rows expect.
    QCOMPARE(shown.seen.value(screens::MenuPrincipal), atMenu);
    QCOMPARE(h.current(), atMenu.isNull() ? screens::EntrarText : screens::MenuPrincipal);
    // However the attempt ends, the wait cursor must be gone once the click returns.
    QCOMPARE(overrideCursorName(), u"none"_s);
}

// The full application is needed here, because the screens are widgets and the tests use the
// clipboard.
QTEST_MAIN(TextEntryTest)
#include "tst_textentry.moc"
