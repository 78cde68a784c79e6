/*
 * Checks the sheet reader against fixture pages, against pages damaged on purpose and against
 * pages the three sheet writers produce. Most tests hand bytes straight to readSheetPage, with a
 * path that names the page; the tests about missing, special and oversized files go through
 * readSheetFile instead. The strongest check is a loop: a page is read into SheetData, written
 * again by the writer of its kind, and the two pages are compared byte by byte. That comparison
 * needs the writers' random draws to repeat, so the random source is fixed by a script or a seed.
 * The damaged pages must be refused with a message that names the file and the problem.
 */
#include "HiddenTextSheetWriter.h"
#include "RecordMaker.h"
#include "RecordSpoil.h"
#include "RelationSheetWriter.h"
#include "ScriptedRandom.h"
#include "SheetPages.h"
#include "SheetReader.h"
#include "SystemErrorText.h"
#include "TestSheetWriter.h"

#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;
using namespace fitxes;
using namespace fitxes::testing;

// Lets SheetKind be a column of the data tables, stored by addColumn and taken out by QFETCH. It
// stands at global scope, outside the program's namespace, as the macro requires.
Q_DECLARE_METATYPE(fitxes::SheetKind)

namespace {

// Writes the record as a sheet of its kind.
QByteArray writtenPage(SheetKind kind, SheetData data, const QString &path,
                       RandomSource &&random = ScriptedRandom::seeded(20261220)) {
    // The relation writer is the one that takes a random source. The default argument is built
    // anew for each call with the same seed, so two writes of equal relation records draw the same
    // orders and can be compared byte by byte.
    Result<void> result;
    switch (kind) {
    case SheetKind::Relations:
        result = writeRelationSheet(data, path, random);
        break;
    case SheetKind::Test:
        result = writeTestSheet(data, path);
        break;
    case SheetKind::HiddenText:
        result = writeHiddenTextSheet(data, path);
        break;
    }
    // A failed write comes back as an empty array and its reason is lost. Callers notice it later,
    // as a page that differs, lacks the expected text or is refused by the reader.
    return result ? readBytes(path) : QByteArray();
}

// Changes every occurrence of the bytes in a copy, so the caller's fixture stays whole for the
// next row. The text to find should therefore be long enough to match just the intended spot.
QByteArray replaced(QByteArray page, const QByteArray &from, const QByteArray &to) {
    // Without this stop, a fixture that had changed would pass through undamaged and the row would
    // test nothing. It is fatal because QVERIFY returns without a value and cannot be used in a
    // function that returns one.
    if (!page.contains(from))
        qFatal("the fixture lacks %s", from.constData());
    return page.replace(from, to);
}

// Fills a relation record within the 2 to 6 pairs the reader accepts. Members are numbered from 1.
// The display orders are left unset, since they are drawn when the sheet is written.
SheetData randomRelations(RecordMaker &random) {
    SheetData data;
    data.TitolFitxa = random.nonEmptyReadableText(40);
    data.NumBotons = random.between(2, 6);
    data.SoCorrecte = random.readableText(12);
    data.SoIncorrecte = random.readableText(12);
    data.SoFi = random.readableText(12);
    data.ContingutEsquerra = kindFromCode(random.kind());
    data.ContingutDreta = kindFromCode(random.kind());
    for (int i = 1; i <= data.NumBotons; ++i) {
        data.Esquerra[i] = random.readableText(20);
        data.Dreta[i] = random.readableText(20);
    }
    return data;
}

// Fills a test record within the counts the reader accepts, 3 to 5 answers and at least one
// question, so that a refusal in the round trip is a real failure and not a bad record.
SheetData randomTest(RecordMaker &random) {
    SheetData data;
    data.TitolFitxa = random.nonEmptyReadableText(40);
    data.NumPreguntes = random.between(1, MaxQuestions);
    data.NumRespostes = static_cast<qint16>(random.between(3, 5));
    data.SoCorrecte = random.readableText(12);
    data.SoIncorrecte = random.readableText(12);
    data.SoFi = random.readableText(12);
    for (int i = 1; i <= data.NumPreguntes; ++i) {
        data.FormatPreguntes[i] = kindFromCode(random.kind());
        data.FormatRespostes[i] = kindFromCode(random.kind());
        data.ContingutPreguntes[i] = random.readableText(30);
        data.FitxersPreguntes[i] = random.readableText(12);
        data.ContingutRespostesA[i] = random.readableText(12);
        data.ContingutRespostesB[i] = random.readableText(12);
        data.ContingutRespostesC[i] = random.readableText(12);
        // The texts for D and E are filled when the answer count reaches them. With three answers
        // both stay empty, so the record holds nothing beyond the answers it declares.
        if (data.NumRespostes >= 4)
            data.ContingutRespostesD[i] = random.readableText(12);
        if (data.NumRespostes == 5)
            data.ContingutRespostesE[i] = random.readableText(12);
        // The letter is tied to the answer count: with 3 answers the draw goes from 0 to 2 and
        // gives A, B or C. A letter past the last answer would make the reader refuse the sheet.
        data.RespostaBona[i] = QString(QChar(u'A' + random.between(0, data.NumRespostes - 1)));
    }
    return data;
}

// Fills a hidden text record whose words are cut from the text itself, so the reader must find
// them all and give no warning. SoCorrecte is left empty, as it is in the record read from a
// hidden text fixture.
SheetData randomHiddenText(RecordMaker &random) {
    SheetData data;
    data.TitolFitxa = random.nonEmptyReadableText(40);
    data.SoIncorrecte = random.readableText(12);
    data.SoFi = random.readableText(12);
    data.Textes = random.nonEmptyReadableText(300) + random.readableText(300, true);
    // Fewer Enter presses than breaks (pasted ones), as many, or more (typed, then deleted).
    data.NumSalts = random.between(0, static_cast<int>(data.Textes.count(u'\n')) + 2);
    const int words = random.between(0, 11);
    for (int i = 1; i <= words; ++i) {
        // A selection holds whole characters: never half of a surrogate pair.
        int at = random.between(0, static_cast<int>(data.Textes.size()) - 1);
        // An index on the second half of a pair steps back to the first half, so the word starts
        // with a whole character.
        if (data.Textes[at].isLowSurrogate())
            --at;
        int length = random.between(1, 6);
        // The same care at the other end: with a pair at 10 and 11, a word from 8 of length 3
        // would end between the halves, so it grows to 4. Past the end of the text there is
        // nothing to test, and mid() simply returns a shorter word.
        if (at + length < data.Textes.size() && data.Textes[at + length].isLowSurrogate())
            ++length;
        data.Paraules[i] = data.Textes.mid(at, length);
        data.Punters[i] = at;
    }
    // One past the last word in use: 1 when there are no words, 12 when there are 11.
    data.SeguentParaula = static_cast<qint16>(words + 1);
    return data;
}

} // namespace

// Qt Test runs the slots in turn. One whose name has a twin ending in _data is run once for each
// row the twin adds, with QFETCH reading that row's columns.
class SheetReaderTest final : public QObject {
    Q_OBJECT

private slots:
    void goldenFile_writtenAgainGivesItsBytes_data();
    void goldenFile_writtenAgainGivesItsBytes();
    void goldenFiles_fields();
    void olderRelations_rawQuotesReadAsTheyStand();
    void olderHiddenText_wordsMovedDroppedAndUnwrapped();
    void wrappedOffset_beyond16Bits();
    void enterPressesWithoutBreaks_comeBackFromTheHeight();
    void malformed_namesFileAndProblem_data();
    void malformed_namesFileAndProblem();
    void missingFile_namesIt();
    void notARegularFile_refusedAtOnce_data();
    void notARegularFile_refusedAtOnce();
    void overTheLimit_refusedUnread();
    void utf8Page_savedAgainInTheSheetsEncoding();
    void roundTrip_randomRecords_data();
    void roundTrip_randomRecords();

private:
    // Shared by the tests that write files and deleted with the test object. Tests use different
    // file names in it, and the round trip overwrites its one file in every round.
    QTemporaryDir m_folder;
};

void SheetReaderTest::goldenFile_writtenAgainGivesItsBytes_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<SheetKind>("kind");
    QTest::newRow("relations, image column")
        << u"relations-two-pairs.htm"_s << SheetKind::Relations;
    QTest::newRow("relations, road")
        << u"relations-road-two-text-pairs.htm"_s << SheetKind::Relations;
    QTest::newRow("test, escapes") << u"test-escapes.htm"_s << SheetKind::Test;
    QTest::newRow("test, road") << u"test-road-one-question.htm"_s << SheetKind::Test;
    QTest::newRow("hidden text, road") << u"hiddentext-road.htm"_s << SheetKind::HiddenText;
    QTest::newRow("hidden text, pasted break")
        << u"hiddentext-two-breaks.htm"_s << SheetKind::HiddenText;
}

// Reading a fixture and writing the result must give the fixture back byte for byte, so a field
// the reader loses or alters shows up as a difference, as long as the writer puts it on the page.
void SheetReaderTest::goldenFile_writtenAgainGivesItsBytes() {
    QFETCH(QString, fixture);
    QFETCH(SheetKind, kind);
    const QByteArray page = fixtureBytes(fixture);
    const Result<OpenedSheet> reading = readSheetPage(page, fixture);
    // The condition inside the message keeps error() from being called on a reading that
    // succeeded.
    QVERIFY2(reading, reading ? "" : qPrintable(reading.error().reason));
    QCOMPARE(reading->kind, kind);
    QVERIFY(reading->warnings.isEmpty());
    // The scripted draw gives the orders the fixtures hold.
    QCOMPARE(writtenPage(kind, reading->data, m_folder.filePath(fixture), ScriptedRandom()), page);
}

// Compares fields with values written by hand. The byte comparison alone would miss a reader and a
// writer that make matching mistakes, such as swapping two fields both ways.
void SheetReaderTest::goldenFiles_fields() {
    const QString path = u"/fitxes/test-escapes.htm"_s;
    const Result<OpenedSheet> test = readSheetPage(fixtureBytes(u"test-escapes.htm"_s), path);
    QVERIFY2(test, test ? "" : qPrintable(test.error().reason));
    const SheetData &t = test->data;
    QCOMPARE(t.NomFitxer, path);
    // The title and the answers hold characters outside Latin-1: Ŀ, the euro sign, and an emoji
    // that takes two UTF-16 units. They must come back as characters, not as the references or
    // bytes that stood for them.
    QCOMPARE(t.TitolFitxa, u"L·L & <Ŀ>"_s);
    QCOMPARE(t.NumPreguntes, 1.0);
    QCOMPARE(t.NumRespostes, qint16(3));
    QCOMPARE(t.ContingutPreguntes[1], u"Quant és 2 > 1 \"sí\"?"_s);
    QCOMPARE(t.ContingutRespostesA[1], u"Sí \U0001F600"_s);
    QCOMPARE(t.ContingutRespostesB[1], u"No & prou"_s);
    QCOMPARE(t.ContingutRespostesC[1], u"50 \u20AC"_s);
    QCOMPARE(t.RespostaBona[1], u"A"_s);

    const Result<OpenedSheet> text =
        readSheetPage(fixtureBytes(u"hiddentext-two-breaks.htm"_s), path);
    QVERIFY2(text, text ? "" : qPrintable(text.error().reason));
    const SheetData &h = text->data;
    QCOMPARE(h.Textes, u"El gat\r\nmenja peix\r\nFi"_s);
    // The text has two line breaks but a single Enter press, so the count of presses cannot be
    // taken from the breaks in the text.
    QCOMPARE(h.NumSalts, qint64(1));
    QCOMPARE(h.SeguentParaula, qint16(4));
    QCOMPARE(h.Paraules[2], u"peix"_s);
    // Offsets count UTF-16 units from 0, with CR LF as two: "El gat" fills 0 to 5, the break 6 and
    // 7, "menja " 8 to 13, and "peix" starts at 14.
    QCOMPARE(h.Punters[2], qint64(14));
    QVERIFY(h.SoCorrecte.isEmpty());

    const Result<OpenedSheet> pairs =
        readSheetPage(fixtureBytes(u"relations-two-pairs.htm"_s), path);
    QVERIFY2(pairs, pairs ? "" : qPrintable(pairs.error().reason));
    const SheetData &r = pairs->data;
    QCOMPARE(r.TitolFitxa, u"Animals"_s);
    QCOMPARE(r.NumBotons, 2.0);
    QCOMPARE(r.SoCorrecte, u"bé.au"_s);
    QCOMPARE(r.ContingutDreta, ContentKind::Imatge);
    QCOMPARE(r.Dreta[1], u"imatges\\gat 1.gif"_s);
    // The orders hold member numbers, also counted from 1: the first place on the right shows
    // member 2.
    QCOMPARE(r.DretaAleatori[1], qint16(2));
}

// A value ends at the "> that closes its line, not at the first quote. Quotes and > signs inside
// it belong to the text, and the last value of the right column even ends in "> itself.
void SheetReaderTest::olderRelations_rawQuotesReadAsTheyStand() {
    const Result<OpenedSheet> reading =
        readSheetPage(fixtureBytes(u"older-relations-raw-quotes.htm"_s), u"vella.htm"_s);
    QVERIFY2(reading, reading ? "" : qPrintable(reading.error().reason));
    const SheetData &data = reading->data;
    QCOMPARE(data.TitolFitxa, u"Gats & \"gossos\""_s);
    QCOMPARE(data.Esquerra[1], u"El \"gat\""_s);
    QCOMPARE(data.Dreta[1], u"miola > borda"_s);
    QCOMPARE(data.Esquerra[2], u"El gos"_s);
    QCOMPARE(data.Dreta[2], u"borda & \"mossega\">"_s);
    QCOMPARE(data.EsquerraAleatori[1], qint16(2));
}

void SheetReaderTest::olderHiddenText_wordsMovedDroppedAndUnwrapped() {
    const Result<OpenedSheet> reading =
        readSheetPage(fixtureBytes(u"older-hiddentext.htm"_s), u"vella.htm"_s);
    QVERIFY2(reading, reading ? "" : qPrintable(reading.error().reason));
    const SheetData &data = reading->data;
    // The unmarked break stays CR LF, and the raw "> at its end stays in the text.
    QCOMPARE(data.Textes, u"Va dir: \"Hola\">\r\nI el gat se'n va anar."_s);
    QCOMPARE(data.NumSalts, qint64(0));
    // Three words remain once «gos» is dropped, so the next free place is 4 and the words kept
    // fill 1 to 3 without a gap.
    QCOMPARE(data.SeguentParaula, qint16(4));
    QCOMPARE(data.Paraules[1], u"Hola"_s);
    QCOMPARE(data.Punters[1], qint64(9));
    QCOMPARE(data.Paraules[2], u"gat"_s); // written at 30, where the text no longer has it
    // No "gat" starts at 30 or later, so the search settles for the one before it: the second line
    // starts at 17 and "gat" five units further on.
    QCOMPARE(data.Punters[2], qint64(22));
    QCOMPARE(data.Paraules[3], u"anar"_s); // -1 wraps to 65535, past the end: the nearest one
    QCOMPARE(data.Punters[3], qint64(34));
    QCOMPARE(reading->warnings, QStringList{u"La paraula «gos» no apareix al text i s'ha tret."_s});
}

void SheetReaderTest::wrappedOffset_beyond16Bits() {
    // An older sheet wrote 40001 as the signed 16-bit -25535.
    QByteArray page = fixtureBytes(u"hiddentext-road.htm"_s);
    // The text becomes 40000 letters and then " gat gat", which puts the two "gat" at 40001 and
    // 40005, beyond what a signed 16-bit number can hold. Adding 65536 to -25535 gives the first.
    page = replaced(page, "VALUE=\"El gat menja peix.\r~La gossa \xE9s al jard\xED.\"",
                    "VALUE=\"" + QByteArray(40000, 'a') + " gat gat\"");
    page = replaced(page, "Punters2 VALUE=3>", "Punters2 VALUE=-25535>");
    // "gossa" is no longer in the text and would be dropped, which would upset the checks below by
    // slot number. "aaa" occurs at the offset already written for the first word, so that word
    // stays put.
    page = replaced(page, "Paraules1 VALUE=\"gossa\"", "Paraules1 VALUE=\"aaa\"");
    const Result<OpenedSheet> reading = readSheetPage(page, u"llarg.htm"_s);
    QVERIFY2(reading, reading ? "" : qPrintable(reading.error().reason));
    QCOMPARE(reading->data.Punters[1], qint64(23)); // "aaa" is at 23 too
    QCOMPARE(reading->data.Punters[2], qint64(40001));
    // "gat" at 3 is gone: its nearest occurrence.
    QCOMPARE(reading->data.Punters[3], qint64(40001));
}

// The text has one break and the record three presses, so the text can account for just one of
// them. The other two have to be recovered from something else the writer left in the page.
void SheetReaderTest::enterPressesWithoutBreaks_comeBackFromTheHeight() {
    SheetData data;
    data.TitolFitxa = u"Salts"_s;
    data.Textes = u"un\r\ndos"_s;
    data.NumSalts = 3; // two Enter presses deleted again
    data.Paraules[1] = u"dos"_s;
    data.Punters[1] = 4;
    data.SeguentParaula = 2;
    const QString path = m_folder.filePath(u"salts.htm"_s);
    const QByteArray page = writtenPage(SheetKind::HiddenText, data, path);
    const Result<OpenedSheet> reading = readSheetPage(page, path);
    QVERIFY2(reading, reading ? "" : qPrintable(reading.error().reason));
    QCOMPARE(reading->data.NumSalts, qint64(3));
    QCOMPARE(reading->data.Textes, data.Textes);
}

// Each row damages a good page in one place, or supplies a page that is no sheet, and gives the
// text the refusal must end with.
void SheetReaderTest::malformed_namesFileAndProblem_data() {
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("problem");
    const QByteArray relations = fixtureBytes(u"relations-two-pairs.htm"_s);
    const QByteArray test = fixtureBytes(u"test-road-one-question.htm"_s);
    const QByteArray text = fixtureBytes(u"hiddentext-road.htm"_s);
    const QString notASheet = u"no és una fitxa: no hi ha cap applet FRelacio, FTest o FText."_s;

    QTest::newRow("empty file") << QByteArray() << notASheet;
    QTest::newRow("a web page") << QByteArray("<HTML>\r\n<BODY>Hola</BODY>\r\n</HTML>\r\n")
                                << notASheet;
    QTest::newRow("another applet")
        << replaced(relations, "FRelacio.class", "Rellotge.class") << notASheet;
    QTest::newRow("cut short") << relations.left(relations.indexOf("        </APPLET>"))
                               << u"Sembla que la fitxa està tallada.\nNo s'acaba amb </APPLET>."_s;
    // The closing "> goes but the line break stays. The value must be refused there and not run on
    // into the parameters that follow.
    QTest::newRow("cut inside a value")
        << replaced(relations, "gat 1.gif\">", "gat 1.gif")
        << u"El valor del paràmetre Dreta1 no es tanca amb \"> a final de línia."_s;
    QTest::newRow("no heading") << replaced(relations, "<H1><CENTER><B>", "<H2>")
                                << u"No hi ha el títol de la fitxa (<H1><CENTER><B>)."_s;
    QTest::newRow("parameter without value") << replaced(relations, "SoFi VALUE=\"fi.au\"", "SoFi")
                                             << u"El paràmetre SoFi no té valor (VALUE=)."_s;
    // The page still holds two pairs, so this also fixes the order of the checks: the count is
    // judged before its members are looked for, or the complaint would be about a missing third
    // pair. The rows with 21 questions, 6 answers and 101 words rely on the same order.
    QTest::newRow("7 pairs") << replaced(relations, "NumBotons VALUE=2", "NumBotons VALUE=7")
                             << u"El nombre de parelles ha de ser de 2 a 6, i és 7."_s;
    QTest::newRow("pairs not a number")
        << replaced(relations, "NumBotons VALUE=2", "NumBotons VALUE=dos")
        << u"El paràmetre NumBotons ha de ser un nombre, i és «dos»."_s;
    QTest::newRow("missing pair member")
        << replaced(relations, "<PARAM NAME=Dreta2 VALUE=\"imatges\\gos.gif\">\r\n", "")
        << u"Sembla que la fitxa està tallada.\nHi falta el paràmetre Dreta2."_s;
    QTest::newRow("column kind 4")
        << replaced(relations, "ContingutDreta VALUE=2", "ContingutDreta VALUE=4")
        << u"El tipus de la columna dreta (ContingutDreta) ha de ser 1, 2 o 3, i és 4."_s;
    // The second place now repeats member 1, giving 1, 1. Both numbers are within range, so a
    // range check alone would let it through.
    QTest::newRow("order repeats")
        << replaced(relations, "EsquerraAleatori2 VALUE=2", "EsquerraAleatori2 VALUE=1")
        << u"L'ordre EsquerraAleatori no és una permutació de 1 a 2."_s;
    QTest::newRow("no questions") << replaced(test, "NumPreguntes VALUE=1", "NumPreguntes VALUE=0")
                                  << u"El nombre de preguntes ha de ser d'1 a 20, i és 0."_s;
    QTest::newRow("21 questions") << replaced(test, "NumPreguntes VALUE=1", "NumPreguntes VALUE=21")
                                  << u"El nombre de preguntes ha de ser d'1 a 20, i és 21."_s;
    QTest::newRow("6 answers") << replaced(test, "NumRespostes VALUE=3", "NumRespostes VALUE=6")
                               << u"El nombre de respostes ha de ser de 3 a 5, i és 6."_s;
    QTest::newRow("question kind 0")
        << replaced(test, "FormatPreguntes1 VALUE=1", "FormatPreguntes1 VALUE=0")
        << u"El format de la pregunta 1 (FormatPreguntes1) ha de ser 1, 2 o 3, i és 0."_s;
    // D is a letter some sheets may use, but this one has three answers. It gets its own message,
    // different from the one for a value that is no letter at all, as in the next row.
    QTest::newRow("right letter beyond the answers")
        << replaced(test, "RespostaBona1 VALUE=\"A\"", "RespostaBona1 VALUE=\"D\"")
        << u"La resposta bona de la pregunta 1 és «D», però només hi ha 3 respostes."_s;
    QTest::newRow("right letter empty")
        << replaced(test, "RespostaBona1 VALUE=\"A\"", "RespostaBona1 VALUE=\"\"")
        << u"La resposta bona de la pregunta 1 (RespostaBona1) ha de ser una lletra de la A a la "
           u"C, i és «»."_s;
    // Renaming a parameter makes it missing under the name the reader looks for. The page is
    // otherwise complete, so the message must name the absent parameter.
    QTest::newRow("missing question text")
        << replaced(test, "ContingutPreguntes1 VALUE", "ContingutPregunta1 VALUE")
        << u"Sembla que la fitxa està tallada.\nHi falta el paràmetre ContingutPreguntes1."_s;
    QTest::newRow("101 words")
        << replaced(text, "NumParaules VALUE=3", "NumParaules VALUE=101")
        << u"El nombre de paraules amagades ha de ser de 0 a 100, i és 101."_s;
    QTest::newRow("missing word")
        << replaced(text, "Paraules3 VALUE", "Paraula3 VALUE")
        << u"Sembla que la fitxa està tallada.\nHi falta el paràmetre Paraules3."_s;
    // Wrapping once cannot rescue this offset: -70000 + 65536 is -4464, still negative. By
    // contrast, -1 becomes 65535 and is accepted.
    QTest::newRow("offset below 16 bits")
        << replaced(text, "Punters2 VALUE=3>", "Punters2 VALUE=-70000>")
        << u"La posició de la paraula 2 (Punters2) no pot ser negativa, i és -70000."_s;
    QTest::newRow("missing text")
        << replaced(text, "NAME=Textes", "NAME=Texte")
        << u"Sembla que la fitxa està tallada.\nHi falta el paràmetre Textes."_s;
}

// The path need not exist, since the bytes are passed in and the path serves to name the page. The
// name and the problem are checked apart, which leaves the wording between them free.
void SheetReaderTest::malformed_namesFileAndProblem() {
    QFETCH(QByteArray, page);
    QFETCH(QString, problem);
    const QString path = u"/aula/fitxa 1.htm"_s;
    const Result<OpenedSheet> reading = readSheetPage(page, path);
    QVERIFY(!reading);
    QVERIFY2(reading.error().reason.contains(u"«/aula/fitxa 1.htm»"_s),
             qPrintable(reading.error().reason));
    QVERIFY2(reading.error().reason.endsWith(problem), qPrintable(reading.error().reason));
}

void SheetReaderTest::missingFile_namesIt() {
    const QString path = m_folder.filePath(u"no-hi-és.htm"_s);
    const Result<OpenedSheet> reading = readSheetFile(path);
    QVERIFY(!reading);
    QVERIFY2(reading.error().reason.startsWith(u"No es pot llegir el fitxer «%1»"_s.arg(path)),
             qPrintable(reading.error().reason));
}

void SheetReaderTest::notARegularFile_refusedAtOnce_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");
    // A FIFO nobody writes to: opening it for reading blocks, and reading it never ends.
    const QString fifo = m_folder.filePath(u"canonada.htm"_s);
    // A FIFO left by an earlier call is as good as a new one, hence EEXIST is accepted. If
    // creation fails for another reason, the function returns before adding rows.
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0 || errno == EEXIST);
    QTest::newRow("endless device") << u"/dev/zero"_s << u"És un dispositiu, no un fitxer normal"_s;
    QTest::newRow("FIFO") << fifo << u"És una canonada (FIFO), no un fitxer normal"_s;
    QTest::newRow("folder") << m_folder.path() << systemErrorText(EISDIR);
}

// Compares the whole message. A reader that opened the FIFO or read the device would hang here
// instead of failing a comparison, so the kind of file has to be looked at first.
void SheetReaderTest::notARegularFile_refusedAtOnce() {
    QFETCH(QString, path);
    QFETCH(QString, reason);
    const Result<OpenedSheet> reading = readSheetFile(path);
    QVERIFY(!reading);
    QCOMPARE(reading.error().reason, u"No es pot llegir el fitxer «%1»: %2."_s.arg(path, reason));
}

void SheetReaderTest::overTheLimit_refusedUnread() {
    // Sparse: its size says it is too large before a byte is read.
    const QString path = m_folder.filePath(u"enorme.htm"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 67108865 bytes, one more than 64 MiB. Resizing sets the length without writing the content.
    QVERIFY(file.resize(64 * 1024 * 1024 + 1));
    file.close();
    const Result<OpenedSheet> reading = readSheetFile(path);
    QVERIFY(!reading);
    QCOMPARE(reading.error().reason,
             u"El fitxer «%1» és massa gran per ser una fitxa."_s.arg(path));
}

void SheetReaderTest::utf8Page_savedAgainInTheSheetsEncoding() {
    // Saved again by a text editor: "és" and "jardí" are two bytes each.
    const Result<OpenedSheet> reading =
        readSheetPage(fixtureBytes(u"edge-pages/utf8-no-mark.htm"_s), u"editada.htm"_s);
    QVERIFY2(reading, reading ? "" : qPrintable(reading.error().reason));
    QCOMPARE(reading->data.Textes, u"El gat menja peix.\r\nLa gossa és al jardí."_s);
    const QString path = m_folder.filePath(u"desada.htm"_s);
    const QByteArray page = writtenPage(SheetKind::HiddenText, reading->data, path);
    // In the sheets' encoding é is the single byte E9 and í the single byte ED.
    QVERIFY(page.contains("La gossa \xE9s al jard\xED."));
    // In UTF-8 both letters start with C3 (C3 A9 and C3 AD), so the absence of that byte shows
    // that neither was left in the old form.
    QVERIFY(!page.contains('\xC3'));
    const Result<OpenedSheet> again = readSheetPage(page, path);
    QVERIFY2(again, again ? "" : qPrintable(again.error().reason));
    QCOMPARE(again->warnings, QStringList());
    QCOMPARE(again->data.Textes, reading->data.Textes);
}

void SheetReaderTest::roundTrip_randomRecords_data() {
    QTest::addColumn<SheetKind>("kind");
    QTest::newRow("relations") << SheetKind::Relations;
    QTest::newRow("test") << SheetKind::Test;
    QTest::newRow("hidden text") << SheetKind::HiddenText;
}

// Writes a random record, reads it and writes it again; the two pages must match. Fields not
// compared directly are covered by that match, and the orders agree because both writes start from
// the same seed.
void SheetReaderTest::roundTrip_randomRecords() {
    QFETCH(SheetKind, kind);
    // A fixed seed makes a failing round come back, and adding the kind gives each row a sequence
    // of its own.
    RecordMaker random(20261220 + static_cast<quint32>(kind));
    const QString path = m_folder.filePath(u"ida-i-tornada.htm"_s);
    for (int round = 0; round < 300; ++round) {
        SheetData data;
        switch (kind) {
        case SheetKind::Relations:
            data = randomRelations(random);
            break;
        case SheetKind::Test:
            data = randomTest(random);
            break;
        case SheetKind::HiddenText:
            data = randomHiddenText(random);
            break;
        }
        const QByteArray page = writtenPage(kind, data, path);
        QVERIFY(!page.isEmpty());
        const Result<OpenedSheet> reading = readSheetPage(page, path);
        QVERIFY2(reading, reading ? "" : qPrintable(reading.error().reason));
        QCOMPARE(reading->kind, kind);
        // The hidden words were cut from the text at their own offsets, so a warning here would
        // mean that a word was lost or that the encoding was misread.
        QVERIFY2(reading->warnings.isEmpty(), qPrintable(reading->warnings.join(u'\n')));
        // Blanks that end a title cannot be told from the padding; they change no byte.
        QCOMPARE(reading->data.TitolFitxa.trimmed(), data.TitolFitxa.trimmed());
        if (kind == SheetKind::HiddenText)
            QCOMPARE(reading->data.Textes, data.Textes);
        const QByteArray again = writtenPage(kind, reading->data, path);
        // Both pages are shown as Latin-1, which maps each byte to one character, so a differing
        // byte stays visible whatever it is.
        if (again != page)
            QFAIL(qPrintable(u"round %1 differs:\n%2\n%3"_s.arg(round).arg(
                QString::fromLatin1(page), QString::fromLatin1(again))));
    }
}

// Supplies main() with a core application and no GUI, so the tests run without a display.
QTEST_GUILESS_MAIN(SheetReaderTest)
#include "tst_sheetreader.moc"
