/*
 * Gives the tests one list of screen states, so that a check written once can run over all of
 * them. Each entry joins a row name for the test output, the name of the screen and a function
 * that fills the harness's record. A test calls prepare first and shows the screen afterwards,
 * since the record decides which controls appear. The two prepare functions can also be called
 * directly by a test that needs a single state.
 */
#pragma once

// Every screen, in each state that shows other controls, ready to be shown by a harness.

#include "ProgramScreenNames.h"
#include "ScreenHarness.h"

#include <QList>
#include <QString>
#include <functional>

namespace fitxes::testing {

using namespace Qt::Literals::StringLiterals;

// The row must be unique in the list to tell test rows apart; prepare is never empty here, as
// states without needs get a function that does nothing.
struct ScreenState {
    QString row;
    QString screen;
    std::function<void(ScreenHarness &)> prepare;
};

// Stands at the first of three pairs, so the record is valid and is not yet at its last pair.
inline void preparePair(SheetData &data, ContentKind left, ContentKind right) {
    data.NumBotons = 3;
    data.ElementActual = 1;
    data.ContingutEsquerra = left;
    data.ContingutDreta = right;
}

// The formats are set at index 1 alone, the same index ElementActual points to; moving one means
// moving the other.
inline void prepareQuestion(SheetData &data, int answers, ContentKind question, ContentKind kind) {
    data.NumPreguntes = 2;
    data.NumRespostes = static_cast<qint16>(answers);
    data.ElementActual = 1;
    data.FormatPreguntes[1] = question;
    data.FormatRespostes[1] = kind;
}

inline QString kindName(ContentKind kind) {
    switch (kind) {
    case ContentKind::Texte:
        return u"text"_s;
    case ContentKind::Imatge:
        return u"image"_s;
    case ContentKind::So:
        return u"sound"_s;
    }
    // Reached only by a value outside the three enumerators.
    return {};
}

inline const QList<ContentKind> Kinds{ContentKind::Texte, ContentKind::Imatge, ContentKind::So};

inline QList<ScreenState> screenStates() {
    const auto plain = [](ScreenHarness &) {};
    QList<ScreenState> states{
        {u"title"_s, screens::Titol, plain},
        {u"menu"_s, screens::MenuPrincipal, plain},
        {u"relations general data"_s, screens::EntrarGeneralRelacions, plain},
        {u"relation kinds"_s, screens::ElegirTipusRelacions, plain},
        {u"test general data"_s, screens::EntrarGeneralTest, plain},
        {u"test size"_s, screens::ElegirTipusTest, plain},
        {u"question format"_s, screens::EntrarTipusPreguntaTest,
         [](ScreenHarness &h) {
             prepareQuestion(h.data, 3, ContentKind::Texte, ContentKind::Texte);
         }},
        {u"hidden text general data"_s, screens::EntrarGeneralText, plain},
        {u"text entry"_s, screens::EntrarText, plain},
    };
    for (ContentKind left : Kinds) {
        for (ContentKind right : Kinds) {
            // Adds nine rows, such as "pair, text left, image right". The kinds are captured by
            // value, because the function runs long after the loop variables are gone.
            states.append({u"pair, %1 left, %2 right"_s.arg(kindName(left), kindName(right)),
                           screens::EntrarDadesRelacions,
                           [left, right](ScreenHarness &h) { preparePair(h.data, left, right); }});
        }
    }
    for (ContentKind question : Kinds) {
        for (ContentKind answers : Kinds) {
            // Three and five answers for each of the nine combinations make 18 rows, such as
            // "question, image question, 5 sound answers".
            for (int count : {3, 5}) {
                states.append({u"question, %1 question, %2 %3 answers"_s.arg(kindName(question))
                                   .arg(count)
                                   .arg(kindName(answers)),
                               screens::EntrarDadesTest,
                               [question, answers, count](ScreenHarness &h) {
                                   prepareQuestion(h.data, count, question, answers);
                               }});
            }
        }
    }
    return states;
}

} // namespace fitxes::testing
