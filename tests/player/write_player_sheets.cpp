// Writes, with the program's own writers, the sheets that the browser tests play. A writer
// change that the player cannot read then fails the browser tests.

#include "HiddenTextSheetWriter.h"
#include "RelationSheetWriter.h"
#include "ScriptedRandom.h"
#include "SheetData.h"
#include "TestSheetWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace fitxes;

// The paths are relative, and one uses a backslash on purpose of the data set, so the sheets built
// here give the writers both separator styles to handle.
void setSounds(SheetData &data) {
    data.SoCorrecte = u"sons/correcte.au"_s;
    data.SoIncorrecte = u"sons\\incorrecte.au"_s;
    data.SoFi = u"sons/fi.au"_s;
}

// Each side holds either words to show or a file path; which one is decided for the whole column
// by the ContentKind passed to relationSheet.
struct Pair {
    QString left;
    QString right;
};

SheetData relationSheet(const QString &title, ContentKind left, ContentKind right,
                        const QList<Pair> &pairs) {
    SheetData data;
    data.TitolFitxa = title;
    setSounds(data);
    data.ContingutEsquerra = left;
    data.ContingutDreta = right;
    data.NumBotons = static_cast<double>(pairs.size());
    // The sheet's slots count from 1 while the list counts from 0, hence the i - 1. With four
    // pairs, slots 1 to 4 are filled and NumBotons is 4; an empty list fills none.
    for (int i = 1; i <= pairs.size(); ++i) {
        data.Esquerra[i] = pairs[i - 1].left;
        data.Dreta[i] = pairs[i - 1].right;
    }
    return data;
}

// The questions are brace-initialised by position, so the field order matters. answers needs at
// least four entries, because testSheet reads indexes 0 to 3 unchecked, and right is the letter of
// the correct one: "B" for 2 + 2 means answers[1], "4".
struct Question {
    ContentKind kind;
    QString text;
    QString file;
    QStringList answers;
    QString right;
};

SheetData testSheet() {
    const QStringList animals{u"Gat"_s, u"Gos"_s, u"Vaca"_s, u"Ocell"_s};
    const QList<Question> questions{
        {ContentKind::Texte,
         u"Quants són 2 + 2 ?"_s,
         {},
         {u"3"_s, u"4"_s, u"5"_s, u"22"_s},
         u"B"_s},
        {ContentKind::Imatge, u"Quin animal és ?"_s, u"imatges/gat.png"_s, animals, u"A"_s},
        {ContentKind::So, u" "_s, u"sons/gos.au"_s, animals, u"B"_s},
    };
    SheetData data;
    data.TitolFitxa = u"Test de prova"_s;
    setSounds(data);
    data.NumPreguntes = static_cast<double>(questions.size());
    // Must agree with the four answer columns filled in the loop; column E is left as an empty
    // string.
    data.NumRespostes = 4;
    for (int i = 1; i <= questions.size(); ++i) {
        const Question &question = questions[i - 1];
        data.FormatPreguntes[i] = question.kind;
        data.FormatRespostes[i] = ContentKind::Texte;
        data.ContingutPreguntes[i] = question.text;
        data.FitxersPreguntes[i] = question.file;
        data.ContingutRespostesA[i] = question.answers[0];
        data.ContingutRespostesB[i] = question.answers[1];
        data.ContingutRespostesC[i] = question.answers[2];
        data.ContingutRespostesD[i] = question.answers[3];
        data.ContingutRespostesE[i] = QString();
        data.RespostaBona[i] = question.right;
    }
    return data;
}

// Hides the words at their first occurrence from `from` on, as "Amagar" would.
SheetData hiddenTextSheet(const QString &title, const QString &text, const QStringList &words) {
    SheetData data;
    data.TitolFitxa = title;
    data.SoIncorrecte = u"sons/incorrecte.au"_s;
    data.SoFi = u"sons/fi.au"_s;
    data.Textes = text;
    data.NumSalts = text.count(u"\r\n"_s);
    // Slots count from 1, and this always names the next free one. After five words are found it
    // is 6, so the number of hidden words is SeguentParaula - 1.
    data.SeguentParaula = 1;
    qsizetype from = 0;
    for (const QString &word : words) {
        // The search is case-sensitive and only moves forward, so words must be listed in text
        // order. In "El gat menja peix.", gat is found at 3, the search resumes at 6 and peix is
        // found at 13.
        const qsizetype at = text.indexOf(word, from);
        // A word that is not found is dropped without a report; the slot number and search
        // position stay put, so no gap is left.
        if (at < 0)
            continue;
        data.Paraules[data.SeguentParaula] = word;
        data.Punters[data.SeguentParaula] = at;
        ++data.SeguentParaula;
        from = at + word.size();
    }
    return data;
}

// About 1 MiB of paragraphs; the 100 hidden words are numbered so each is found once.
SheetData largeHiddenTextSheet() {
    const QString sentence = u"La classe llegeix un text llarg amb paraules catalanes com ara "
                             u"plaça, pingüí, l·lícit i cafè, i en busca les que falten. "_s;
    QString text;
    QStringList words;
    int paragraph = 0;
    // The size is in UTF-16 units, not bytes, and is tested once per paragraph, so the text can
    // run past the limit by part of a paragraph.
    while (text.size() < 1024 * 1024) {
        ++paragraph;
        if (paragraph > 1)
            text += u"\r\n"_s;
        for (int i = 0; i < 20; ++i)
            text += sentence;
        // Every third paragraph ends with a hidden word until there are 100: paraula1 in paragraph
        // 3, paraula100 in paragraph 300. The text runs to over 400 paragraphs, so all of them
        // fit.
        if (paragraph % 3 == 0 && words.size() < 100) {
            const QString word = u"paraula%1"_s.arg(words.size() + 1);
            text += word + u"."_s;
            words.append(word);
        }
    }
    return hiddenTextSheet(u"Text llarg"_s, text, words);
}

// Written paths go to stdout and failures to stderr, and the returned flag lets main carry on and
// still remember the failure.
bool report(const QString &path, const Result<void> &result) {
    if (!result) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(result.error().fileName),
                     qPrintable(result.error().reason));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // Creates the folder with any missing parents, and also succeeds when it already exists.
    if (!folder.mkpath(u"."_s)) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    testing::ScriptedRandom random;
    bool ok = true;
    auto writeRelations = [&](const QString &name, SheetData data) {
        const QString path = folder.filePath(name);
        // report stands to the left of && so that it runs even after an earlier failure. Swapped,
        // one failed sheet would stop the later ones from being written.
        ok = report(path, writeRelationSheet(data, path, random)) && ok;
    };
    auto writeHiddenText = [&](const QString &name, SheetData data) {
        const QString path = folder.filePath(name);
        ok = report(path, writeHiddenTextSheet(data, path)) && ok;
    };

    writeRelations(u"relacions-text.html"_s,
                   relationSheet(u"Capitals d'Europa"_s, ContentKind::Texte, ContentKind::Texte,
                                 {{u"França"_s, u"París"_s},
                                  {u"Itàlia"_s, u"Roma"_s},
                                  {u"Alemanya"_s, u"Berlín"_s},
                                  {u"Portugal"_s, u"Lisboa"_s}}));
    // The three image paths vary on purpose in separator and letter case.
    writeRelations(u"relacions-imatges.html"_s,
                   relationSheet(u"Animals"_s, ContentKind::Texte, ContentKind::Imatge,
                                 {{u"Gat"_s, u"imatges/gat.png"_s},
                                  {u"Gos"_s, u"imatges\\gos.png"_s},
                                  {u"Vaca"_s, u"IMATGES/Vaca.PNG"_s}}));
    writeRelations(u"relacions-sons.html"_s,
                   relationSheet(u"Sons"_s, ContentKind::So, ContentKind::Texte,
                                 {{u"sons/gat.au"_s, u"Gat"_s}, {u"sons/gos.au"_s, u"Gos"_s}}));

    const QString testPath = folder.filePath(u"test.html"_s);
    ok = report(testPath, writeTestSheet(testSheet(), testPath)) && ok;

    // The emoji takes two UTF-16 units, so the position stored for matí, which comes after it,
    // counts it as two.
    writeHiddenText(u"text-ocult.html"_s,
                    hiddenTextSheet(u"El gat"_s,
                                    u"El gat menja peix.\r\nEl gos borda fort.\r\nLa vaca fa mu i "
                                    u"l'ocell canta \U0001F600 al matí."_s,
                                    {u"gat"_s, u"peix"_s, u"gos"_s, u"vaca"_s, u"matí"_s}));
    writeHiddenText(u"text-ocult-gran.html"_s, largeHiddenTextSheet());
    return ok ? 0 : 1;
}
