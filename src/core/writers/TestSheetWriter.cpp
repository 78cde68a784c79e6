#include "TestSheetWriter.h"

#include "NumberText.h"
#include "PageFrame.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

WriteResult writeTestSheet(const SheetData &data, const QString &fileName) {
    SheetFile file;
    if (!file.open(fileName))
        return file.error();

    const double questions = data.NumPreguntes;
    const auto answerBlock = static_cast<qint16>(660 - (5 - data.NumRespostes) * 100);
    double height = questions * answerBlock;
    height += 200;
    height += 30 * questions;

    writePageOpening(file, data, u"<TITLE> Fitxa Test </TITLE>"_s, u"FTest.class"_s,
                     realText(height));
    writeNumberParam(file, u"NumPreguntes"_s, realText(questions));
    writeNumberParam(file, u"NumRespostes"_s, integerText(data.NumRespostes));
    writeTextParam(file, u"SoCorrecte"_s, data.SoCorrecte);
    writeTextParam(file, u"SoIncorrecte"_s, data.SoIncorrecte);
    writeTextParam(file, u"SoFi"_s, data.SoFi);
    const int count = std::clamp(static_cast<int>(questions), 0, MaxQuestions);
    for (int i = 1; i <= count; ++i) {
        writeNumberParam(file, numberedName(u"FormatPreguntes"_s, i),
                         integerText(kindCode(data.FormatPreguntes[i])));
        writeNumberParam(file, numberedName(u"FormatRespostes"_s, i),
                         integerText(kindCode(data.FormatRespostes[i])));
        writeTextParam(file, numberedName(u"ContingutPreguntes"_s, i), data.ContingutPreguntes[i]);
        writeTextParam(file, numberedName(u"FitxersPreguntes"_s, i), data.FitxersPreguntes[i]);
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
    if (!file.close())
        return file.error();
    return std::nullopt;
}

} // namespace fitxes
