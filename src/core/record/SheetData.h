#pragma once

#include "ContentKind.h"
#include "OneBasedArray.h"

#include <QString>
#include <QStringView>

namespace fitxes {

// The ranges a record's counts keep; the writers refuse a record outside them.
inline constexpr int MinPairs = 2;
inline constexpr int MaxPairs = 6;
inline constexpr int MinQuestions = 1;
inline constexpr int MaxQuestions = 20;
inline constexpr int MinAnswers = 3; // answers of each question, A to E at most
inline constexpr int MaxAnswers = 5;
inline constexpr int MaxHiddenWords = 100;
// The answers' letters, in order: the page's parameter names and the right answer use them.
inline constexpr QStringView AnswerLetters = u"ABCDE";
static_assert(AnswerLetters.size() == MaxAnswers);

// What the wizards hand to the sheet writers. One instance lives for the whole run;
// it is never cleared as a whole, each wizard overwrites the fields it uses.
struct SheetData final {
    double NumBotons = 0;
    qint16 ElementActual = 0;
    QString NomFitxer;
    QString TitolFitxa;
    OneBasedArray<QString, MaxPairs> Esquerra;
    OneBasedArray<QString, MaxPairs> Dreta;
    OneBasedArray<qint16, MaxPairs> EsquerraAleatori;
    OneBasedArray<qint16, MaxPairs> DretaAleatori;
    // 0 (no kind) until the kind screen stores one.
    ContentKind ContingutEsquerra{};
    ContentKind ContingutDreta{};
    QString SoCorrecte;
    QString SoIncorrecte;
    QString SoFi;
    double NumPreguntes = 0;
    qint16 NumRespostes = 0;
    OneBasedArray<ContentKind, MaxQuestions> FormatPreguntes;
    OneBasedArray<ContentKind, MaxQuestions> FormatRespostes;
    OneBasedArray<QString, MaxQuestions> ContingutPreguntes;
    OneBasedArray<QString, MaxQuestions> FitxersPreguntes;
    OneBasedArray<QString, MaxQuestions> ContingutRespostesA;
    OneBasedArray<QString, MaxQuestions> ContingutRespostesB;
    OneBasedArray<QString, MaxQuestions> ContingutRespostesC;
    OneBasedArray<QString, MaxQuestions> ContingutRespostesD;
    OneBasedArray<QString, MaxQuestions> ContingutRespostesE;
    OneBasedArray<QString, MaxQuestions> RespostaBona;
    QString Textes;
    OneBasedArray<QString, MaxHiddenWords> Paraules;
    // Offsets and line-break counts of a long text outgrow 16 bits; they are held whole.
    OneBasedArray<qint64, MaxHiddenWords> Punters;
    qint16 SeguentParaula = 0;
    // The line breaks Textes holds, each a CR LF, counted when the sheet is made; the writer marks
    // that many. Keys are never counted.
    qint64 NumSalts = 0;
};

} // namespace fitxes
