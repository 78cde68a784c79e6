/*
 * Checks the counts, kinds and offsets of a record before it is written, and words the first fault
 * found as a Catalan message. Each check function passes its record to one fault function, which
 * stops at the first rule broken, then hands the outcome to refused(), which adds the common
 * opening and the file name. Counts are checked before the loops they bound, since they decide
 * which array slots are read. The record is only read, never changed.
 */
#include "RecordCheck.h"

#include "NumberText.h"

#include <cmath>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

// The field that is wrong and why; refused() names the file.
Failure recordFault(QString reason) {
    return Failure{std::move(reason), FailureKind::Record, {}};
}

// The inner Failure carries no file name, so a new one is built around its reason. Success has to
// return first, as error() asserts that there is a failure.
Result<void> refused(const QString &fileName, const Result<void> &checked) {
    if (checked)
        return {};
    return Failure{u"les dades de la fitxa no són vàlides: "_s + checked.error().reason,
                   FailureKind::Record, fileName};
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
Result<void> wholeCountFault(const QString &field, double value, int low, int high) {
    // With a range of 2 to 6, infinity fails the comparisons but 2.5 passes them; trunc() refuses
    // it, giving 2, which differs from 2.5.
    if (value >= low && value <= high && value == std::trunc(value))
        return {};
    return recordFault(field + u" val "_s + countText(value) +
                       u" i ha de ser un nombre enter de "_s + integerText(low) + u" a "_s +
                       integerText(high));
}

Result<void> rangeFault(const QString &field, qint64 value, qint64 low, qint64 high) {
    if (value >= low && value <= high)
        return {};
    return recordFault(field + u" val "_s + integerText(value) + u" i ha de ser de "_s +
                       integerText(low) + u" a "_s + integerText(high));
}

// A kind still at 0, none chosen yet, is refused here too.
template<typename Kind> Result<void> kindFault(const QString &field, Kind kind) {
    if (isKindCode(kind))
        return {};
    // arg() applies to the literal before the + joins the parts, so only its own %1 to %3 are
    // filled in, whatever the field name holds.
    return recordFault(
        field + u" val "_s + integerText(static_cast<qint64>(kind)) +
        u" i ha de ser %1 (text), %2 (imatge) o %3 (so)"_s.arg(kindCode(ContentKind::Texte))
            .arg(kindCode(ContentKind::Imatge))
            .arg(kindCode(ContentKind::So)));
}

Result<void> relationFault(const SheetData &data) {
    if (Result<void> checked = wholeCountFault(u"NumBotons"_s, data.NumBotons, MinPairs, MaxPairs);
        !checked)
        return checked;
    if (Result<void> checked = kindFault(u"ContingutEsquerra"_s, data.ContingutEsquerra); !checked)
        return checked;
    return kindFault(u"ContingutDreta"_s, data.ContingutDreta);
}

Result<void> testFault(const SheetData &data) {
    if (Result<void> checked =
            wholeCountFault(u"NumPreguntes"_s, data.NumPreguntes, MinQuestions, MaxQuestions);
        !checked)
        return checked;
    if (Result<void> checked =
            rangeFault(u"NumRespostes"_s, data.NumRespostes, MinAnswers, MaxAnswers);
        !checked)
        return checked;
    // Already known to be whole and from 1 to 20, so the cast is exact and i stays within the
    // arrays' slots.
    const int questions = static_cast<int>(data.NumPreguntes);
    for (int i = 1; i <= questions; ++i) {
        if (Result<void> checked =
                kindFault(u"FormatPreguntes"_s + integerText(i), data.FormatPreguntes[i]);
            !checked)
            return checked;
        if (Result<void> checked =
                kindFault(u"FormatRespostes"_s + integerText(i), data.FormatRespostes[i]);
            !checked)
            return checked;
    }
    return {};
}

Result<void> hiddenTextFault(const SheetData &data) {
    // SeguentParaula is the next free slot, one past the words hidden.
    if (Result<void> checked =
            rangeFault(u"SeguentParaula"_s, data.SeguentParaula, 1, MaxHiddenWords + 1);
        !checked)
        return recordFault(checked.error().reason + u" (de 0 a "_s + integerText(MaxHiddenWords) +
                           u" paraules amagades)"_s);
    // SeguentParaula is at most 101 here, so i goes no further than 100, the last slot; at 1 there
    // are no words and the loop is skipped.
    for (int i = 1; i < data.SeguentParaula; ++i) {
        // The length of Textes is no limit here: an offset past its end passes.
        if (data.Punters[i] < 0) {
            return recordFault(u"Punters"_s + integerText(i) + u" val "_s +
                               integerText(data.Punters[i]) + u" i no pot ser negatiu"_s);
        }
    }
    return {};
}

} // namespace

Result<void> checkRelationRecord(const SheetData &data, const QString &fileName) {
    return refused(fileName, relationFault(data));
}

Result<void> checkTestRecord(const SheetData &data, const QString &fileName) {
    return refused(fileName, testFault(data));
}

Result<void> checkHiddenTextRecord(const SheetData &data, const QString &fileName) {
    return refused(fileName, hiddenTextFault(data));
}

} // namespace fitxes
