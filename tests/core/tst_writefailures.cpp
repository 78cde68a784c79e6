/*
 * Checks that writing a sheet either replaces its target whole or leaves the folder as it was and
 * gives the right file name and reason. Before each row, init builds a fresh folder, makes it the
 * current one and fills it; cleanup leaves that folder and deletes it. Failure rows first make the
 * odd entries they need, then record the folder's state, then run three writers against the same
 * name. The disk tests work inside a child process on a small mounted file system, and report back
 * through a string that is empty on success.
 */
#include "ChildProcess.h"
#include "HiddenTextSheetWriter.h"
#include "RelationSheetWriter.h"
#include "ScriptedRandom.h"
#include "SheetPages.h"
#include "SystemErrorText.h"
#include "TestSheetWriter.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using namespace fitxes;
using namespace fitxes::testing;

namespace {

using Writer = std::function<Result<void>(const QString &)>;

// Pairs a writer with the label that QVERIFY2 prints, so a failed check inside the loop over
// writers says which of them was running.
struct NamedWriter {
    const char *kind;
    Writer write;
};

// Each writer over a small record of its kind.
QList<NamedWriter> everyWriter(SheetData &data, ScriptedRandom &random) {
    // The lambdas below hold references to data and random, so both must outlive the returned
    // list. The three also share this one record: a change one of them makes to it is seen by the
    // next.
    data.TitolFitxa = u"Nova"_s;
    data.NumBotons = 2;
    data.ContingutEsquerra = data.ContingutDreta = ContentKind::Texte;
    // With one question and three answers, the formats are set at index 1, not 0.
    data.NumPreguntes = 1;
    data.NumRespostes = 3;
    data.FormatPreguntes[1] = data.FormatRespostes[1] = ContentKind::Texte;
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
    // Keys are paths relative to the folder, so two states compare equal only if the same entries
    // exist with the same permissions and the same contents.
    QMap<QString, QByteArray> state;
    // Hidden brings in names that start with a dot, and System brings in FIFOs, sockets, devices
    // and dangling links. Without these flags a leftover of that kind would go unnoticed. Links to
    // folders are not followed.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        QByteArray entry = QByteArray::number(int(info.permissions()), 16) + ':';
        // Only regular files, or links to them, are read. Opening a FIFO for reading would block
        // until somebody opened it for writing.
        if (info.isFile())
            entry += readBytes(path);
        state.insert(QDir(folder).relativeFilePath(path), entry);
    }
    return state;
}

// The entries some failure rows need beside the usual ones, in the current folder.
enum class Fixture { None, Devices, Fifo, Socket, Links, SharedFolder };

// Reads errno when called, so it has to come straight after the failed call, before anything else
// can change errno.
QString systemReason(const char *what) {
    return QString::fromLatin1(what) + u": "_s + QString::fromLocal8Bit(std::strerror(errno));
}

// Devices of our own where we may make them. Without root, links to the system's devices
// stand for them: those cannot be replaced without root anyway.
QString makeDevices() {
    if (::geteuid() == 0) {
        if (::mknod("Dispositiu.htm", S_IFCHR | 0666, makedev(1, 3)) != 0 ||
            ::mknod("Bloc.htm", S_IFBLK | 0666, makedev(7, 0)) != 0)
            return systemReason("mknod");
    } else {
        // The first block device found under /dev is enough, because it is only linked to. Entries
        // that stat cannot read are passed over.
        QDirIterator blocks(u"/dev"_s, QDir::System);
        QString block;
        while (block.isEmpty() && blocks.hasNext()) {
            blocks.next();
            struct stat status;
            if (::stat(QFile::encodeName(blocks.filePath()).constData(), &status) == 0 &&
                S_ISBLK(status.st_mode))
                block = blocks.filePath();
        }
        if (block.isEmpty())
            return u"no block device to link to"_s;
        if (!QFile::link(u"/dev/null"_s, u"Dispositiu.htm"_s) || !QFile::link(block, u"Bloc.htm"_s))
            return u"links to devices could not be made"_s;
    }
    // The link is relative, so it names the entry beside it. Without root that entry is itself a
    // link, and the device is then reached through two links.
    if (::symlink("Dispositiu.htm", "EnllacDispositiu.htm") != 0)
        return systemReason("symlink");
    return {};
}

// Binding creates the socket's entry in the current folder, and the entry stays after the
// descriptor is closed. That is why the socket can be closed here and still serve as a target.
QString makeSocket() {
    // The braces zero the whole address, so no stray bytes follow the name in the path field.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, "Socol.htm");
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return systemReason("socket");
    const bool bound =
        ::bind(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    // The reason is taken before close, which may set errno itself.
    QString reason = bound ? QString() : systemReason("bind");
    ::close(socket);
    return reason;
}

// A folder anybody may write in, like /tmp, where another user left links to a sheet and to a
// file that does not exist yet.
QString makeSharedFolder() {
    if (::geteuid() != 0)
        return u"a link of another user is made by root"_s;
    constexpr uid_t Other = 65534;
    // The mode given to mkdir is cut by the umask, so chmod sets it again in full: writing for
    // everybody, plus the sticky bit. lchown changes the owner of the link itself; chown would
    // follow it, and would fail on the link whose target does not exist.
    if (::mkdir("Comuna", 01777) != 0 || ::chmod("Comuna", 01777) != 0 ||
        ::symlink("../Fitxa.htm", "Comuna/Existent.htm") != 0 ||
        ::symlink("../Nova.htm", "Comuna/Nova.htm") != 0 ||
        ::lchown("Comuna/Existent.htm", Other, Other) != 0 ||
        ::lchown("Comuna/Nova.htm", Other, Other) != 0)
        return systemReason("shared folder");
    return {};
}

// Makes the entries in the current folder, which init has set to the temporary one. Gives an empty
// string once they exist, otherwise the reason they could not be made.
QString make(Fixture fixture) {
    switch (fixture) {
    case Fixture::None:
        return {};
    case Fixture::Devices:
        return makeDevices();
    case Fixture::Fifo:
        return ::mkfifo("Canonada.htm", 0666) == 0 ? QString() : systemReason("mkfifo");
    case Fixture::Socket:
        return makeSocket();
    case Fixture::SharedFolder:
        return makeSharedFolder();
    case Fixture::Links:
        // The first two links name each other, so following either one never ends. symlink does
        // not ask whether its target exists, so the first can be made before the second.
        if (::symlink("Bucle2.htm", "Bucle.htm") != 0 ||
            ::symlink("Bucle.htm", "Bucle2.htm") != 0 ||
            ::symlink("NoHiEs/Nova.htm", "Perdut.htm") != 0)
            return systemReason("symlink");
        return {};
    }
    return {};
}

// Leaves the enclosing function with the line and the text of the failed condition, so it fits
// only functions that return a QString. The functions that use it run in a child process and hand
// their outcome back as a string. The do-while makes it a single statement.
#define FULL_DISK_CHECK(condition)                                                                 \
    do {                                                                                           \
        if (!(condition))                                                                          \
            return QStringLiteral("line %1: %2").arg(__LINE__).arg(QLatin1String(#condition));     \
    } while (false)

// The sheet each disk test writes first.
SheetData shortText() {
    // SeguentParaula is the index of the next free word and words start at 1, so 1 means that no
    // word is hidden.
    SheetData data;
    data.Textes = u"Un text curt."_s;
    data.SeguentParaula = 1;
    return data;
}

// On an empty small file system: a sheet, then the disk filled but for two pages, and sheets
// too large for them. Gives what went wrong, empty when nothing did.
QString fullDiskFailures(const QString &folder) {
    SheetData data = shortText();
    const QString sheet = QDir(folder).filePath(u"Text1.htm"_s);
    FULL_DISK_CHECK(writeHiddenTextSheet(data, sheet));
    const QByteArray earlier = readBytes(sheet);
    FULL_DISK_CHECK(!earlier.isEmpty());

    QFile filler(QDir(folder).filePath(u"filler"_s));
    // Unbuffered, so that each write reaches the file system and the loop below sees at once when
    // the room ends.
    FULL_DISK_CHECK(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'f');
    // Stops at the first write that fails or comes up short, which means the file system is full.
    while (filler.write(block) == block.size()) {
    }
    filler.close();
    // Cutting 8192 bytes off the filler frees two blocks: some room to begin a write, but far too
    // little for the 40 KiB text.
    FULL_DISK_CHECK(filler.resize(filler.size() - 2 * 4096));
    // Taken once the filler has its final size, so that any later difference comes from the failed
    // writes.
    const QMap<QString, QByteArray> before = folderState(folder);

    // Larger than the room left, then larger than what the channel holds before writing out.
    // Lines of 32 characters: the record's text is marked whole even where nothing was written.
    for (const qsizetype length : {40 * 1024, 2 * 1024 * 1024}) {
        // 30 letters and CR LF make 32 characters, so 40 KiB gives 1280 lines and 2 MiB gives
        // 65536.
        data.Textes = u"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\r\n"_s.repeated(length / 32);
        data.NumSalts = length / 32;
        const Result<void> result = writeHiddenTextSheet(data, sheet);
        // The writer turns each CR LF in the record into CR and a tilde. No LF may remain, and
        // there must be one tilde for each line, 1280 in the first round.
        FULL_DISK_CHECK(!data.Textes.contains(u'\n'));
        FULL_DISK_CHECK(data.Textes.count(u'~') == length / 32);
        FULL_DISK_CHECK(!result);
        FULL_DISK_CHECK(result.error().fileName == sheet);
        // Compared by hand rather than with the macro, so that the message shows the reason that
        // came instead.
        if (result.error().reason != systemErrorText(ENOSPC))
            return u"the reason given is "_s + result.error().reason;
        FULL_DISK_CHECK(readBytes(sheet) == earlier);
        // Also catches a temporary file left behind, and any change to the filler.
        FULL_DISK_CHECK(folderState(folder) == before);
    }

    // The room given back is still there for a sheet that fits.
    data.Textes = u"Un altre text curt."_s;
    // The disk still has only the two freed blocks, so this write succeeds only if the failed ones
    // gave back what they took.
    FULL_DISK_CHECK(writeHiddenTextSheet(data, sheet));
    FULL_DISK_CHECK(readBytes(sheet).contains("Un altre text curt."));
    return {};
}

// On a small file system made read-only after a sheet was written on it: that sheet and a new
// one are refused for that reason, not for a permission the files do have.
QString readOnlyDiskFailures(const QString &folder) {
    SheetData data = shortText();
    const QString sheet = QDir(folder).filePath(u"Text1.htm"_s);
    FULL_DISK_CHECK(writeHiddenTextSheet(data, sheet));
    const QByteArray earlier = readBytes(sheet);
    // Remounted only after the first sheet is written and closed, since nothing can be created
    // afterwards. The mount belongs to the child's own namespace, so the rest of the system is not
    // touched.
    FULL_DISK_CHECK(::mount(nullptr, QFile::encodeName(folder).constData(), nullptr,
                            MS_REMOUNT | MS_RDONLY, nullptr) == 0);
    // One name exists and the other does not, so both replacing and creating are tried.
    for (const QString &name : {sheet, QDir(folder).filePath(u"Text2.htm"_s)}) {
        const Result<void> result = writeHiddenTextSheet(data, name);
        FULL_DISK_CHECK(!result);
        if (result.error().reason != systemErrorText(EROFS))
            return u"the reason given is "_s + result.error().reason;
    }
    FULL_DISK_CHECK(readBytes(sheet) == earlier);
    // The second sheet must not exist even as an empty file, and no temporary may stand beside the
    // first.
    FULL_DISK_CHECK(folderEntries(folder) == QStringList{u"Text1.htm"_s});
    return {};
}

} // namespace

class WriteFailuresTest final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void failure_earlierFilesIntactNoTemporaryLeft_data();
    void failure_earlierFilesIntactNoTemporaryLeft();
    void fullDisk_earlierSheetIntactNoTemporaryLeft_data();
    void fullDisk_earlierSheetIntactNoTemporaryLeft();
    void readOnlyDisk_reasonSaysSo();
    void success_replacesWholeAndKeepsPermissions();
    void success_throughLinksWritesTheFileTheyName_data();
    void success_throughLinksWritesTheFileTheyName();

private:
    // Held by pointer so that init can make a new folder for each row and cleanup can delete it.
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_startFolder;
    // Holds a byte above 127, so a change of encoding would show up as well as a change of text.
    // The space after the escape ends its hexadecimal digits.
    const QByteArray m_earlier = "<HTML>\r\nthe earlier sheet \xE9\r\n</HTML>\r\n";
};

void WriteFailuresTest::init() {
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    // Must be read before the current folder changes, since cleanup returns to it.
    m_startFolder = QDir::currentPath();
    // Names are taken relative to the folder the program runs in.
    QVERIFY(QDir::setCurrent(m_folder->path()));
    QVERIFY(writeBytes(u"Fitxa.htm"_s, m_earlier));
    QVERIFY(QDir().mkdir(u"Carpeta.htm"_s));
    // With a file inside, the folder's recorded state also shows whether its contents were
    // touched.
    QVERIFY(writeBytes(u"Carpeta.htm/dins.txt"_s, "inside"));
    QVERIFY(writeBytes(u"NomesLectura.htm"_s, m_earlier));
    QVERIFY(QFile::setPermissions(u"NomesLectura.htm"_s, QFile::ReadOwner | QFile::ReadUser |
                                                             QFile::ReadGroup | QFile::ReadOther));
}

// Qt Test runs this after a failed row too. The current folder is left before it is deleted;
// otherwise the next init would read its start folder from one that no longer exists.
void WriteFailuresTest::cleanup() {
    QFile::setPermissions(m_folder->filePath(u"NomesLectura.htm"_s),
                          QFile::ReadOwner | QFile::WriteOwner);
    QDir::setCurrent(m_startFolder);
    m_folder.reset();
}

void WriteFailuresTest::failure_earlierFilesIntactNoTemporaryLeft_data() {
    QTest::addColumn<Fixture>("fixture");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    const QString missing = systemErrorText(ENOENT);
    const QString tooLong = systemErrorText(ENAMETOOLONG);
    const QString folder = systemErrorText(EISDIR);
    const QString device = u"És un dispositiu, no un fitxer normal"_s;
    QTest::newRow("missing folder") << Fixture::None << u"NoHiEs/Fitxa.htm"_s << missing;
    QTest::newRow("missing folder, absolute")
        << Fixture::None << u"/fitxes-no-such-folder/Fitxa.htm"_s << missing;
    QTest::newRow("empty name") << Fixture::None << QString() << missing;
    // 252 letters and the four of the ending make 256 bytes, one over the limit.
    QTest::newRow("name longer than 255 bytes")
        << Fixture::None << QString(252, u'a') + u".htm"_s << tooLong;
    // Only 134 characters, but each accented letter takes two bytes in UTF-8: 2 * 130 + 4 = 264
    // bytes.
    QTest::newRow("name longer in bytes than in characters")
        << Fixture::None << QString(130, u'\u00E9') + u".htm"_s << tooLong;
    // No single part is too long here: 400 parts of 11 bytes and the 9 of the file name add up to
    // 4409 bytes, more than the 4096 of PATH_MAX on Linux.
    QTest::newRow("path longer than PATH_MAX")
        << Fixture::None << u"abcdefghij/"_s.repeated(400) + u"Fitxa.htm"_s << tooLong;
    QTest::newRow("folder as target") << Fixture::None << u"Carpeta.htm"_s << folder;
    QTest::newRow("name ending in a slash") << Fixture::None << u"Carpeta.htm/"_s << folder;
    // A regular file stands where the path needs a folder.
    QTest::newRow("file inside a file")
        << Fixture::None << u"Fitxa.htm/nova.htm"_s << systemErrorText(ENOTDIR);
    // Cut at the NUL, the name would be the earlier sheet's.
    QTest::newRow("NUL inside the name")
        << Fixture::None << u"Fitxa.htm"_s + QChar(u'\0') + u".nova"_s
        << u"El nom conté un caràcter nul"_s;
    QTest::newRow("read-only file, even for root")
        << Fixture::None << u"NomesLectura.htm"_s << systemErrorText(EACCES);
    // As root, a sheet named /dev/null would replace the system's /dev/null.
    QTest::newRow("character device") << Fixture::Devices << u"Dispositiu.htm"_s << device;
    QTest::newRow("block device") << Fixture::Devices << u"Bloc.htm"_s << device;
    QTest::newRow("link to a device") << Fixture::Devices << u"EnllacDispositiu.htm"_s << device;
    QTest::newRow("FIFO") << Fixture::Fifo << u"Canonada.htm"_s
                          << u"És una canonada (FIFO), no un fitxer normal"_s;
    QTest::newRow("socket") << Fixture::Socket << u"Socol.htm"_s
                            << u"És un sòcol, no un fitxer normal"_s;
    QTest::newRow("links in a loop") << Fixture::Links << u"Bucle.htm"_s << systemErrorText(ELOOP);
    QTest::newRow("another user's link to a sheet in a shared folder")
        << Fixture::SharedFolder << u"Comuna/Existent.htm"_s << systemErrorText(EACCES);
    QTest::newRow("another user's dangling link in a shared folder")
        << Fixture::SharedFolder << u"Comuna/Nova.htm"_s << systemErrorText(EACCES);
    // The link itself exists; it is the folder inside its target that is missing.
    QTest::newRow("dangling link into a missing folder")
        << Fixture::Links << u"Perdut.htm"_s << missing;
}

void WriteFailuresTest::failure_earlierFilesIntactNoTemporaryLeft() {
    QFETCH(Fixture, fixture);
    QFETCH(QString, name);
    QFETCH(QString, reason);
    // Made before the state is recorded, so that the row's own entries count as already there.
    const QString unmade = make(fixture);
    if (!unmade.isEmpty())
        FITXES_CANNOT_RUN(unmade);
    const QMap<QString, QByteArray> before = folderState(m_folder->path());
    SheetData data;
    ScriptedRandom random;
    for (const NamedWriter &writer : everyWriter(data, random)) {
        const Result<void> result = writer.write(name);
        QVERIFY2(!result, writer.kind);
        // The error must carry the name just as it was given, not made absolute and not resolved
        // through links.
        QCOMPARE(result.error().fileName, name);
        QCOMPARE(result.error().reason, reason);
        // Compared after each writer, so that a trace left by one is not blamed on the next.
        QCOMPARE(folderState(m_folder->path()), before);
    }
}

void WriteFailuresTest::fullDisk_earlierSheetIntactNoTemporaryLeft_data() {
    QTest::addColumn<bool>("unnamed");
    QTest::newRow("unnamed file") << true;
    QTest::newRow("named file, where unnamed files are refused") << false;
}

void WriteFailuresTest::fullDisk_earlierSheetIntactNoTemporaryLeft() {
    QFETCH(bool, unnamed);
    QTemporaryDir mountPoint;
    QVERIFY(mountPoint.isValid());
    // The small tmpfs is mounted where only a child sees it, which needs no root.
    const QString failure = inChild([&] {
        // The order matters: the tmpfs may only be mounted once the child has its own namespace,
        // and unnamed files are refused last. Each step runs only if the earlier ones gave no
        // reason to stop.
        QString reason = enterOwnMountNamespace();
        if (reason.isEmpty())
            reason = mountSmallTmpfs(QFile::encodeName(mountPoint.path()), "64k");
        if (reason.isEmpty() && !unnamed)
            reason = refuseUnnamedFiles();
        return reason.isEmpty() ? fullDiskFailures(mountPoint.path()) : reason;
    });
    // The same string carries two outcomes: with the mark in front the setup is not possible here,
    // and without it a check failed. The mark is cut off before the reason is shown.
    if (failure.startsWith(CannotRunMark))
        FITXES_CANNOT_RUN(failure.mid(CannotRunMark.size()));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void WriteFailuresTest::readOnlyDisk_reasonSaysSo() {
    QTemporaryDir mountPoint;
    QVERIFY(mountPoint.isValid());
    // The mount vanishes with the child's namespace, so the parent can still delete the folder
    // although the file system in it was made read-only.
    const QString failure = inChild([&] {
        QString reason = enterOwnMountNamespace();
        if (reason.isEmpty())
            reason = mountSmallTmpfs(QFile::encodeName(mountPoint.path()), "64k");
        return reason.isEmpty() ? readOnlyDiskFailures(mountPoint.path()) : reason;
    });
    if (failure.startsWith(CannotRunMark))
        FITXES_CANNOT_RUN(failure.mid(CannotRunMark.size()));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void WriteFailuresTest::success_replacesWholeAndKeepsPermissions() {
    // Mode 0640 in Unix terms. The User flags repeat the owner's, because QFile::permissions also
    // reports what the current user may do and the comparison is exact.
    const QFile::Permissions ownerAndGroup = QFile::ReadOwner | QFile::WriteOwner |
                                             QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup;
    // Far longer than any page written here, so a write over the old bytes that did not cut the
    // file would leave a tail of x. The size limit and the check of the page's end below would
    // show it.
    QVERIFY(writeBytes(u"Fitxa.htm"_s, QByteArray(100000, 'x')));
    QVERIFY(QFile::setPermissions(u"Fitxa.htm"_s, ownerAndGroup));
    SheetData data;
    ScriptedRandom random;
    for (const NamedWriter &writer : everyWriter(data, random)) {
        QVERIFY2(writer.write(u"Fitxa.htm"_s), writer.kind);
        const QByteArray page = readBytes(u"Fitxa.htm"_s);
        QVERIFY2(page.startsWith("<HTML>\r\n") && page.endsWith("</HTML>\r\n"), writer.kind);
        QVERIFY(page.size() < 2000);
        QCOMPARE(QFile::permissions(u"Fitxa.htm"_s), ownerAndGroup);
    }
    QCOMPARE(folderEntries(m_folder->path()),
             (QStringList{u"Carpeta.htm"_s, u"Fitxa.htm"_s, u"NomesLectura.htm"_s}));
}

void WriteFailuresTest::success_throughLinksWritesTheFileTheyName_data() {
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sheet");
    // Each link as its name, then what it holds.
    QTest::newRow("link to a sheet")
        << QStringList{u"Enllac.htm"_s, u"Fitxa.htm"_s} << u"Enllac.htm"_s << u"Fitxa.htm"_s;
    // As editors do: the link says where the user keeps the sheet.
    QTest::newRow("dangling link creates the file it names")
        << QStringList{u"Enllac.htm"_s, u"Nova.htm"_s} << u"Enllac.htm"_s << u"Nova.htm"_s;
    // A relative link is resolved from the folder that holds it, not from the current one, so the
    // sheet lands in Carpeta.htm.
    QTest::newRow("dangling link in a folder names a file of that folder")
        << QStringList{u"Carpeta.htm/Enllac.htm"_s, u"Nova.htm"_s} << u"Carpeta.htm/Enllac.htm"_s
        << u"Carpeta.htm/Nova.htm"_s;
    // Enllac.htm leads to Carpeta.htm/Segon.htm, whose own target goes up one folder, ending at
    // Nova.htm in the start folder.
    QTest::newRow("chain of links") << QStringList{u"Enllac.htm"_s, u"Carpeta.htm/Segon.htm"_s,
                                                   u"Carpeta.htm/Segon.htm"_s, u"../Nova.htm"_s}
                                    << u"Enllac.htm"_s << u"Nova.htm"_s;
}

void WriteFailuresTest::success_throughLinksWritesTheFileTheyName() {
    QFETCH(QStringList, links);
    QFETCH(QString, name);
    QFETCH(QString, sheet);
    // The list is read in pairs, name first, while symlink takes the target first; hence i + 1
    // before i.
    for (qsizetype i = 0; i + 1 < links.size(); i += 2)
        QVERIFY(::symlink(qPrintable(links[i + 1]), qPrintable(links[i])) == 0);
    SheetData data;
    data.Textes = u"per l'enllac"_s;
    data.SeguentParaula = 1;
    QVERIFY(writeHiddenTextSheet(data, name));
    // The links must still be links: a writer that renamed its new file over the given name would
    // have replaced the first one.
    for (qsizetype i = 0; i + 1 < links.size(); i += 2)
        QVERIFY2(QFileInfo(links[i]).isSymLink(), qPrintable(links[i]));
    QVERIFY(QFileInfo(sheet).isFile());
    QVERIFY(readBytes(sheet).contains("per l'enllac"));
}

QTEST_GUILESS_MAIN(WriteFailuresTest)
#include "tst_writefailures.moc"
