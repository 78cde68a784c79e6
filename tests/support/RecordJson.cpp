/*
 * Builds a sheet record from a JSON object, and turns a record into the bytes of a written sheet,
 * so that plain data can be run through the desktop's writers. recordFromJson fills the record
 * field by field with helpers that shift JSON's zero-based arrays to the record's one-based ones.
 * writtenSheet picks a writer by kind, has it write one file and reads that file back. The two
 * share no state: the caller carries the SheetData from one to the other.
 */
#include "RecordJson.h"

#include "HiddenTextSheetWriter.h"
#include "RelationSheetWriter.h"
#include "SheetPages.h"
#include "TestSheetWriter.h"

#include <QDir>
#include <QJsonArray>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace fitxes::testing {

namespace {

// Numbers arrive as doubles; the generators keep each within its field's type.
qint16 shortOf(const QJsonValue &value) {
    // toInteger gives 0 for a missing, non-numeric or fractional value, so an absent number ends
    // as 0.
    return static_cast<qint16>(value.toInteger());
}

template<int Size>
void readTexts(const QJsonObject &object, QStringView name, OneBasedArray<QString, Size> &into) {
    // A missing name reads as an empty array and leaves each slot as it was. Values beyond Size
    // are dropped: with Size 3, two values fill slots 1 and 2, and a fourth value would be
    // ignored.
    const QJsonArray values = object[name].toArray();
    const qsizetype count = std::min<qsizetype>(values.size(), Size);
    for (qsizetype i = 0; i < count; ++i)
        into[static_cast<int>(i + 1)] = values[i].toString();
}

// Same bounds as readTexts; convert sets how each element narrows to the field's type.
template<typename Value, int Size, typename Convert>
void readNumbers(const QJsonObject &object, QStringView name, OneBasedArray<Value, Size> &into,
                 Convert convert) {
    const QJsonArray values = object[name].toArray();
    const qsizetype count = std::min<qsizetype>(values.size(), Size);
    for (qsizetype i = 0; i < count; ++i)
        into[static_cast<int>(i + 1)] = convert(values[i]);
}

ContentKind kindOf(const QJsonValue &value) {
    return static_cast<ContentKind>(shortOf(value));
}

} // namespace

SheetData recordFromJson(const QJsonObject &object) {
    SheetData data;
    data.NumBotons = object[u"NumBotons"].toDouble();
    data.NomFitxer = object[u"NomFitxer"].toString();
    data.TitolFitxa = object[u"TitolFitxa"].toString();
    readTexts(object, u"Esquerra", data.Esquerra);
    readTexts(object, u"Dreta", data.Dreta);
    readNumbers(object, u"EsquerraAleatori", data.EsquerraAleatori, shortOf);
    readNumbers(object, u"DretaAleatori", data.DretaAleatori, shortOf);
    data.ContingutEsquerra = kindOf(object[u"ContingutEsquerra"]);
    data.ContingutDreta = kindOf(object[u"ContingutDreta"]);
    data.SoCorrecte = object[u"SoCorrecte"].toString();
    data.SoIncorrecte = object[u"SoIncorrecte"].toString();
    data.SoFi = object[u"SoFi"].toString();
    data.NumPreguntes = object[u"NumPreguntes"].toDouble();
    data.NumRespostes = shortOf(object[u"NumRespostes"]);
    readNumbers(object, u"FormatPreguntes", data.FormatPreguntes, kindOf);
    readNumbers(object, u"FormatRespostes", data.FormatRespostes, kindOf);
    readTexts(object, u"ContingutPreguntes", data.ContingutPreguntes);
    readTexts(object, u"FitxersPreguntes", data.FitxersPreguntes);
    readTexts(object, u"ContingutRespostesA", data.ContingutRespostesA);
    readTexts(object, u"ContingutRespostesB", data.ContingutRespostesB);
    readTexts(object, u"ContingutRespostesC", data.ContingutRespostesC);
    readTexts(object, u"ContingutRespostesD", data.ContingutRespostesD);
    readTexts(object, u"ContingutRespostesE", data.ContingutRespostesE);
    readTexts(object, u"RespostaBona", data.RespostaBona);
    data.Textes = object[u"Textes"].toString();
    readTexts(object, u"Paraules", data.Paraules);
    // Read at 64 bits, since shortOf would cut a large offset.
    readNumbers(object, u"Punters", data.Punters,
                [](const QJsonValue &value) { return value.toInteger(); });
    // A number given is taken as it stands, even 0. Otherwise it is one past the last word: three
    // words give 4, none give 1. The cap of 0x7FFF keeps the cast within qint16.
    data.SeguentParaula = object.contains(u"SeguentParaula")
                              ? shortOf(object[u"SeguentParaula"])
                              : static_cast<qint16>(std::min<qsizetype>(
                                    object[u"Paraules"].toArray().size() + 1, 0x7FFF));
    data.NumSalts = object[u"NumSalts"].toInteger();
    return data;
}

Result<QByteArray> writtenSheet(const QString &kind, const SheetData &data, const QString &folder) {
    const QString path = QDir(folder).filePath(u"fitxa.htm"_s);
    // Starts as a failure, so a kind that matches no branch is refused without writing a file.
    Result<void> written = Failure{u"no such kind of sheet: "_s + kind, FailureKind::Record, {}};
    if (kind == u"relacions"_s) {
        written = writeRelationSheetAsDrawn(data, path);
    } else if (kind == u"test"_s) {
        written = writeTestSheet(data, path);
    } else if (kind == u"text"_s) {
        SheetData marked = data; // the writer marks its text in place
        written = writeHiddenTextSheet(marked, path);
    }
    // Each kind uses the same file name, so reading on after a failure could return the bytes of
    // an earlier call's sheet.
    if (!written)
        return written.error();
    return readBytes(path);
}

} // namespace fitxes::testing
