/*
 * Checks a relation record, then prints it as a page of named parameters through writeSheetFile.
 * Both entry points share the check and the printing; they differ only in whether new column
 * orders are drawn into the record first.
 */
#include "RelationSheetWriter.h"

#include "NumberText.h"
#include "PageFrame.h"
#include "PairShuffle.h"
#include "RecordCheck.h"
#include "SheetWriting.h"

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

// The applet's height: a base and one row per pair, the row 700/6 in single precision as its
// layout has always used.
constexpr double BaseHeight = 150;
// The division is rounded to float, about 116.666664, before widening; dividing in double would
// change the height written. Three pairs give about 499.999992, not 500.
constexpr double RowHeight = static_cast<double>(700.0f / 6.0f);

// The record is in range: NumBotons is a whole number from 2 to 6.
void printRelationPage(SheetFile &file, const SheetData &data) {
    const int pairs = static_cast<int>(data.NumBotons);
    writePageOpening(file, data, u"<TITLE> Fitxa de Relacions </TITLE>"_s, u"FRelacio.class"_s,
                     realText(BaseHeight + data.NumBotons * RowHeight));
    writeNumberParam(file, u"NumBotons"_s, realText(data.NumBotons));
    writeTextParam(file, u"SoCorrecte"_s, data.SoCorrecte);
    writeTextParam(file, u"SoIncorrecte"_s, data.SoIncorrecte);
    writeTextParam(file, u"SoFi"_s, data.SoFi);
    writeNumberParam(file, u"ContingutEsquerra"_s, integerText(kindCode(data.ContingutEsquerra)));
    writeNumberParam(file, u"ContingutDreta"_s, integerText(kindCode(data.ContingutDreta)));
    // Slots past pairs are left out: the record is not cleared between sheets, so they may hold
    // values of an earlier one.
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
}

} // namespace

Result<void> writeRelationSheet(SheetData &data, const QString &fileName, RandomSource &random) {
    if (Result<void> checked = checkRelationRecord(data, fileName); !checked)
        return checked;
    // The draw sits inside the callback, so a file that cannot be opened leaves the record's
    // orders as they were. It must come before printing, which reads the orders from the record.
    return writeSheetFile(fileName, [&](SheetFile &file) {
        random.reseedRandom();
        shufflePairs(data, random);
        printRelationPage(file, data);
    });
}

Result<void> writeRelationSheetAsDrawn(const SheetData &data, const QString &fileName) {
    if (Result<void> checked = checkRelationRecord(data, fileName); !checked)
        return checked;
    return writeSheetFile(fileName, [&](SheetFile &file) { printRelationPage(file, data); });
}

} // namespace fitxes
