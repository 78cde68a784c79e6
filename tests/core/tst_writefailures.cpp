#include "HiddenTextSheetWriter.h"
#include "RelationSheetWriter.h"
#include "ScriptedRandom.h"
#include "SheetPages.h"
#include "TestSheetWriter.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using namespace fitxes;
using namespace fitxes::testing;

namespace {

using Writer = std::function<WriteResult(const QString &)>;

struct NamedWriter {
    const char *kind;
    Writer write;
};

// Each writer over a small record of its kind.
QList<NamedWriter> everyWriter(SheetData &data, ScriptedRandom &random) {
    data.TitolFitxa = u"Nova"_s;
    data.NumBotons = 2;
    data.ContingutEsquerra = data.ContingutDreta = kindCode(ContentKind::Texte);
    data.NumPreguntes = 1;
    data.NumRespostes = 3;
    data.FormatPreguntes[1] = data.FormatRespostes[1] = kindCode(ContentKind::Texte);
    data.Textes = u"Una nova fitxa"_s;
    data.SeguentParaula = 1;
    return {
        {"relation", [&](const QString &path) { return writeRelationSheet(data, path, random); }},
        {"test", [&](const QString &path) { return writeTestSheet(data, path); }},
        {"hidden text", [&](const QString &path) { return writeHiddenTextSheet(data, path); }},
    };
}

// Every entry under a folder with its permission bits and, for a file, its bytes.
QMap<QString, QByteArray> folderState(const QString &folder) {
    QMap<QString, QByteArray> state;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        QByteArray entry = QByteArray::number(int(info.permissions()), 16) + ':';
        if (info.isFile())
            entry += readBytes(path);
        state.insert(QDir(folder).relativeFilePath(path), entry);
    }
    return state;
}

bool writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class WriteFailuresTest final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void failure_earlierFilesIntactNoTemporaryLeft_data();
    void failure_earlierFilesIntactNoTemporaryLeft();
    void fullDisk_earlierSheetIntactNoTemporaryLeft();
    void success_replacesWholeAndKeepsPermissions();
    void success_throughALinkReplacesTheLinkedFile();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_startFolder;
    const QByteArray m_earlier = "<HTML>\r\nthe earlier sheet \xE9\r\n</HTML>\r\n";
};

void WriteFailuresTest::init() {
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_startFolder = QDir::currentPath();
    // Names are taken relative to the folder the program runs in.
    QVERIFY(QDir::setCurrent(m_folder->path()));
    QVERIFY(writeFile(u"Fitxa.htm"_s, m_earlier));
    QVERIFY(QDir().mkdir(u"Carpeta.htm"_s));
    QVERIFY(writeFile(u"Carpeta.htm/dins.txt"_s, "inside"));
    QVERIFY(writeFile(u"NomesLectura.htm"_s, m_earlier));
    QVERIFY(QFile::setPermissions(u"NomesLectura.htm"_s, QFile::ReadOwner | QFile::ReadUser |
                                                             QFile::ReadGroup | QFile::ReadOther));
}

void WriteFailuresTest::cleanup() {
    QFile::setPermissions(m_folder->filePath(u"NomesLectura.htm"_s),
                          QFile::ReadOwner | QFile::WriteOwner);
    QDir::setCurrent(m_startFolder);
    m_folder.reset();
}

void WriteFailuresTest::failure_earlierFilesIntactNoTemporaryLeft_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("missing folder") << u"NoHiEs/Fitxa.htm"_s;
    QTest::newRow("missing folder, absolute") << u"/fitxes-no-such-folder/Fitxa.htm"_s;
    QTest::newRow("empty name") << QString();
    QTest::newRow("name longer than 255 bytes") << QString(252, u'a') + u".htm"_s;
    QTest::newRow("name longer in bytes than in characters") << QString(130, u'\u00E9') + u".htm"_s;
    QTest::newRow("folder as target") << u"Carpeta.htm"_s;
    QTest::newRow("name ending in a slash") << u"Carpeta.htm/"_s;
    QTest::newRow("file inside a file") << u"Fitxa.htm/nova.htm"_s;
    // Cut at the NUL, the name would be the earlier sheet's.
    QTest::newRow("NUL inside the name") << u"Fitxa.htm"_s + QChar(u'\0') + u".nova"_s;
    QTest::newRow("read-only file, even for root") << u"NomesLectura.htm"_s;
}

void WriteFailuresTest::failure_earlierFilesIntactNoTemporaryLeft() {
    QFETCH(QString, name);
    const QMap<QString, QByteArray> before = folderState(m_folder->path());
    SheetData data;
    ScriptedRandom random;
    for (const NamedWriter &writer : everyWriter(data, random)) {
        const WriteResult result = writer.write(name);
        QVERIFY2(result, writer.kind);
        QCOMPARE(result->fileName, name);
        QVERIFY2(!result->reason.isEmpty(), writer.kind);
        QCOMPARE(folderState(m_folder->path()), before);
    }
}

void WriteFailuresTest::fullDisk_earlierSheetIntactNoTemporaryLeft() {
    if (::geteuid() != 0)
        QSKIP("a full disk is made by mounting a small tmpfs, which needs root");
    QTemporaryDir mountPoint;
    QVERIFY(mountPoint.isValid());
    const int mounted = QProcess::execute(
        u"mount"_s, {u"-t"_s, u"tmpfs"_s, u"-o"_s, u"size=64k"_s, u"tmpfs"_s, mountPoint.path()});
    if (mounted != 0)
        QSKIP("a small tmpfs could not be mounted to fill");
    const auto unmount = qScopeGuard([&] { QProcess::execute(u"umount"_s, {mountPoint.path()}); });

    SheetData data;
    data.Textes = u"Un text curt."_s;
    data.SeguentParaula = 1;
    const QString sheet = mountPoint.filePath(u"Text1.htm"_s);
    QVERIFY(!writeHiddenTextSheet(data, sheet));
    const QByteArray earlier = readBytes(sheet);
    QVERIFY(!earlier.isEmpty());

    // Fill the disk, then give back two pages: room for a small file, not for the sheet.
    const QString fillerPath = mountPoint.filePath(u"filler"_s);
    QFile filler(fillerPath);
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size()) {
    }
    filler.close();
    QVERIFY(filler.resize(filler.size() - 2 * 4096));
    const QMap<QString, QByteArray> before = folderState(mountPoint.path());

    // Larger than the room left, then larger than what the channel holds before writing out.
    for (const qsizetype length : {40 * 1024, 300 * 1024}) {
        data.Textes = QString(length, u'x');
        const WriteResult result = writeHiddenTextSheet(data, sheet);
        QVERIFY(result);
        QCOMPARE(result->fileName, sheet);
        QCOMPARE(result->reason, qt_error_string(ENOSPC));
        QCOMPARE(readBytes(sheet), earlier);
        QCOMPARE(folderState(mountPoint.path()), before);
    }

    // The room given back is still there for a sheet that fits.
    data.Textes = u"Un altre text curt."_s;
    QVERIFY(!writeHiddenTextSheet(data, sheet));
    QVERIFY(readBytes(sheet).contains("Un altre text curt."));
}

void WriteFailuresTest::success_replacesWholeAndKeepsPermissions() {
    const QFile::Permissions ownerAndGroup = QFile::ReadOwner | QFile::WriteOwner |
                                             QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup;
    QVERIFY(writeFile(u"Fitxa.htm"_s, QByteArray(100000, 'x')));
    QVERIFY(QFile::setPermissions(u"Fitxa.htm"_s, ownerAndGroup));
    SheetData data;
    ScriptedRandom random;
    for (const NamedWriter &writer : everyWriter(data, random)) {
        QVERIFY2(!writer.write(u"Fitxa.htm"_s), writer.kind);
        const QByteArray page = readBytes(u"Fitxa.htm"_s);
        QVERIFY2(page.startsWith("<HTML>\r\n") && page.endsWith("</HTML>\r\n"), writer.kind);
        QVERIFY(page.size() < 2000);
        QCOMPARE(QFile::permissions(u"Fitxa.htm"_s), ownerAndGroup);
    }
    QCOMPARE(folderEntries(m_folder->path()),
             (QStringList{u"Carpeta.htm"_s, u"Fitxa.htm"_s, u"NomesLectura.htm"_s}));
}

void WriteFailuresTest::success_throughALinkReplacesTheLinkedFile() {
    QVERIFY(QFile::link(u"Fitxa.htm"_s, u"Enllac.htm"_s));
    SheetData data;
    data.Textes = u"per l'enllac"_s;
    data.SeguentParaula = 1;
    QVERIFY(!writeHiddenTextSheet(data, u"Enllac.htm"_s));
    QVERIFY(QFileInfo(u"Enllac.htm"_s).isSymLink());
    QVERIFY(readBytes(u"Fitxa.htm"_s).contains("per l'enllac"));
}

QTEST_GUILESS_MAIN(WriteFailuresTest)
#include "tst_writefailures.moc"
