// What a one-file page and a SCORM package carry, read back from the bytes written.

#include "ByteSize.h"
#include "ChildProcess.h"
#include "HiddenTextSheetWriter.h"
#include "PageBundle.h"
#include "PlayerLocation.h"
#include "RelationSheetWriter.h"
#include "ScormPackage.h"
#include "ScriptedRandom.h"
#include "SheetData.h"
#include "SheetPages.h"
#include "SheetShare.h"
#include "SocketFile.h"
#include "SystemErrorText.h"
#include "TestSheetWriter.h"
#include "ZipContents.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using namespace fitxes;
using fitxes::testing::bundleOf;
using fitxes::testing::embeddedMedia;
using fitxes::testing::folderEntries;
using fitxes::testing::makeSocket;
using fitxes::testing::readBytes;
using fitxes::testing::writeBytes;

namespace {

// The four roads a saved sheet leaves by; each reads the sheet and its media anew.
enum class Road { Inspection, Page, Package, Preview };

// The folder of the real player, set by the build as a string literal. The tests that need a
// broken or tiny player make their own folder instead.
const QString Player = QStringLiteral(FITXES_PLAYER);
// Stands for a folder outside the sheet's, where an absolute Unix path points.
const QString Elsewhere = u"{elsewhere}"_s;

// Picks both the writer and the fields that name media. The two test shapes share a writer:
// TestQuestion has a picture in the question and up to three feedback sounds, TestAnswers has
// three sounds as the answers.
enum class Shape { Relations, TestQuestion, TestAnswers, HiddenText };

// Why an export failed, or nothing: what a failed check prints.
QString reasonOf(const ShareOutcome &outcome) {
    // error() is read only when written holds no value, so this can be called on any outcome.
    return outcome.written ? QString() : outcome.written.error().reason;
}

// A sheet naming media in the places its kind has for them.
SheetData sheetNaming(Shape shape, const QStringList &media, const QString &title) {
    // The order of media matters: the embedding test compares the list with what inspectSheet
    // reports, so each shape has to place the names in the order in which they are reported.
    SheetData data;
    data.TitolFitxa = title;
    // Gives an empty name past the end of the list, so a caller can pass fewer names than the
    // shape has places, or none at all.
    const auto at = [&](qsizetype i) { return i < media.size() ? media[i] : QString(); };
    switch (shape) {
    case Shape::Relations:
        data.NumBotons = static_cast<double>(media.size());
        data.ContingutEsquerra = ContentKind::Imatge;
        data.ContingutDreta = ContentKind::Texte;
        // Pairs are numbered from 1 and the list from 0: with two names, Esquerra[1] is media[0]
        // beside "Parella 1", and Esquerra[2] is media[1] beside "Parella 2".
        for (int i = 1; i <= media.size(); ++i) {
            data.Esquerra[i] = media[i - 1];
            data.Dreta[i] = u"Parella %1"_s.arg(i);
        }
        break;
    case Shape::TestQuestion:
    case Shape::TestAnswers: {
        data.NumPreguntes = 1;
        data.NumRespostes = 3;
        const bool answers = shape == Shape::TestAnswers;
        data.FormatPreguntes[1] = answers ? ContentKind::Texte : ContentKind::Imatge;
        data.FormatRespostes[1] = answers ? ContentKind::So : ContentKind::Texte;
        data.ContingutPreguntes[1] = u"Quin és?"_s;
        data.FitxersPreguntes[1] = answers ? QString() : at(0);
        data.ContingutRespostesA[1] = answers ? at(0) : u"un"_s;
        data.ContingutRespostesB[1] = answers ? at(1) : u"dos"_s;
        data.ContingutRespostesC[1] = answers ? at(2) : u"tres"_s;
        data.RespostaBona[1] = u"A"_s;
        // With answers, the three names are already used up above. Otherwise name 0 is the picture
        // and names 1 to 3 go here; with two names, SoIncorrecte and SoFi stay empty.
        if (!answers) {
            data.SoCorrecte = at(1);
            data.SoIncorrecte = at(2);
            data.SoFi = at(3);
        }
        break;
    }
    case Shape::HiddenText:
        data.Textes = u"El gat menja peix."_s;
        data.Paraules[1] = u"gat"_s;
        // In the text above, "gat" starts at position 3 counted from 0. Only word 1 is filled, so
        // SeguentParaula is 2.
        data.Punters[1] = 3;
        data.SeguentParaula = 2;
        // This shape has places for two names; a third would be dropped without notice.
        data.SoIncorrecte = at(0);
        data.SoFi = at(1);
        break;
    }
    return data;
}

// Returns void because QVERIFY2 leaves the function it stands in with a plain return when the
// check fails.
void writeSheet(Shape shape, SheetData data, const QString &path) {
    // Passed to the relation writer alone, in place of a real source of chance; the other two
    // writers take no random source.
    fitxes::testing::ScriptedRandom random;
    Result<void> result;
    switch (shape) {
    case Shape::Relations:
        result = writeRelationSheet(data, path, random);
        break;
    case Shape::TestQuestion:
    case Shape::TestAnswers:
        result = writeTestSheet(data, path);
        break;
    case Shape::HiddenText:
        result = writeHiddenTextSheet(data, path);
        break;
    }
    // The condition keeps error() from being read on a successful result, whether or not the macro
    // evaluates its message.
    QVERIFY2(result, result ? "" : qPrintable(result.error().reason));
}

// An image or sound of the kind its name says, told apart by its name.
QByteArray mediumOf(const QString &name) {
    return fitxes::testing::mediumBytes(name, "bytes of " + name.toUtf8());
}

// The names of a zip's entries in order, their bytes into contents.
QStringList zipEntries(const QString &path, QMap<QString, QByteArray> *contents) {
    const std::optional<QList<fitxes::testing::ZipEntry>> entries =
        fitxes::testing::zipContents(path);
    // An unreadable archive gives a list with one telling item, so that the failed comparison says
    // what happened instead of showing an empty list.
    if (!entries)
        return {u"(no zip)"_s};
    QStringList names;
    for (const fitxes::testing::ZipEntry &entry : *entries) {
        names.append(entry.name);
        contents->insert(entry.name, entry.bytes);
    }
    return names;
}

// The inline scripts and styles of page whose hashes csp does not list, and hashes it lists
// for nothing.
QStringList uncoveredCode(const QString &page, const QString &csp) {
    // Matches bare tags only. The data block has attributes on its script tag, so it is not
    // counted as code. The lazy group stops at the first closing tag of the same kind, and the dot
    // has to match line breaks because scripts span lines.
    static const QRegularExpression inlineCode(u"<(script|style)>(.*?)</\\1>"_s,
                                               QRegularExpression::DotMatchesEverythingOption);
    QStringList uncovered;
    qsizetype hashes = 0;
    for (auto it = inlineCode.globalMatch(page); it.hasNext();) {
        const QRegularExpressionMatch code = it.next();
        // A policy hash covers the exact UTF-8 bytes between the tags, blanks and line breaks
        // included, written as 'sha256-' and the Base64 digest within single quotes.
        const QString hash = u"'sha256-%1'"_s.arg(QString::fromLatin1(
            QCryptographicHash::hash(code.captured(2).toUtf8(), QCryptographicHash::Sha256)
                .toBase64()));
        ++hashes;
        if (!csp.contains(hash))
            uncovered.append(code.captured(2).left(60));
    }
    // The loop finds code without a hash; this finds hashes without code. With 19 inline elements
    // and 20 listed hashes, the loop is content but the counts differ. Two elements with identical
    // code count twice here.
    if (csp.count(u"'sha256-"_s) != hashes)
        uncovered.append(
            u"%1 hashes for %2 inline scripts and styles"_s.arg(csp.count(u"'sha256-"_s))
                .arg(hashes));
    return uncovered;
}

// Gives the first policy of the page, or an empty string if there is none; then each inline script
// and style counts as uncovered. That there is just one policy is checked by the callers.
QString policyOf(const QString &page) {
    static const QRegularExpression policy(
        u"<meta http-equiv=\"Content-Security-Policy\" content=\"([^\"]*)\">"_s);
    return policy.match(page).captured(1);
}

// What a road made of the sheet: the reason it failed, the warnings, the media embedded.
struct RoadOutcome final {
    QString failure;
    QStringList warnings;
    QMap<QString, QByteArray> media;
    SharedSheet inspected;
};

RoadOutcome travel(Road road, const QString &sheet, const QString &outputFolder) {
    RoadOutcome outcome;
    if (road == Road::Inspection) {
        const Result<SharedSheet> inspection = inspectSheet(sheet);
        if (!inspection)
            outcome.failure = inspection.error().reason;
        else
            outcome.inspected = *inspection;
        return outcome;
    }
    const QString output =
        QDir(outputFolder).filePath(road == Road::Package ? u"p.zip"_s : u"p.html"_s);
    const ShareOutcome shared = road == Road::Page ? exportOnePage(sheet, Player, output)
                                : road == Road::Package
                                    ? exportScormPackage(sheet, Player, output, 50)
                                    : writePreviewPage(sheet, Player, outputFolder);
    outcome.warnings = shared.warnings;
    if (!shared.written) {
        outcome.failure = shared.written.error().reason;
        return outcome;
    }
    QByteArray page = readBytes(*shared.written);
    if (road == Road::Package) {
        for (const fitxes::testing::ZipEntry &entry :
             fitxes::testing::zipContents(*shared.written)
                 .value_or(QList<fitxes::testing::ZipEntry>{})) {
            if (entry.name == u"index.html"_s)
                page = entry.bytes;
        }
    }
    outcome.media = embeddedMedia(bundleOf(page));
    return outcome;
}

const QList<std::pair<Road, const char *>> Roads{{Road::Inspection, "inspection"},
                                                 {Road::Page, "page"},
                                                 {Road::Package, "package"},
                                                 {Road::Preview, "preview"}};

} // namespace

class SheetShareTest final : public QObject {
    Q_OBJECT

private slots:
    void onePage_embedsSheetAndMediaAsWritten_data();
    void onePage_embedsSheetAndMediaAsWritten();
    void onePage_allowsOnlyItsOwnCode();
    void onePage_inlinesWhatThePlayerReferences_data();
    void onePage_inlinesWhatThePlayerReferences();
    void mediaAboveMailSize_warnedAndExported_data();
    void mediaAboveMailSize_warnedAndExported();
    void scormPackage_holdsManifestAndPage_data();
    void scormPackage_holdsManifestAndPage();
    void writeScormZip_readsBackAsItsPieces_data();
    void writeScormZip_readsBackAsItsPieces();
    void writeScormZip_fullDiskKeepsEarlierPackage_data();
    void writeScormZip_fullDiskKeepsEarlierPackage();
    void failures_namedAndEarlierFileKept_data();
    void failures_namedAndEarlierFileKept();
    void player_foundFromTheBuildFolder();
    void hostileSheet_refusedOnEveryRoad_data();
    void hostileSheet_refusedOnEveryRoad();
    void hostileMedium_onlyPicturesAndSoundsEmbedded_data();
    void hostileMedium_onlyPicturesAndSoundsEmbedded();
    void manifest_leavesOutWhatXmlForbids_data();
    void manifest_leavesOutWhatXmlForbids();
};

void SheetShareTest::onePage_embedsSheetAndMediaAsWritten_data() {
    QTest::addColumn<Shape>("shape");
    // As the sheet writes each medium, and where the file is, relative to the sheet's folder
    // ("" for nowhere, Elsewhere/... for a folder of its own).
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QStringList>("placed");
    // Those of written found outside the sheet's folder: embedded, each named in a warning.
    QTest::addColumn<QStringList>("outside");

    QTest::newRow("relations, relative with either separator")
        << Shape::Relations << QStringList{u"imatges\\gat.png"_s, u"imatges/gos.png"_s}
        << QStringList{u"imatges/gat.png"_s, u"imatges/gos.png"_s} << QStringList{};
    QTest::newRow("relations, other letter case, and a folder above the sheet's")
        << Shape::Relations << QStringList{u"IMATGES/Vaca.PNG"_s, u"..\\comuns\\ocell.png"_s}
        << QStringList{u"imatges/vaca.png"_s, u"../comuns/ocell.png"_s}
        << QStringList{u"..\\comuns\\ocell.png"_s};
    QTest::newRow("test, absolute Windows and UNC paths by their base name")
        << Shape::TestQuestion
        << QStringList{u"C:\\Users\\anna\\Imatges\\gat.png"_s, u"\\\\servidor\\sons\\bé.au"_s,
                       u"d:/sons/mal.au"_s, u"c:\\sons\\fi.au"_s}
        << QStringList{u"gat.png"_s, u"bé.au"_s, u"mal.au"_s, u"fi.au"_s} << QStringList{};
    QTest::newRow("test, absolute Unix at its path, else by its base name")
        << Shape::TestQuestion
        << QStringList{Elsewhere + u"/imatges/gos.png"_s, u"/home/ningu/sons/bé.au"_s}
        << QStringList{Elsewhere + u"/imatges/gos.png"_s, u"bé.au"_s}
        << QStringList{Elsewhere + u"/imatges/gos.png"_s};
    QTest::newRow("test answers are sounds; one is missing")
        << Shape::TestAnswers << QStringList{u"sons/a.au"_s, u"sons/b.au"_s, u"sons/c.au"_s}
        << QStringList{u"sons/a.au"_s, QString(), u"sons/c.au"_s} << QStringList{};
    QTest::newRow("hidden text, blanks and accents in the names")
        << Shape::HiddenText << QStringList{u"sons de l'àvia/què tal.au"_s, u"Fi del joc.au"_s}
        << QStringList{u"sons de l'àvia/què tal.au"_s, u"Fi del joc.au"_s} << QStringList{};
    // "!" marks a file that is there but must not leave the machine in a page.
    QTest::newRow("a file that is no image or sound stays out")
        << Shape::TestQuestion
        << QStringList{u"../.ssh/id_rsa"_s, Elsewhere + u"/notes.txt"_s, u"sons/bé.AU"_s}
        << QStringList{u"!../.ssh/id_rsa"_s, u"!"_s + Elsewhere + u"/notes.txt"_s, u"sons/bé.AU"_s}
        << QStringList{};
    QTest::newRow("hidden text, every medium missing")
        << Shape::HiddenText << QStringList{u"sons/mal.au"_s, u"C:\\sons\\fi.au"_s}
        << QStringList{QString(), QString()} << QStringList{};
}

void SheetShareTest::onePage_embedsSheetAndMediaAsWritten() {
    QFETCH(Shape, shape);
    QFETCH(QStringList, written);
    QFETCH(QStringList, placed);
    QFETCH(QStringList, outside);
    QTemporaryDir root;
    QTemporaryDir elsewhere;
    QVERIFY(root.isValid() && elsewhere.isValid());
    const QString folder = root.filePath(u"fitxes"_s);
    QVERIFY(QDir().mkpath(folder));
    for (QString &name : written)
        name.replace(Elsewhere, elsewhere.path());
    for (QString &name : outside)
        name.replace(Elsewhere, elsewhere.path());
    QMap<QString, QByteArray> expected;
    QStringList missing;
    for (qsizetype i = 0; i < written.size(); ++i) {
        if (placed[i].isEmpty()) {
            missing.append(written[i]);
            continue;
        }
        const bool refused = placed[i].startsWith(u'!');
        const QString place = placed[i].mid(refused ? 1 : 0);
        const QString where = place.startsWith(Elsewhere)
                                  ? QString(place).replace(Elsewhere, elsewhere.path())
                                  : QDir(folder).filePath(place);
        QVERIFY(writeBytes(where, mediumOf(written[i])));
        if (refused)
            missing.append(written[i]);
        else
            expected.insert(written[i], mediumOf(written[i]));
    }
    // A file of the same base name beside the sheet must not win over the Unix path that exists.
    QVERIFY(writeBytes(QDir(folder).filePath(u"gos.png"_s), "the wrong gos.png"));
    const QString sheet = QDir(folder).filePath(u"la fitxa.htm"_s);
    writeSheet(shape, sheetNaming(shape, written, u"Títol <amb> \"signes\" & més"_s), sheet);

    const Result<SharedSheet> inspection = inspectSheet(sheet);
    QVERIFY2(inspection, inspection ? "" : qPrintable(inspection.error().reason));
    QCOMPARE(inspection->media, written);
    QCOMPARE(inspection->missingMedia, missing);
    QCOMPARE(inspection->outsideMedia.size(), outside.size());
    QCOMPARE(inspection->title, u"Títol <amb> \"signes\" & més"_s);

    const QString output = root.filePath(u"pàgina.html"_s);
    const ShareOutcome outcome = exportOnePage(sheet, Player, output);
    QVERIFY2(outcome.written, qPrintable(reasonOf(outcome)));
    QCOMPARE(*outcome.written, output);
    QStringList warned;
    QStringList named;
    for (const QString &warning : outcome.warnings) {
        for (const QString &name : std::as_const(written)) {
            if (!warning.contains(u"«%1»"_s.arg(name)))
                continue;
            if (warning.contains(u"és fora de la carpeta de la fitxa"_s))
                named.append(name);
            else
                warned.append(name);
        }
    }
    QCOMPARE(warned, missing);
    QCOMPARE(named, outside);
    QCOMPARE(outcome.warnings.size(), missing.size() + outside.size());

    const QByteArray page = readBytes(output);
    const QJsonObject bundle = bundleOf(page);
    QCOMPARE(QByteArray::fromBase64(bundle[u"sheet"_s].toString().toLatin1()), readBytes(sheet));
    QCOMPARE(bundle[u"name"_s].toString(), u"la fitxa.htm"_s);
    QVERIFY(bundle[u"passMark"_s].isNull());
    QCOMPARE(embeddedMedia(bundle), expected);
    QVERIFY(page.contains("<title>Títol &lt;amb&gt; &quot;signes&quot; &amp; més</title>"));
}

void SheetShareTest::onePage_allowsOnlyItsOwnCode() {
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString sheet = root.filePath(u"fitxa.htm"_s);
    // A medium's name that would end the data block or the page's script if written raw.
    const QString hostile = u"</script><script>alert(1)</script>\u2028.au"_s;
    QVERIFY(writeBytes(root.filePath(hostile), fitxes::testing::mediumBytes(hostile, "so")));
    writeSheet(Shape::HiddenText, sheetNaming(Shape::HiddenText, {hostile}, u"T"_s), sheet);
    const QString output = root.filePath(u"pàgina.html"_s);
    const ShareOutcome outcome = exportOnePage(sheet, Player, output);
    QVERIFY2(outcome.written, qPrintable(reasonOf(outcome)));
    const QString page = QString::fromUtf8(readBytes(output));

    QCOMPARE(page.count(u"Content-Security-Policy"_s, Qt::CaseInsensitive), 1);
    const QString csp = policyOf(page);
    QVERIFY2(csp.startsWith(u"default-src 'none'; "_s), qPrintable(csp));
    QVERIFY(csp.contains(u"; img-src data: blob:; media-src data: blob:"_s));

    // Every inline script and style is allowed by its hash, and nothing else runs or loads.
    QCOMPARE(uncoveredCode(page, csp), QStringList());
    QVERIFY(page.count(u"<script>"_s) >= 20);
    QVERIFY(!page.contains(u"<script src"_s, Qt::CaseInsensitive));
    QVERIFY(!page.contains(u"rel=\"stylesheet\""_s, Qt::CaseInsensitive));
    QVERIFY(!page.contains(u"<script>alert"_s));
    QCOMPARE(embeddedMedia(bundleOf(page.toUtf8())).keys(), QStringList{hostile});
}

void SheetShareTest::mediaAboveMailSize_warnedAndExported_data() {
    QTest::addColumn<QList<qint64>>("sizes");
    QTest::addColumn<bool>("warned");
    // The limit applies to the sum, not to each file, and is itself still allowed: 7,500,000 twice
    // makes 15,000,000 bytes and gives no warning, while 15,000,001 does.
    QTest::newRow("15 MB in two files") << QList<qint64>{7'500'000, 7'500'000} << false;
    QTest::newRow("a byte more") << QList<qint64>{7'500'000, 7'500'001} << true;
}

void SheetShareTest::mediaAboveMailSize_warnedAndExported() {
    QFETCH(QList<qint64>, sizes);
    QFETCH(bool, warned);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QStringList names;
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        names.append(u"so%1.au"_s.arg(i));
        QVERIFY(
            writeBytes(root.filePath(names.last()),
                       fitxes::testing::mediumBytes(names.last(), QByteArray(sizes[i] - 4, 'x'))));
    }
    const QString sheet = root.filePath(u"fitxa.htm"_s);
    writeSheet(Shape::HiddenText, sheetNaming(Shape::HiddenText, names, u"T"_s), sheet);
    QCOMPARE(inspectSheet(sheet)->mediaBytes, sizes[0] + sizes[1]);
    const ShareOutcome outcome = exportOnePage(sheet, Player, root.filePath(u"p.html"_s));
    QVERIFY2(outcome.written, qPrintable(reasonOf(outcome)));
    QCOMPARE(outcome.warnings.size(), warned ? 1 : 0);
    if (warned)
        QVERIFY2(
            outcome.warnings[0].contains(u"15,0 MB: la pàgina pot ser massa gran per enviar-la "
                                         u"per correu"_s),
            qPrintable(outcome.warnings[0]));
    QCOMPARE(embeddedMedia(bundleOf(readBytes(root.filePath(u"p.html"_s)))).size(), sizes.size());
}

void SheetShareTest::onePage_inlinesWhatThePlayerReferences_data() {
    QTest::addColumn<QByteArray>("index");
    QTest::addColumn<QByteArray>("script");
    // What the page must hold, or the reason the export fails.
    QTest::addColumn<QList<QByteArray>>("held");
    QTest::addColumn<QString>("reason");
    // A minimal player with one stylesheet, one script and a wide open policy that the export has
    // to replace. The failing rows change nothing but the script's address.
    const QByteArray index =
        "<!DOCTYPE html>\n<html><head>\n<meta charset=\"utf-8\">\n"
        "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src *\">\n"
        "<title>Fitxes</title>\n<link rel=\"stylesheet\" href=\"css/s.css\">\n"
        "<script src=\"js/a.js\"></script>\n</head><body></body></html>\n";
    // Both "</" and "<!--" get a backslash, which leaves the value of a JavaScript string
    // unchanged but keeps the HTML parser from ending or misreading the element. CR LF and a lone
    // CR both become LF.
    QTest::newRow("a script that would end its element, with CR LF lines")
        << index << QByteArray("var s = \"</SCRIPT><!-- x\";\r\nvar t = 1;\r")
        << QList<QByteArray>{"<script>var s = \"<\\/SCRIPT><\\!-- x\";\nvar t = 1;\n</script>",
                             "<style>/* <\\/style> */\n</style>", "default-src 'none'"}
        << QString();
    // The test does write a file at this address, so the failure comes from where it lies and not
    // from its absence.
    QTest::newRow("a script from outside the player's folder")
        << QByteArray(index).replace("js/a.js", "../a.js") << QByteArray("1;")
        << QList<QByteArray>{} << u"no és dins la seva carpeta"_s;
    QTest::newRow("a script from the network")
        << QByteArray(index).replace("js/a.js", "https://cdn.example.org/a.js") << QByteArray("1;")
        << QList<QByteArray>{} << u"no és dins la seva carpeta"_s;
    QTest::newRow("a script that is not there")
        << QByteArray(index).replace("js/a.js", "js/b.js") << QByteArray("1;")
        << QList<QByteArray>{} << u"està incomplet"_s;
}

void SheetShareTest::onePage_inlinesWhatThePlayerReferences() {
    QFETCH(QByteArray, index);
    QFETCH(QByteArray, script);
    QFETCH(QList<QByteArray>, held);
    QFETCH(QString, reason);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString player = root.filePath(u"reproductor"_s);
    QVERIFY(writeBytes(QDir(player).filePath(u"index.html"_s), index));
    QVERIFY(writeBytes(QDir(player).filePath(u"js/a.js"_s), script));
    // The stylesheet has the same trouble as the script: a closing tag, here within a comment, and
    // a CR LF line end.
    QVERIFY(writeBytes(QDir(player).filePath(u"css/s.css"_s), "/* </style> */\r\n"));
    QVERIFY(writeBytes(root.filePath(u"a.js"_s), "1;"));
    const QString sheet = root.filePath(u"fitxa.htm"_s);
    writeSheet(Shape::HiddenText, sheetNaming(Shape::HiddenText, {}, u"T"_s), sheet);
    const ShareOutcome outcome = exportOnePage(sheet, player, root.filePath(u"p.html"_s));
    // A failed export must also leave no output behind, not even a partial page.
    if (!reason.isEmpty()) {
        QVERIFY(!outcome.written);
        QVERIFY2(reasonOf(outcome).contains(reason), qPrintable(reasonOf(outcome)));
        QVERIFY(!QFile::exists(root.filePath(u"p.html"_s)));
        return;
    }
    QVERIFY2(outcome.written, qPrintable(reasonOf(outcome)));
    const QByteArray page = readBytes(root.filePath(u"p.html"_s));
    for (const QByteArray &part : std::as_const(held))
        QVERIFY2(page.contains(part), part.constData());
    QCOMPARE(page.count("Content-Security-Policy"), 1);
    QVERIFY(!page.contains("default-src *"));
    // An HTML parser turns CR into LF before the browser hashes inline code, so a page that kept a
    // CR would have hashes that do not match.
    QVERIFY(!page.contains("\r"));
    const QString text = QString::fromUtf8(page);
    QCOMPARE(uncoveredCode(text, policyOf(text)), QStringList());
}

// An unset mark and a mark of 0 are different cases: the first must leave the mark out of the
// manifest, the second must write "0".
void SheetShareTest::scormPackage_holdsManifestAndPage_data() {
    QTest::addColumn<PassMark>("passMark");
    QTest::newRow("no pass mark") << PassMark();
    QTest::newRow("pass mark 0") << PassMark(0);
    QTest::newRow("pass mark 70") << PassMark(70);
}

void SheetShareTest::scormPackage_holdsManifestAndPage() {
    QFETCH(PassMark, passMark);
    if (QStringLiteral(FITXES_XMLLINT).isEmpty())
        QFAIL("xmllint is not installed (Debian libxml2-utils; scripts/setup installs it)");
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString sheet = root.filePath(u"fitxa.htm"_s);
    writeSheet(Shape::Relations,
               sheetNaming(Shape::Relations, {u"a.png"_s, u"b.png"_s}, u"Animals & <plantes>"_s),
               sheet);
    const QString output = root.filePath(u"paquet.zip"_s);
    const ShareOutcome outcome = exportScormPackage(sheet, Player, output, passMark);
    QVERIFY2(outcome.written, qPrintable(reasonOf(outcome)));

    QMap<QString, QByteArray> contents;
    // The comparison fixes the order as well as the names, and allows no third entry.
    QCOMPARE(zipEntries(output, &contents), (QStringList{u"imsmanifest.xml"_s, u"index.html"_s}));
    const QJsonObject bundle = bundleOf(contents.value(u"index.html"_s));
    QCOMPARE(QByteArray::fromBase64(bundle[u"sheet"_s].toString().toLatin1()), readBytes(sheet));
    // The default of -1 keeps an absent or non-numeric value from passing as a mark of 0.
    if (passMark)
        QCOMPARE(bundle[u"passMark"_s].toInt(-1), *passMark);
    else
        QVERIFY(bundle[u"passMark"_s].isNull());

    const QString manifest = root.filePath(u"imsmanifest.xml"_s);
    QVERIFY(writeBytes(manifest, contents.value(u"imsmanifest.xml"_s)));
    // Returns the printed result of one XPath expression, trimmed because xmllint ends it with a
    // line break.
    const auto xpath = [&](const QString &expression) {
        QProcess xmllint;
        xmllint.start(QStringLiteral(FITXES_XMLLINT), {u"--xpath"_s, expression, manifest});
        xmllint.waitForFinished();
        return QString::fromUtf8(xmllint.readAllStandardOutput()).trimmed();
    };
    // Checks that the manifest is well-formed XML before its content is queried, so that a syntax
    // error is reported with xmllint's own message.
    QProcess check;
    check.start(QStringLiteral(FITXES_XMLLINT), {u"--noout"_s, manifest});
    QVERIFY(check.waitForFinished());
    QVERIFY2(check.exitCode() == 0, check.readAllStandardError().constData());

    // Plain names in XPath 1.0 match only elements in no namespace, so the steps compare
    // local-name() and work whatever default namespace the manifest declares.
    const QString root_ = u"/*[local-name()='manifest']"_s;
    QCOMPARE(xpath(u"string(%1/*[local-name()='metadata']/*[local-name()='schema'])"_s.arg(root_)),
             u"ADL SCORM"_s);
    QCOMPARE(xpath(u"string(%1/*[local-name()='metadata']/*[local-name()='schemaversion'])"_s.arg(
                 root_)),
             u"1.2"_s);
    const QString organization =
        root_ + u"/*[local-name()='organizations']/*[local-name()='organization']"_s;
    QCOMPARE(xpath(u"count(%1)"_s.arg(organization)), u"1"_s);
    QCOMPARE(xpath(u"count(%1/*[local-name()='item'])"_s.arg(organization)), u"1"_s);
    QCOMPARE(
        xpath(u"string(%1/*[local-name()='item']/*[local-name()='title'])"_s.arg(organization)),
        u"Animals & <plantes>"_s);
    const QString resource = root_ + u"/*[local-name()='resources']/*[local-name()='resource']"_s;
    QCOMPARE(xpath(u"count(%1)"_s.arg(resource)), u"1"_s);
    QCOMPARE(xpath(u"string(%1/@type)"_s.arg(resource)), u"webcontent"_s);
    QCOMPARE(xpath(u"string(%1/@href)"_s.arg(resource)), u"index.html"_s);
    // Here the namespace address is compared too, since the attribute has its meaning only within
    // that namespace, whatever its prefix.
    QCOMPARE(xpath(u"string(%1/@*[local-name()='scormtype' and "
                   u"namespace-uri()='http://www.adlnet.org/xsd/adlcp_rootv1p2'])"_s.arg(resource)),
             u"sco"_s);
    // name() includes the prefix as written, unlike local-name(). string() of an element that is
    // not there is empty, which is what a package without a pass mark must give.
    QCOMPARE(xpath(u"string(%1/*[local-name()='item']/*[name()='adlcp:masteryscore'])"_s.arg(
                 organization)),
             passMark ? QString::number(*passMark) : QString());
    // The platform looks for the prefix by its literal name.
    const QByteArray text = contents.value(u"imsmanifest.xml"_s);
    QVERIFY(text.contains("xmlns:adlcp=\"http://www.adlnet.org/xsd/adlcp_rootv1p2\""));
    QVERIFY(text.contains("adlcp:scormtype=\"sco\""));
}

void SheetShareTest::writeScormZip_readsBackAsItsPieces_data() {
    QTest::addColumn<QByteArrayList>("page");
    QTest::newRow("one piece") << QByteArrayList{"<html>Animals</html>"};
    QByteArray noise(300'000, Qt::Uninitialized);
    for (qsizetype i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 7919) >> 3);
    QTest::newRow("many pieces, some empty") << QByteArrayList{
        "<html>", {}, noise, QByteArray("\0\xff", 2), {}, noise.left(1), "</html>"};
    QTest::newRow("an empty page") << QByteArrayList{};
    // Past what the writes gather before they go to the file, so that the headers written
    // again land among bytes already there.
    QTest::newRow("several megabytes") << QByteArrayList{noise.repeated(9), "<br>", noise};
}

// Every byte as its pieces give it, checked by libzip against the checksums and the central
// directory, stored, dated, and readable by every user as an unzipped file.
void SheetShareTest::writeScormZip_readsBackAsItsPieces() {
    QFETCH(QByteArrayList, page);
    const QDateTime stamp(QDate(2024, 3, 5), QTime(13, 14, 16));
    const QByteArray manifest = scormManifest(u"fitxa-1"_s, u"Animals"_s, 50);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString output = root.filePath(u"paquet.zip"_s);
    QVERIFY(writeBytes(output, "an earlier package, longer than nothing"));
    FileReplacement replacement(output);
    const Result<void> written = writeScormZip(replacement, manifest, page, stamp);
    QVERIFY2(written, qPrintable(written ? QString() : written.error().reason));

    QMap<QString, QByteArray> contents;
    QCOMPARE(zipEntries(output, &contents), (QStringList{u"imsmanifest.xml"_s, u"index.html"_s}));
    QCOMPARE(contents.value(u"imsmanifest.xml"_s), manifest);
    QCOMPARE(contents.value(u"index.html"_s), page.join());
    int error = 0;
    zip_t *archive =
        zip_open(QFile::encodeName(output).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    QVERIFY(archive);
    for (zip_uint64_t i = 0; i < 2; ++i) {
        zip_stat_t stat;
        QCOMPARE(zip_stat_index(archive, i, 0, &stat), 0);
        QCOMPARE(stat.comp_method, quint16{ZIP_CM_STORE});
        QCOMPARE(QDateTime::fromSecsSinceEpoch(stat.mtime), stamp);
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        QCOMPARE(zip_file_get_external_attributes(archive, i, 0, &system, &attributes), 0);
        QCOMPARE(system, zip_uint8_t{ZIP_OPSYS_UNIX});
        QCOMPARE(attributes >> 16, zip_uint32_t{0100644});
    }
    zip_discard(archive);
}

void SheetShareTest::writeScormZip_fullDiskKeepsEarlierPackage_data() {
    QTest::addColumn<bool>("unnamed");
    QTest::newRow("unnamed file") << true;
    QTest::newRow("named file, where unnamed files are refused") << false;
}

// A write that fails inside libzip's close: the disk's own reason, the earlier package as it
// was and nothing else left in the folder; the room is still there for a package that fits.
void SheetShareTest::writeScormZip_fullDiskKeepsEarlierPackage() {
    QFETCH(bool, unnamed);
    QTemporaryDir mountPoint;
    QVERIFY(mountPoint.isValid());
    const QByteArray manifest = scormManifest(u"fitxa-1"_s, u"Animals"_s, std::nullopt);
    const QString failure = fitxes::testing::inChild([&]() -> QString {
        QString reason = fitxes::testing::enterOwnMountNamespace();
        if (reason.isEmpty())
            reason = fitxes::testing::mountSmallTmpfs(QFile::encodeName(mountPoint.path()), "64k");
        if (reason.isEmpty() && !unnamed)
            reason = fitxes::testing::refuseUnnamedFiles();
        if (!reason.isEmpty())
            return reason;
        const QString output = QDir(mountPoint.path()).filePath(u"paquet.zip"_s);
        if (!writeBytes(output, "earlier package"))
            return u"the earlier package was not written"_s;
        FileReplacement tooLarge(output);
        const Result<void> refused = writeScormZip(
            tooLarge, manifest, {QByteArray(40 * 1024, 'a'), QByteArray(40 * 1024, 'b')});
        if (refused)
            return u"a package larger than the disk was written"_s;
        if (refused.error().reason != systemErrorText(ENOSPC) || refused.error().fileName != output)
            return u"the failure given is "_s + refused.error().reason + u" for "_s +
                   refused.error().fileName;
        if (QDir(mountPoint.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot) !=
            QStringList{u"paquet.zip"_s})
            return u"something was left beside the package"_s;
        if (readBytes(output) != "earlier package")
            return u"the earlier package changed"_s;
        FileReplacement fits(output);
        if (!writeScormZip(fits, manifest, {"<html></html>"}))
            return u"a package that fits was refused"_s;
        const std::optional<QList<fitxes::testing::ZipEntry>> entries =
            fitxes::testing::zipContents(output);
        if (!entries || entries->size() != 2 || entries->at(1).bytes != "<html></html>")
            return u"the package that fits does not read back"_s;
        return {};
    });
    if (failure.startsWith(fitxes::testing::CannotRunMark))
        FITXES_CANNOT_RUN(failure.mid(fitxes::testing::CannotRunMark.size()));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

// Paths are relative to the temporary folder, which the test fills with a sheet, an earlier page,
// an earlier zip and an empty folder. Each reason is a part of the expected message.
void SheetShareTest::failures_namedAndEarlierFileKept_data() {
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("player");
    QTest::addColumn<PassMark>("passMark");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no such sheet") << u"cap.htm"_s << u"earlier.html"_s << Player << PassMark()
                                   << u"No es pot llegir el fitxer"_s;
    // The earlier page serves as the input here: it can be read but holds just the words "earlier
    // page".
    QTest::newRow("not a sheet") << u"earlier.html"_s << u"earlier.zip"_s << Player << PassMark()
                                 << u"no és una fitxa"_s;
    QTest::newRow("output is a folder") << u"fitxa.htm"_s << u"carpeta"_s << Player << PassMark()
                                        << u"No s'ha pogut desar el fitxer"_s;
    QTest::newRow("output is the sheet itself")
        << u"fitxa.htm"_s << u"fitxa.htm"_s << Player << PassMark() << u"és la fitxa mateixa"_s;
    QTest::newRow("package over the sheet itself")
        << u"fitxa.htm"_s << u"./fitxa.htm"_s << Player << PassMark(50) << u"és la fitxa mateixa"_s;
    // This row and the next lie one step outside the range on either side; the package test covers
    // 0 as a valid mark.
    QTest::newRow("pass mark above 100") << u"fitxa.htm"_s << u"earlier.zip"_s << Player
                                         << PassMark(101) << u"ha de ser de 0 a 100"_s;
    QTest::newRow("pass mark below 0") << u"fitxa.htm"_s << u"earlier.zip"_s << Player
                                       << PassMark(-1) << u"ha de ser de 0 a 100"_s;
    QTest::newRow("player folder without its scripts")
        << u"fitxa.htm"_s << u"earlier.html"_s << u"{incomplete}"_s << PassMark()
        << u"està incomplet"_s;
}

void SheetShareTest::failures_namedAndEarlierFileKept() {
    QFETCH(QString, sheet);
    QFETCH(QString, output);
    QFETCH(QString, player);
    QFETCH(PassMark, passMark);
    QFETCH(QString, reason);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QDir folder(root.path());
    writeSheet(Shape::HiddenText, sheetNaming(Shape::HiddenText, {}, u"T"_s),
               folder.filePath(u"fitxa.htm"_s));
    QVERIFY(writeBytes(folder.filePath(u"earlier.html"_s), "earlier page"));
    QVERIFY(writeBytes(folder.filePath(u"earlier.zip"_s), "earlier zip"));
    QVERIFY(folder.mkdir(u"carpeta"_s));
    if (player == u"{incomplete}"_s) {
        player = folder.filePath(u"reproductor"_s);
        QVERIFY(writeBytes(QDir(player).filePath(u"index.html"_s),
                           readBytes(QDir(Player).filePath(u"index.html"_s))));
    }
    const QString out = folder.filePath(output);
    // What stands at the output: a file's bytes, or a folder's entries.
    const auto standing = [&out] {
        return QFileInfo(out).isDir() ? "folder: " + folderEntries(out).join(u' ').toUtf8()
                                      : readBytes(out);
    };
    const QByteArray before = standing();
    const ShareOutcome outcome =
        output.endsWith(u".zip"_s)
            ? exportScormPackage(folder.filePath(sheet), player, out, passMark)
            : exportOnePage(folder.filePath(sheet), player, out);
    QVERIFY(!outcome.written);
    QVERIFY2(reasonOf(outcome).contains(reason), qPrintable(reasonOf(outcome)));
    QCOMPARE(standing(), before);
    QCOMPARE(QDir(root.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{u"earlier.html"_s, u"earlier.zip"_s, u"fitxa.htm"_s}));
}

void SheetShareTest::player_foundFromTheBuildFolder() {
    // The test runs from the build folder, so the source tree's player is the one found.
    const Result<QString> found = findPlayer(QCoreApplication::applicationDirPath());
    QVERIFY(found);
    // The path from the build may hold parts such as "..", so it is cleaned before it is compared
    // with the found one.
    QCOMPARE(*found, QDir::cleanPath(Player));
    QTemporaryDir elsewhere;
    // The bin folder is not created: the player is looked for beside it, in share/fitxes/player,
    // and the message must name that full path when it is not there.
    const Result<QString> none = findPlayer(elsewhere.filePath(u"bin"_s));
    QVERIFY(!none);
    QVERIFY2(
        none.error().reason.contains(QDir::cleanPath(elsewhere.filePath(u"share/fitxes/player"_s))),
        qPrintable(none.error().reason));
    // An index.html is enough for the folder to be found; whether the player is complete shows at
    // export.
    QVERIFY(writeBytes(elsewhere.filePath(u"share/fitxes/player/index.html"_s), "<html>"));
    QCOMPARE(findPlayer(elsewhere.filePath(u"bin"_s)).value(),
             QDir::cleanPath(elsewhere.filePath(u"share/fitxes/player"_s)));
}

void SheetShareTest::hostileSheet_refusedOnEveryRoad_data() {
    QTest::addColumn<Road>("road");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("reason");
    // Each must be refused at once: a read of any of them would hang, exhaust memory or never end.
    const QList<std::pair<QString, QString>> sheets{
        {u"/dev/zero"_s, u"És un dispositiu, no un fitxer normal"_s},
        {u"{fifo}"_s, u"És una canonada (FIFO), no un fitxer normal"_s},
        {u"{socket}"_s, u"És un sòcol, no un fitxer normal"_s},
        {u"{loop}"_s, u"Hi ha massa enllaços simbòlics encadenats"_s},
        {u"{folder}"_s, u"És una carpeta"_s},
        {u"{sparse}"_s, u"és massa gran per ser una fitxa"_s},
        {u"/proc/self/environ"_s, u"És un fitxer del sistema, no un fitxer normal"_s},
    };
    for (const auto &[road, roadName] : Roads) {
        for (const auto &[sheet, reason] : sheets)
            QTest::addRow("%s, %s", roadName, qPrintable(sheet)) << road << sheet << reason;
    }
}

void SheetShareTest::hostileSheet_refusedOnEveryRoad() {
    QFETCH(Road, road);
    QFETCH(QString, sheet);
    QFETCH(QString, reason);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString output = root.filePath(u"sortida"_s);
    QVERIFY(QDir().mkpath(output));
    const QByteArray local = QFile::encodeName(root.filePath(u"fitxa.htm"_s));
    if (sheet == u"{fifo}"_s)
        QVERIFY(::mkfifo(local.constData(), 0600) == 0);
    else if (sheet == u"{socket}"_s)
        QVERIFY(makeSocket(root.filePath(u"fitxa.htm"_s)));
    else if (sheet == u"{loop}"_s)
        QVERIFY(::symlink("fitxa.htm", local.constData()) == 0);
    else if (sheet == u"{folder}"_s)
        QVERIFY(QDir().mkdir(root.filePath(u"fitxa.htm"_s)));
    else if (sheet == u"{sparse}"_s) {
        QFile sparse(root.filePath(u"fitxa.htm"_s));
        QVERIFY(sparse.open(QIODevice::WriteOnly) && sparse.resize(qint64{2} << 30));
    }
    const QString path = sheet.startsWith(u'{') ? root.filePath(u"fitxa.htm"_s) : sheet;

    const RoadOutcome outcome = travel(road, path, output);
    QVERIFY2(outcome.failure.contains(reason), qPrintable(outcome.failure));
    QVERIFY2(outcome.failure.contains(u"«%1»"_s.arg(path)), qPrintable(outcome.failure));
    QCOMPARE(outcome.warnings, QStringList());
    QCOMPARE(fitxes::testing::folderEntries(output), QStringList());
}

void SheetShareTest::hostileMedium_onlyPicturesAndSoundsEmbedded_data() {
    QTest::addColumn<Road>("road");
    // The medium as the sheet names it; "{out}" stands for a folder beside the sheet's.
    QTest::addColumn<QString>("written");
    // What the sheet's folder holds under that name: a link to a file ("->"), or a file.
    QTest::addColumn<QString>("placed");
    // Embedded, as it is outside the sheet's folder, and the words of its warning.
    QTest::addColumn<bool>("embedded");
    QTest::addColumn<bool>("outside");
    QTest::addColumn<QString>("warned");
    // The words of the failure of the whole export, if it fails.
    QTest::addColumn<QString>("failure");
    struct Row {
        const char *name;
        QString written;
        QString placed;
        bool embedded;
        bool outside;
        QString warned;
        QString failure;
    };
    const QString outsideWords = u"és fora de la carpeta de la fitxa"_s;
    const QString notAnImage = u"no és una imatge que la pàgina pugui mostrar"_s;
    const QList<Row> rows{
        {"a picture of the folder", u"bo.png"_s, u"png"_s, true, false, {}, {}},
        {"a link out of the folder to a picture",
         u"enllac.png"_s,
         u"->{out}/foto.png"_s,
         true,
         true,
         outsideWords,
         {}},
        {"an absolute path to a picture", u"{out}/foto.png"_s, u""_s, true, true, outsideWords, {}},
        {"a picture above the folder", u"../fora/foto.png"_s, u""_s, true, true, outsideWords, {}},
        {"a key file linked as a picture",
         u"pic.png"_s,
         u"->{out}/id_rsa"_s,
         false,
         true,
         notAnImage,
         {}},
        {"the environment linked as a picture",
         u"env.png"_s,
         u"->/proc/self/environ"_s,
         false,
         false,
         u"és un fitxer del sistema"_s,
         {}},
        {"an endless device linked as a sound",
         u"zero.wav"_s,
         u"->/dev/zero"_s,
         false,
         false,
         u"és un fitxer del sistema"_s,
         {}},
        {"a FIFO named as a picture",
         u"x.png"_s,
         u"fifo"_s,
         false,
         false,
         u"És una canonada (FIFO), no un fitxer normal"_s,
         {}},
        {"a text file named as a picture", u"x.png"_s, u"text"_s, false, false, notAnImage, {}},
        {"a picture named as a sound",
         u"x.wav"_s,
         u"png"_s,
         false,
         false,
         u"no és un so que la pàgina pugui fer sonar"_s,
         {}},
        {"a 300 MB picture",
         u"gran.png"_s,
         u"huge"_s,
         false,
         false,
         {},
         u"fan més de 256 MB: no caben en una pàgina"_s},
    };
    for (const auto &[road, roadName] : Roads) {
        for (const Row &row : rows) {
            QTest::addRow("%s, %s", roadName, row.name)
                << road << row.written << row.placed << row.embedded << row.outside << row.warned
                << row.failure;
        }
    }
}

void SheetShareTest::hostileMedium_onlyPicturesAndSoundsEmbedded() {
    QFETCH(Road, road);
    QFETCH(QString, written);
    QFETCH(QString, placed);
    QFETCH(bool, embedded);
    QFETCH(bool, outside);
    QFETCH(QString, warned);
    QFETCH(QString, failure);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString folder = root.filePath(u"fitxes"_s);
    const QString out = root.filePath(u"fora"_s);
    const QString output = root.filePath(u"sortida"_s);
    QVERIFY(QDir().mkpath(folder) && QDir().mkpath(out) && QDir().mkpath(output));
    written.replace(u"{out}"_s, out);
    placed.replace(u"{out}"_s, out);
    const QByteArray picture = fitxes::testing::mediumBytes(u"foto.png"_s, "a picture");
    QVERIFY(writeBytes(QDir(out).filePath(u"foto.png"_s), picture));
    QVERIFY(writeBytes(QDir(out).filePath(u"id_rsa"_s),
                       "-----BEGIN OPENSSH PRIVATE KEY-----\nb3BlbnNzaC1rZXktdjEAAAAA\n"));
    QVERIFY(writeBytes(QDir(folder).filePath(u"bo.png"_s), picture));
    const QString here = QDir(folder).filePath(written);
    const QByteArray local = QFile::encodeName(here);
    if (placed.startsWith(u"->"_s))
        QVERIFY(QFile::link(placed.mid(2), here));
    else if (placed == u"png"_s)
        QVERIFY(writeBytes(here, picture));
    else if (placed == u"text"_s)
        QVERIFY(writeBytes(here, "Not a picture at all.\n"));
    else if (placed == u"fifo"_s)
        QVERIFY(::mkfifo(local.constData(), 0600) == 0);
    else if (placed == u"huge"_s) {
        QVERIFY(writeBytes(here, picture));
        QFile huge(here);
        QVERIFY(huge.open(QIODevice::ReadWrite) && huge.resize(300 * MB));
    }
    const QString sheet = QDir(folder).filePath(u"fitxa.htm"_s);
    writeSheet(Shape::Relations, sheetNaming(Shape::Relations, {written, u"bo.png"_s}, u"T"_s),
               sheet);

    const RoadOutcome outcome = travel(road, sheet, output);
    if (road == Road::Inspection) {
        QVERIFY2(outcome.failure.isEmpty(), qPrintable(outcome.failure));
        QCOMPARE(outcome.inspected.missingMedia.contains(written), !embedded && failure.isEmpty());
        QCOMPARE(outcome.inspected.outsideMedia,
                 embedded && outside ? QStringList{QDir(out).filePath(u"foto.png"_s)}
                                     : QStringList());
        return;
    }
    if (!failure.isEmpty()) {
        QVERIFY2(outcome.failure.contains(failure), qPrintable(outcome.failure));
        QCOMPARE(fitxes::testing::folderEntries(output), QStringList());
        return;
    }
    QVERIFY2(outcome.failure.isEmpty(), qPrintable(outcome.failure));
    QMap<QString, QByteArray> expected{{u"bo.png"_s, picture}};
    if (embedded)
        expected.insert(written, picture);
    QCOMPARE(outcome.media, expected);
    // The preview stays on this machine and names nothing it put in.
    const bool warnedOf = !warned.isEmpty() && !(road == Road::Preview && embedded);
    QCOMPARE(outcome.warnings.size(), warnedOf ? 1 : 0);
    if (warnedOf) {
        QVERIFY2(outcome.warnings[0].contains(u"«%1»"_s.arg(written)) &&
                     outcome.warnings[0].contains(warned),
                 qPrintable(outcome.warnings[0]));
    }
}

void SheetShareTest::manifest_leavesOutWhatXmlForbids_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("kept");
    QTest::newRow("controls but tab, CR and LF")
        << u"a\u0001b\u0008c\u000Bd\u001Fe\tf"_s << u"abcde\tf"_s;
    QTest::newRow("U+FFFE and U+FFFF") << u"Fitxa\uFFFE\uFFFF!"_s << u"Fitxa!"_s;
    QTest::newRow("lone surrogates")
        << (u"x"_s + QChar(0xD800) + u"y"_s + QChar(0xDFFF) + u"z"_s) << u"xyz"_s;
    QTest::newRow("a pair, and the last characters allowed")
        << u"\U0001F600 \uFFFD \uE000"_s << u"\U0001F600 \uFFFD \uE000"_s;
    QTest::newRow("markup") << u"<a> & \"b\""_s << u"<a> & \"b\""_s;
    QTest::newRow("nothing left") << u"\uFFFF\u0001"_s << u"Fitxa"_s;
}

void SheetShareTest::manifest_leavesOutWhatXmlForbids() {
    QFETCH(QString, title);
    QFETCH(QString, kept);
    if (QStringLiteral(FITXES_XMLLINT).isEmpty())
        QFAIL("xmllint is not installed (Debian libxml2-utils; scripts/setup installs it)");
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString manifest = root.filePath(u"imsmanifest.xml"_s);
    QVERIFY(writeBytes(manifest, scormManifest(u"fitxa-1"_s, title, 50)));
    QProcess xmllint;
    xmllint.start(
        QStringLiteral(FITXES_XMLLINT),
        {u"--xpath"_s, u"string(//*[local-name()='item']/*[local-name()='title'])"_s, manifest});
    QVERIFY(xmllint.waitForFinished());
    QVERIFY2(xmllint.exitCode() == 0, xmllint.readAllStandardError().constData());
    QString read = QString::fromUtf8(xmllint.readAllStandardOutput());
    if (read.endsWith(u'\n'))
        read.chop(1);
    QCOMPARE(read, kept);
}

// Creates a QCoreApplication without a display, which applicationDirPath() needs.
QTEST_GUILESS_MAIN(SheetShareTest)
#include "tst_sheetshare.moc"
