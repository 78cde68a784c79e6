#include "HiddenTextSheetWriter.h"

#include "NumberText.h"
#include "PageFrame.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

void markLineBreaks(SheetData &data) {
    qint64 left = data.NumSalts;
    if (left <= 0)
        return;
    // Each search goes on from the last mark, which gives what searching from the start gives.
    qsizetype at = data.Textes.indexOf(u'\n');
    if (at < 0)
        return;
    QChar *const text = data.Textes.data();
    const QStringView view(data.Textes);
    for (; at >= 0 && left > 0; --left) {
        text[at] = u'~';
        at = view.indexOf(u'\n', at + 1);
    }
}

WriteResult writeHiddenTextSheet(SheetData &data, const QString &fileName) {
    // The count the page gives is the count of word lines it holds: the record has 100 slots.
    const int words = std::clamp(data.SeguentParaula - 1, 0, MaxHiddenWords);
    markLineBreaks(data);

    SheetFile file;
    if (!file.open(fileName))
        return file.error();

    const double length = static_cast<double>(data.Textes.size());
    const double height =
        ((length / 80 + static_cast<double>(data.NumSalts)) + length / 400) * 40 + 150;
    writePageOpening(file, data, u"<TITLE> Fitxa Text </TITLE>"_s, u"FText.class"_s,
                     realText(height));
    writeNumberParam(file, u"NumParaules"_s, integerText(words));
    writeTextParam(file, u"Textes"_s, data.Textes);
    writeTextParam(file, u"SoFi"_s, data.SoFi);
    writeTextParam(file, u"SoIncorrecte"_s, data.SoIncorrecte);
    for (int i = 1; i <= words; ++i) {
        writeTextParam(file, numberedName(u"Paraules"_s, i), data.Paraules[i]);
        writeNumberParam(file, numberedName(u"Punters"_s, i), integerText(data.Punters[i]));
    }
    writePageClosing(file);
    if (!file.close())
        return file.error();
    return std::nullopt;
}

} // namespace fitxes
