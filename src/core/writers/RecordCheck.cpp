#include "RecordCheck.h"

#include "NumberText.h"

#include <cmath>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

using Fault = std::optional<QString>;

WriteResult refused(const QString &fileName, const Fault &fault) {
    if (!fault)
        return std::nullopt;
    return SheetWriteError{fileName, u"les dades de la fitxa no són vàlides: "_s + *fault};
}

// A count held in a double as the message shows it: NaN and the infinities named, other values
// to 15 significant digits.
QString countText(double value) {
    if (std::isnan(value))
        return u"NaN (no és un nombre)"_s;
    if (std::isinf(value))
        return value > 0 ? u"infinit"_s : u"menys infinit"_s;
    return QString::number(value, 'g', 15);
}

// A count held in a double: whole and from low to high. NaN fails every comparison.
Fault wholeCountFault(const QString &field, double value, int low, int high) {
    if (value >= low && value <= high && value == std::trunc(value))
        return std::nullopt;
    return field + u" val "_s + countText(value) + u" i ha de ser un nombre enter de "_s +
           integerText(low) + u" a "_s + integerText(high);
}

Fault rangeFault(const QString &field, qint64 value, qint64 low, qint64 high) {
    if (value >= low && value <= high)
        return std::nullopt;
    return field + u" val "_s + integerText(value) + u" i ha de ser de "_s + integerText(low) +
           u" a "_s + integerText(high);
}

template<typename Kind> Fault kindFault(const QString &field, Kind kind) {
    if (isKindCode(kind))
        return std::nullopt;
    return field + u" val "_s + integerText(static_cast<qint64>(kind)) +
           u" i ha de ser 1 (text), 2 (imatge) o 3 (so)"_s;
}

Fault relationFault(const SheetData &data) {
    if (Fault fault = wholeCountFault(u"NumBotons"_s, data.NumBotons, MinPairs, MaxPairs))
        return fault;
    if (Fault fault = kindFault(u"ContingutEsquerra"_s, data.ContingutEsquerra))
        return fault;
    return kindFault(u"ContingutDreta"_s, data.ContingutDreta);
}

Fault testFault(const SheetData &data) {
    if (Fault fault =
            wholeCountFault(u"NumPreguntes"_s, data.NumPreguntes, MinQuestions, MaxQuestions))
        return fault;
    if (Fault fault = rangeFault(u"NumRespostes"_s, data.NumRespostes, MinAnswers, MaxAnswers))
        return fault;
    const int questions = static_cast<int>(data.NumPreguntes);
    for (int i = 1; i <= questions; ++i) {
        if (Fault fault = kindFault(u"FormatPreguntes"_s + integerText(i), data.FormatPreguntes[i]))
            return fault;
        if (Fault fault = kindFault(u"FormatRespostes"_s + integerText(i), data.FormatRespostes[i]))
            return fault;
    }
    return std::nullopt;
}

Fault hiddenTextFault(const SheetData &data) {
    // SeguentParaula is the next free slot, one past the words hidden.
    if (Fault fault = rangeFault(u"SeguentParaula"_s, data.SeguentParaula, 1, MaxHiddenWords + 1))
        return *fault + u" (de 0 a "_s + integerText(MaxHiddenWords) + u" paraules amagades)"_s;
    for (int i = 1; i < data.SeguentParaula; ++i) {
        if (data.Punters[i] < 0) {
            return u"Punters"_s + integerText(i) + u" val "_s + integerText(data.Punters[i]) +
                   u" i no pot ser negatiu"_s;
        }
    }
    return std::nullopt;
}

} // namespace

bool isKindCode(qint64 code) {
    return code >= kindCode(ContentKind::Texte) && code <= kindCode(ContentKind::So);
}

bool isKindCode(ContentKind kind) {
    return isKindCode(kindCode(kind));
}

WriteResult checkRelationRecord(const SheetData &data, const QString &fileName) {
    return refused(fileName, relationFault(data));
}

WriteResult checkTestRecord(const SheetData &data, const QString &fileName) {
    return refused(fileName, testFault(data));
}

WriteResult checkHiddenTextRecord(const SheetData &data, const QString &fileName) {
    return refused(fileName, hiddenTextFault(data));
}

} // namespace fitxes
