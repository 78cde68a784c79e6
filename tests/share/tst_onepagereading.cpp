// A one-file page read back: the sheet's own bytes and its media as the export embedded them,
// a data block written by hand read as the player reads it, and where each medium goes beside
// a sheet.

#include "OnePageReading.h"
#include "SheetMedia.h"
#include "SheetPages.h"
#include "SheetShare.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;
using namespace fitxes;
using fitxes::testing::fixtureBytes;
using fitxes::testing::readBytes;
using fitxes::testing::writeBytes;

namespace {

// Path of the player, set by the build through FITXES_PLAYER, which must expand to a string
// literal for QStringLiteral to accept it.
const QString Player = QStringLiteral(FITXES_PLAYER);

// A page around a data block written by hand.
QByteArray pageWith(const QByteArray &block) {
    // The block goes in as it is, with no escaping, so each row decides the exact bytes between
    // the script tags.
    return "<!DOCTYPE html>\n<html><head><title>x</title>\n"
           "<script type=\"application/json\" id=\"fitxes-fitxa\">" +
           block + "</script>\n</head><body></body></html>\n";
}

QByteArray base64(const QByteArray &bytes) {
    return bytes.toBase64();
}

// A medium's bytes, of the kind its name says, told apart by its file name, with bytes no text
// holds.
QByteArray carriedBytes(QString path) {
    // Separators are unified first, so "imatges\gos.gif" from a sheet and "imatges/gos.gif" on
    // disk both come down to "gos.gif" and get the same bytes. The path is taken by value because
    // replace() changes it.
    const QString name = QFileInfo(path.replace(u'\\', u'/')).fileName();
    // The length is given because the literal begins with a NUL, at which the array would
    // otherwise end.
    return fitxes::testing::mediumBytes(name, name.toUtf8() + QByteArray("\0\xff", 2));
}

} // namespace

// Checks the reading of exported pages and the placing of media. A read has three outcomes that
// the tests tell apart: an error, a success without a bundle for a file that is no exported page,
// and a success with one. The tests that need files make a new temporary folder for each row.
class OnePageReadingTest final : public QObject {
    Q_OBJECT

private slots:
    void exportedPage_givesBackTheSheetByteForByteAndItsMedia_data();
    void exportedPage_givesBackTheSheetByteForByteAndItsMedia();
    void handWrittenBlock_readAsThePlayerReadsIt_data();
    void handWrittenBlock_readAsThePlayerReadsIt();
    void placeBesideSheet_staysInTheSheetsFolder_data();
    void placeBesideSheet_staysInTheSheetsFolder();
    void fileThatIsNoRegularFile_refusedWithoutHanging_data();
    void fileThatIsNoRegularFile_refusedWithoutHanging();
};

void OnePageReadingTest::exportedPage_givesBackTheSheetByteForByteAndItsMedia_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("media");    // put beside the sheet before the export
    QTest::addColumn<QStringList>("embedded"); // as the sheet writes them
    QTest::newRow("test, its sounds")
        << u"test-road-one-question.htm"_s << QStringList{u"be.au"_s, u"malament.au"_s}
        << QStringList{u"be.au"_s, u"malament.au"_s};
    // An image that the sheet names but that is not there does not stop the export; it is left out
    // of the embedded media. The paths keep the backslashes of the sheet, while the files are put
    // on disk with slashes.
    QTest::newRow("relations, one image missing")
        << u"relations-two-pairs.htm"_s << QStringList{u"imatges/gos.gif"_s, u"bé.au"_s}
        << QStringList{u"imatges\\gos.gif"_s, u"bé.au"_s};
    QTest::newRow("hidden text, no media there")
        << u"hiddentext-road.htm"_s << QStringList{} << QStringList{};
}

void OnePageReadingTest::exportedPage_givesBackTheSheetByteForByteAndItsMedia() {
    QFETCH(QString, fixture);
    QFETCH(QStringList, media);
    QFETCH(QStringList, embedded);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString sheet = folder.filePath(u"original/"_s + fixture);
    QVERIFY(writeBytes(sheet, fixtureBytes(fixture)));
    for (const QString &medium : media)
        QVERIFY(writeBytes(folder.filePath(u"original/"_s + medium), carriedBytes(medium)));
    // The page goes into another folder than the sheet, so the media read back cannot come from
    // files lying beside it.
    const QString page = folder.filePath(u"enviar/pàgina.html"_s);
    QVERIFY(QDir().mkpath(folder.filePath(u"enviar"_s)));
    const ShareOutcome outcome = exportOnePage(sheet, Player, page);
    QVERIFY2(outcome.written, outcome.written ? "" : qPrintable(outcome.written.error().reason));

    const Result<std::optional<PageBundle>> read = readPageBundleFile(page);
    QVERIFY2(read, read ? "" : qPrintable(read.error().reason));
    QVERIFY(read->has_value());
    // The first star opens the Result and the second the optional, so both checks above have to
    // come first.
    const PageBundle &bundle = **read;
    QCOMPARE(bundle.sheetBytes, fixtureBytes(fixture));
    QCOMPARE(bundle.sheetName, fixture);
    QVERIFY(!bundle.passMark);
    QStringList paths;
    for (const PageContent::Medium &medium : bundle.media) {
        paths.append(medium.path);
        QCOMPARE(medium.bytes, carriedBytes(medium.path));
    }
    QCOMPARE(paths, embedded);
    // The sheet itself is no page of ours.
    const Result<std::optional<PageBundle>> plain = readPageBundleFile(sheet);
    QVERIFY(plain && !plain->has_value());
}

// In the passMark column -1 stands for a bundle without a pass mark and -2 for a page that gives
// no bundle at all. For broken rows the columns after "broken" are fillers that are not compared.
void OnePageReadingTest::handWrittenBlock_readAsThePlayerReadsIt_data() {
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<bool>("broken");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("passMark"); // -1 for none
    QTest::addColumn<QStringList>("media");
    const QByteArray sheet = base64("<HTML>fitxa</HTML>\r\n");
    const QByteArray gat = base64("GIF89a");
    const QByteArray plain = "{\"format\":1,\"name\":\"a.htm\",\"passMark\":null,\"sheet\":\"" +
                             sheet + "\",\"media\":[]}";

    QTest::newRow("as written") << pageWith(plain) << false << u"a.htm"_s << -1 << QStringList{};
    QTest::newRow("escapes, as JSON has them")
        << pageWith(
               "{\"name\":\"\\u003cb\\u003e \\\"\\\\\\/ \\ud83d\\ude00 \\u00e9s\",\"sheet\":\"" +
               sheet + "\",\"media\":[{\"path\":\"sons\\\\b\\u00e9.au\",\"bytes\":\"" + gat +
               "\"}]}")
        << false << u"<b> \"\\/ 😀 és"_s << -1 << QStringList{u"sons\\bé.au"_s};
    // Keys may come in another order and unknown ones are skipped, whatever their value. The name
    // is absent here, which gives an empty sheet name and no error.
    QTest::newRow("other order, blanks, keys we do not know")
        << pageWith(" {\n \"media\" : [ ] ,\"extra\":{\"a\":[1,2.5e-3,true,false,null,\"x\"]},"
                    "\"sheet\":\"" +
                    sheet + "\", \"passMark\" : 50 }\n")
        << false << QString() << 50 << QStringList{};
    // 50.5 is neither rounded nor refused: the page is read as one without a pass mark.
    QTest::newRow("a pass mark out of range or no whole number is none")
        << pageWith("{\"sheet\":\"" + sheet + "\",\"media\":[],\"passMark\":50.5}") << false
        << QString() << -1 << QStringList{};
    QTest::newRow("a pass mark as text is none")
        << pageWith("{\"sheet\":\"" + sheet + "\",\"media\":[],\"passMark\":\"50\"}") << false
        << QString() << -1 << QStringList{};
    // Of the five entries, a bare number, one without bytes, one without a path and one with a
    // number as its path are dropped. The complete "gat.gif" remains and the page still counts as
    // good.
    QTest::newRow("media entries without a path or bytes are left out")
        << pageWith("{\"sheet\":\"" + sheet + "\",\"media\":[7,{\"path\":\"a.gif\"},{\"bytes\":\"" +
                    gat + "\"},{\"path\":1,\"bytes\":\"" + gat +
                    "\"},{\"path\":\"gat.gif\",\"bytes\":\"" + gat + "\"}]}")
        << false << QString() << -1 << QStringList{u"gat.gif"_s};
    QTest::newRow("no block: no page of ours") << QByteArray("<HTML><BODY>Hola</BODY></HTML>")
                                               << false << QString() << -2 << QStringList{};
    QTest::newRow("sheet not base64")
        << pageWith("{\"sheet\":\"@@@\",\"media\":[]}") << true << QString() << -1 << QStringList{};
    // An entry that has both path and bytes is not dropped when its bytes cannot be decoded; the
    // whole page is refused.
    QTest::newRow("medium not base64")
        << pageWith("{\"sheet\":\"" + sheet +
                    "\",\"media\":[{\"path\":\"a.gif\",\"bytes\":\"#\"}]}")
        << true << QString() << -1 << QStringList{};
    // An empty list is accepted, as in the first row, but the key itself has to be there.
    QTest::newRow("no media list")
        << pageWith("{\"sheet\":\"" + sheet + "\"}") << true << QString() << -1 << QStringList{};
    QTest::newRow("no sheet") << pageWith("{\"media\":[]}") << true << QString() << -1
                              << QStringList{};
    // The last three characters are "[]}", so the text stops right after the colon of "media".
    QTest::newRow("cut short") << pageWith(plain.left(plain.size() - 3)) << true << QString() << -1
                               << QStringList{};
    // Blanks after the object are accepted, as the row with other order shows, but a second value
    // is not.
    QTest::newRow("more after the object")
        << pageWith(plain + "{}") << true << QString() << -1 << QStringList{};
    // C++ turns this \n into a real line break, which JSON does not allow unescaped inside a
    // string.
    QTest::newRow("a raw line break in a string")
        << pageWith("{\"name\":\"a\nb\",\"sheet\":\"" + sheet + "\",\"media\":[]}") << true
        << QString() << -1 << QStringList{};
    // The JSON is whole here and just the closing tag is gone. The opening tag already marks the
    // page as an exported one, so it is broken and not merely "no page of ours".
    QTest::newRow("a page that ends inside the block")
        << pageWith(plain).left(pageWith(plain).indexOf("</script>")) << true << QString() << -1
        << QStringList{};
    // The brackets balance and sit under an unknown key, so depth alone is the reason to refuse. A
    // reader that called itself for each level without a limit could run out of stack here.
    QTest::newRow("nested far too deep")
        << pageWith("{\"x\":" + QByteArray(100000, '[') + QByteArray(100000, ']') +
                    ",\"sheet\":\"" + sheet + "\",\"media\":[]}")
        << true << QString() << -1 << QStringList{};
}

void OnePageReadingTest::handWrittenBlock_readAsThePlayerReadsIt() {
    QFETCH(QByteArray, page);
    QFETCH(bool, broken);
    QFETCH(QString, name);
    QFETCH(int, passMark);
    QFETCH(QStringList, media);
    // The bytes are passed in directly; the path serves to name the page in the error text checked
    // below.
    const Result<std::optional<PageBundle>> read = readPageBundle(page, u"/aula/p.html"_s);
    if (broken) {
        QVERIFY(!read);
        QCOMPARE(read.error().reason,
                 u"La pàgina «/aula/p.html» està malmesa: no se'n pot llegir la fitxa. Torna-la a "
                 u"exportar des del programa."_s);
        return;
    }
    QVERIFY2(read, read ? "" : qPrintable(read.error().reason));
    if (passMark == -2) {
        QVERIFY(!read->has_value());
        return;
    }
    QVERIFY(read->has_value());
    QCOMPARE((*read)->sheetBytes, QByteArray("<HTML>fitxa</HTML>\r\n"));
    QCOMPARE((*read)->sheetName, name);
    QCOMPARE((*read)->passMark.value_or(-1), passMark);
    QStringList paths;
    for (const PageContent::Medium &medium : (*read)->media) {
        paths.append(medium.path);
        QCOMPARE(medium.bytes, QByteArray("GIF89a"));
    }
    QCOMPARE(paths, media);
}

void OnePageReadingTest::placeBesideSheet_staysInTheSheetsFolder_data() {
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("place"); // a null text for nowhere
    QTest::newRow("a name") << u"gat.gif"_s << u"gat.gif"_s;
    QTest::newRow("relative, either separator")
        << u" imatges\\animals/./gat.gif "_s << u"imatges/animals/gat.gif"_s;
    // An absolute path, in each of the three styles from here on, is cut down to its file name, so
    // the medium lands right beside the sheet.
    QTest::newRow("Windows absolute") << u"C:\\Users\\anna\\gat.gif"_s << u"gat.gif"_s;
    QTest::newRow("UNC") << u"\\\\servidor\\sons\\bé.au"_s << u"bé.au"_s;
    QTest::newRow("Unix absolute") << u"/home/anna/sons/fi.au"_s << u"fi.au"_s;
    QTest::newRow("climbing out") << u"..\\comuns\\gat.gif"_s << QString();
    // The first ".." only cancels "imatges"; the second one leaves the sheet's folder, so the
    // whole path has no place.
    QTest::newRow("climbing out on the way") << u"imatges/../../gat.gif"_s << QString();
    QTest::newRow("no image or sound") << u".bashrc"_s << QString();
    QTest::newRow("a page") << u"index.html"_s << QString();
    // The _s literal keeps its full length, so the NUL stays inside the string. The name is
    // refused even though it ends in ".gif".
    QTest::newRow("a NUL") << u"gat\0.gif"_s << QString();
}

void OnePageReadingTest::placeBesideSheet_staysInTheSheetsFolder() {
    QFETCH(QString, written);
    QFETCH(QString, place);
    // A null text stands for nowhere, so isNull() is asked and not isEmpty().
    QCOMPARE(placeBesideSheet(written),
             place.isNull() ? std::nullopt : std::optional<QString>(place));
}

void OnePageReadingTest::fileThatIsNoRegularFile_refusedWithoutHanging_data() {
    QTest::addColumn<QString>("name"); // in the test's folder, or an absolute path
    QTest::addColumn<QString>("said");
    QTest::newRow("missing") << u"cap.html"_s << u"No es pot llegir el fitxer"_s;
    QTest::newRow("a folder") << u"carpeta"_s << u"No es pot llegir el fitxer"_s;
    // A FIFO nobody writes to would hang the open or the read.
    QTest::newRow("a FIFO") << u"canonada.html"_s << u"No es pot llegir el fitxer"_s;
    // Reading this device to its end would go on without limit.
    QTest::newRow("a device") << u"/dev/zero"_s << u"No es pot llegir el fitxer"_s;
    // On Linux this counts as a regular file with a reported size of 0, so a check of the file
    // type alone would not stop it.
    QTest::newRow("a pseudo-file") << u"/proc/self/environ"_s << u"No es pot llegir el fitxer"_s;
}

void OnePageReadingTest::fileThatIsNoRegularFile_refusedWithoutHanging() {
    QFETCH(QString, name);
    QFETCH(QString, said);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QDir(folder.path()).mkdir(u"carpeta"_s));
    const QString fifo = folder.filePath(u"canonada.html"_s);
    // The FIFO is made for each row, and nothing opens its other end. encodeName gives mkfifo the
    // path in the bytes the file system uses.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString path = QDir::isAbsolutePath(name) ? name : folder.filePath(name);
    const Result<std::optional<PageBundle>> read = readPageBundleFile(path);
    // A file that cannot be read is an error, not a success without a bundle; that outcome is for
    // files that were read and hold no block.
    QVERIFY(!read);
    QVERIFY2(read.error().reason.contains(said), qPrintable(read.error().reason));
    QCOMPARE(read.error().fileName, path);
}

QTEST_MAIN(OnePageReadingTest)
#include "tst_onepagereading.moc"
