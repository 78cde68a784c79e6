/*
 * Writes a test sheet as a page of named parameters for the FTest.class applet. The record is
 * checked first, since the printing relies on its ranges, and only then does the shared sheet
 * writer open the file and call back to print. The page goes out in a fixed order: the opening
 * with the applet's height, the counts and sounds, one group of parameters per question, then the
 * closing.
 */
#include "TestSheetWriter.h"

#include "NumberText.h"
#include "PageFrame.h"
#include "RecordCheck.h"
#include "SheetWriting.h"

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

// The applet's height: per question a block that holds five answers, less for each answer
// fewer, and a gap; then a base for the page.
constexpr int FullAnswerBlock = 660;
constexpr int AnswerHeight = 100;
constexpr double QuestionGap = 30;
constexpr double BaseHeight = 200;

// The record is in range: NumPreguntes a whole number from 1 to 20, NumRespostes 3 to 5.
void printTestPage(SheetFile &file, const SheetData &data) {
    const double questions = data.NumPreguntes;
    // With 4 answers a block is 660 - (5 - 4) * 100 = 560, so 10 questions make 5600 + 200 + 300 =
    // 6100.
    const auto answerBlock =
        static_cast<qint16>(FullAnswerBlock - (MaxAnswers - data.NumRespostes) * AnswerHeight);
    double height = questions * answerBlock;
    height += BaseHeight;
    height += QuestionGap * questions;

    writePageOpening(file, data, u"<TITLE> Fitxa Test </TITLE>"_s, u"FTest.class"_s,
                     realText(height));
    writeNumberParam(file, u"NumPreguntes"_s, realText(questions));
    writeNumberParam(file, u"NumRespostes"_s, integerText(data.NumRespostes));
    writeTextParam(file, u"SoCorrecte"_s, data.SoCorrecte);
    writeTextParam(file, u"SoIncorrecte"_s, data.SoIncorrecte);
    writeTextParam(file, u"SoFi"_s, data.SoFi);
    // The check has made questions a whole number, so the cast drops nothing. Questions are
    // numbered from 1, and slot 0 of the arrays is not read.
    const int count = static_cast<int>(questions);
    for (int i = 1; i <= count; ++i) {
        writeNumberParam(file, numberedName(u"FormatPreguntes"_s, i),
                         integerText(kindCode(data.FormatPreguntes[i])));
        writeNumberParam(file, numberedName(u"FormatRespostes"_s, i),
                         integerText(kindCode(data.FormatRespostes[i])));
        writeTextParam(file, numberedName(u"ContingutPreguntes"_s, i), data.ContingutPreguntes[i]);
        writeTextParam(file, numberedName(u"FitxersPreguntes"_s, i), data.FitxersPreguntes[i]);
        // All five answer slots are written whatever NumRespostes says, so each question has the
        // same set of parameters.
        writeTextParam(file, numberedName(u"ContingutRespostesA"_s, i),
                       data.ContingutRespostesA[i]);
        writeTextParam(file, numberedName(u"ContingutRespostesB"_s, i),
                       data.ContingutRespostesB[i]);
        writeTextParam(file, numberedName(u"ContingutRespostesC"_s, i),
                       data.ContingutRespostesC[i]);
        writeTextParam(file, numberedName(u"ContingutRespostesD"_s, i),
                       data.ContingutRespostesD[i]);
        writeTextParam(file, numberedName(u"ContingutRespostesE"_s, i),
                       data.ContingutRespostesE[i]);
        writeTextParam(file, numberedName(u"RespostaBona"_s, i), data.RespostaBona[i]);
    }
    writePageClosing(file);
}

} // namespace

Result<void> writeTestSheet(const SheetData &data, const QString &fileName) {
    // A record refused here never reaches the opening of the file.
    if (Result<void> checked = checkTestRecord(data, fileName); !checked)
        return checked;
    return writeSheetFile(fileName, [&](SheetFile &file) { printTestPage(file, data); });
}

} // namespace fitxes
