#include "RelationSheetWriter.h"

#include "NumberText.h"
#include "PageFrame.h"
#include "PairShuffle.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

WriteResult writeRelationSheet(SheetData &data, const QString &fileName, RandomSource &random) {
    SheetFile file;
    if (!file.open(fileName))
        return file.error();
    random.reseedRandom();
    shufflePairs(data, random);

    // 700/6 in single precision, as the applet's layout has always used.
    const double rowHeight = static_cast<double>(700.0f / 6.0f);
    const int pairs = std::clamp(static_cast<int>(data.NumBotons), 0, MaxPairs);
    writePageOpening(file, data, u"<TITLE> Fitxa de Relacions </TITLE>"_s, u"FRelacio.class"_s,
                     realText(150 + data.NumBotons * rowHeight));
    writeNumberParam(file, u"NumBotons"_s, realText(data.NumBotons));
    writeTextParam(file, u"SoCorrecte"_s, data.SoCorrecte);
    writeTextParam(file, u"SoIncorrecte"_s, data.SoIncorrecte);
    writeTextParam(file, u"SoFi"_s, data.SoFi);
    writeNumberParam(file, u"ContingutEsquerra"_s, integerText(kindCode(data.ContingutEsquerra)));
    writeNumberParam(file, u"ContingutDreta"_s, integerText(kindCode(data.ContingutDreta)));
    for (int i = 1; i <= pairs; ++i) {
        writeNumberParam(file, numberedName(u"EsquerraAleatori"_s, i),
                         integerText(data.EsquerraAleatori[i]));
        writeNumberParam(file, numberedName(u"DretaAleatori"_s, i),
                         integerText(data.DretaAleatori[i]));
    }
    for (int i = 1; i <= pairs; ++i) {
        writeTextParam(file, numberedName(u"Esquerra"_s, i), data.Esquerra[i]);
        writeTextParam(file, numberedName(u"Dreta"_s, i), data.Dreta[i]);
    }
    writePageClosing(file);
    if (!file.close())
        return file.error();
    return std::nullopt;
}

} // namespace fitxes
