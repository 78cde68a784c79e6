// The exports of the command line, run as a script would: the real program, no display.

#include "HiddenTextSheetWriter.h"
#include "PageBundle.h"
#include "SheetData.h"
#include "SheetPages.h"
#include "SocketFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using namespace fitxes;
using fitxes::testing::bytesIfAny;
using fitxes::testing::makeSocket;
using fitxes::testing::readBytes;
using fitxes::testing::writeBytes;

namespace {

// Runs the built program as a child process, with the arguments a script would give it, and checks
// its exit code, its standard error and the files it leaves. QtTest calls init() before each row,
// so each starts from a fresh temporary folder holding one good sheet and a few earlier files.
// Most tests make that folder the current one, start the program through runProgram() and judge
// the Run it returns. In the rows, 0 is a finished export, 1 a refused value or file, and 2
// arguments that do not go together.
struct Run {
    // Stays -1 for a run with no exit code of its own, one that crashed or did not end, so it
    // never equals a code the tests expect.
    int exitCode = -1;
    QString errors;
};

// In the child, before it becomes the program: root's uid stays, so the build tree and a
// private clone folder stay reachable, but none of root's powers, so permission bits hold for
// it as for anybody. Says why on standard error when it cannot.
void dropRootPowers() {
    // Between fork and exec only bare system calls are fit to use, hence write() and no stdio.
    // _exit() skips the exit handlers and buffers copied from the parent. The opening words of
    // Mark let a test tell a failed set-up from a failed export.
    const auto fail = [](const char *why) {
        static constexpr char Mark[] = "cannot run: the child could not drop root's powers: ";
        ::write(STDERR_FILENO, Mark, sizeof Mark - 1);
        ::write(STDERR_FILENO, why, std::strlen(why));
        ::write(STDERR_FILENO, "\n", 1);
        ::_exit(99);
    };
    // Root's program gets the bounding set at exec; emptied, it gets nothing.
    for (int power = 0; power <= 63; ++power) {
        // The loop covers all 64 bits a capability set can hold. Numbers the running kernel does
        // not know give EINVAL, which is no failure. This must come before capset below, because
        // dropping from the bounding set itself needs a capability.
        if (::prctl(PR_CAPBSET_DROP, power, 0, 0, 0) != 0 && errno != EINVAL)
            fail("the bounding set");
    }
    // Process id 0 means the caller itself. Version 3 of the interface spreads each set over two
    // 32-bit words, so the call takes an array; zeroed, it clears the effective, permitted and
    // inheritable sets together.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capset, &header, none) != 0)
        fail("capset");
}

// powerless: as root, the program runs without root's powers, for which permissions hold.
Run runProgram(const QStringList &arguments, bool powerless = false) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Exports need no display: none is given.
    environment.remove(u"DISPLAY"_s);
    environment.remove(u"WAYLAND_DISPLAY"_s);
    // A platform named in the tester's own environment, such as offscreen, would stand in for the
    // missing display and hide that an export asks for one.
    environment.remove(u"QT_QPA_PLATFORM"_s);
    program.setProcessEnvironment(environment);
    // The modifier runs in the child just before exec, so it has to be set before start(). Without
    // root there is nothing to drop: permission bits hold already.
    if (powerless && ::geteuid() == 0)
        program.setChildProcessModifier(dropRootPowers);
    // No working directory is set, so the child inherits the test's current one, and relative
    // names among the arguments are found there.
    program.start(QStringLiteral(FITXES_PROGRAM), arguments);
    // A hang fails here, after a time no export of these small sheets comes near.
    if (!program.waitForFinished(60000)) {
        // The wait can also fail because the program never started; errorString() then says so.
        // The second wait lets the killed child end, so that its last error output can be read
        // below.
        program.kill();
        program.waitForFinished();
        return {-1, u"the program did not end: "_s + program.errorString() + u'\n' +
                        QString::fromLocal8Bit(program.readAllStandardError())};
    }
    // After a crash exitCode() means nothing, so -1 is given in its place.
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
            QString::fromLocal8Bit(program.readAllStandardError())};
}

} // namespace

class ShareCommandTest final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void exports_exitCodesAndReasons_data();
    void exports_exitCodesAndReasons();
    void failedExport_folderRefusesNewFile_earlierFileKept_data();
    void failedExport_folderRefusesNewFile_earlierFileKept();
    void help_listsTheExports();
    void hostileSheet_refusedWithItsReason_data();
    void hostileSheet_refusedWithItsReason();
    void media_warnedWhole_outsideOnesNamedAndEmbedded();

private:
    // Optional so that init() can replace it: emplace() destroys the previous folder, files
    // included, before it makes the next one.
    std::optional<QTemporaryDir> m_folder;
};

void ShareCommandTest::init() {
    m_folder.emplace();
    QVERIFY(m_folder->isValid());
    SheetData data;
    data.TitolFitxa = u"El gat"_s;
    data.Textes = u"El gat menja peix."_s;
    // The sheet has one word, in slot 1: «gat» starts at index 3 of the text, counting from 0, and
    // SeguentParaula is 2, the slot after it.
    data.Paraules[1] = u"gat"_s;
    data.Punters[1] = 3;
    data.SeguentParaula = 2;
    // No file is written for this sound, so a good export has something to warn of, while fi.au,
    // written below, must go unmentioned.
    data.SoIncorrecte = u"sons\\mal.au"_s;
    data.SoFi = u"fi.au"_s;
    QVERIFY(writeHiddenTextSheet(data, m_folder->filePath(u"fitxa.htm"_s)));
    QVERIFY(writeBytes(m_folder->filePath(u"fi.au"_s), ".snd"));
    // The earlier files hold 7 bytes each, far under the 1000 the export test asks of a replaced
    // one.
    QVERIFY(writeBytes(m_folder->filePath(u"earlier.html"_s), "earlier"));
    QVERIFY(writeBytes(m_folder->filePath(u"earlier.zip"_s), "earlier"));
    QVERIFY(writeBytes(m_folder->filePath(u"no-fitxa.htm"_s), "<html>hola</html>"));
}

void ShareCommandTest::exports_exitCodesAndReasons_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    // A text the standard error holds; "fi.au" is found, "sons\mal.au" is not.
    QTest::addColumn<QString>("said");
    // The one file the run may write. Empty for a refused run, which matches no file name, so all
    // three files must then be as they were.
    QTest::addColumn<QString>("changed");

    QTest::newRow("page, a missing medium warned of")
        << QStringList{u"--export-html"_s, u"earlier.html"_s, u"fitxa.htm"_s} << 0
        << u"«sons\\mal.au»"_s << u"earlier.html"_s;
    QTest::newRow("package with a pass mark")
        << QStringList{u"--export-scorm"_s, u"earlier.zip"_s, u"--pass-mark"_s, u"70"_s,
                       u"fitxa.htm"_s}
        << 0 << u"«sons\\mal.au»"_s << u"earlier.zip"_s;
    QTest::newRow("new file in place of none")
        << QStringList{u"--export-scorm"_s, u"nou.zip"_s, u"fitxa.htm"_s} << 0 << u"Avís"_s
        << u"nou.zip"_s;
    QTest::newRow("pass mark above 100")
        << QStringList{u"--export-scorm"_s, u"earlier.zip"_s, u"--pass-mark"_s, u"101"_s,
                       u"fitxa.htm"_s}
        << 1 << u"«101» no és vàlid: ha de ser un nombre enter de 0 a 100"_s << QString();
    // Given with an equals sign, the value keeps its blanks within a single argument.
    QTest::newRow("pass mark with blanks around")
        << QStringList{u"--export-scorm"_s, u"earlier.zip"_s, u"--pass-mark= 70 "_s, u"fitxa.htm"_s}
        << 0 << u"«sons\\mal.au»"_s << u"earlier.zip"_s;
    // Qt's own conversion to a number takes a leading plus sign, so this row holds the program to
    // a stricter reading.
    QTest::newRow("pass mark with a sign")
        << QStringList{u"--export-scorm"_s, u"earlier.zip"_s, u"--pass-mark=+50"_s, u"fitxa.htm"_s}
        << 1 << u"«+50» no és vàlid"_s << QString();
    QTest::newRow("pass mark not a number") << QStringList{u"--export-scorm"_s, u"earlier.zip"_s,
                                                           u"--pass-mark=setanta"_s, u"fitxa.htm"_s}
                                            << 1 << u"«setanta» no és vàlid"_s << QString();
    QTest::newRow("sheet that does not exist")
        << QStringList{u"--export-html"_s, u"earlier.html"_s, u"cap.htm"_s} << 1
        << u"No es pot llegir el fitxer"_s << QString();
    QTest::newRow("page that is no sheet")
        << QStringList{u"--export-html"_s, u"earlier.html"_s, u"no-fitxa.htm"_s} << 1
        << u"no és una fitxa"_s << QString();
    QTest::newRow("output in a folder that does not exist")
        << QStringList{u"--export-html"_s, u"cap/pàgina.html"_s, u"fitxa.htm"_s} << 1
        << u"No s'ha pogut desar el fitxer"_s << QString();
    QTest::newRow("no sheet") << QStringList{u"--export-html"_s, u"earlier.html"_s} << 2
                              << u"Cal donar una sola fitxa"_s << QString();
    QTest::newRow("two sheets") << QStringList{u"--export-html"_s, u"earlier.html"_s,
                                               u"fitxa.htm"_s, u"fitxa.htm"_s}
                                << 2 << u"Cal donar una sola fitxa"_s << QString();
    QTest::newRow("no output") << QStringList{u"--export-scorm"_s} << 2 << u"--export-scorm"_s
                               << QString();
    QTest::newRow("pass mark without a package")
        << QStringList{u"--export-html"_s, u"earlier.html"_s, u"--pass-mark"_s, u"50"_s,
                       u"fitxa.htm"_s}
        << 2 << u"--pass-mark només va amb --export-scorm"_s << QString();
    QTest::newRow("two exports at once")
        << QStringList{u"--export-html"_s, u"earlier.html"_s, u"--export-scorm"_s, u"earlier.zip"_s,
                       u"fitxa.htm"_s}
        << 2 << u"Només es pot fer una cosa alhora"_s << QString();
}

void ShareCommandTest::exports_exitCodesAndReasons() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, said);
    QFETCH(QString, changed);
    QDir::setCurrent(m_folder->path());
    const QStringList files{u"earlier.html"_s, u"earlier.zip"_s, u"nou.zip"_s};
    QMap<QString, std::optional<QByteArray>> before;
    // A file that is not there is kept as an empty optional, so the comparison below also catches
    // one that appears when it should not, such as nou.zip after a refused run.
    for (const QString &file : files)
        before.insert(file, bytesIfAny(m_folder->filePath(file)));

    const Run run = runProgram(arguments);
    QVERIFY2(run.exitCode == exitCode, qPrintable(run.errors));
    QVERIFY2(run.errors.contains(said), qPrintable(run.errors));
    // Only a finished export is checked for this: fi.au lies beside the sheet, so a warning naming
    // it would be false.
    if (exitCode == 0)
        QVERIFY2(!run.errors.contains(u"«fi.au»"_s), qPrintable(run.errors));
    for (const QString &file : files) {
        const std::optional<QByteArray> after = bytesIfAny(m_folder->filePath(file));
        if (file == changed)
            QVERIFY2(after && after->size() > 1000, qPrintable(file));
        else
            QCOMPARE(after, before.value(file));
    }
}

void ShareCommandTest::failedExport_folderRefusesNewFile_earlierFileKept_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("output");
    QTest::newRow("page") << u"--export-html"_s << u"earlier.html"_s;
    QTest::newRow("package") << u"--export-scorm"_s << u"earlier.zip"_s;
}

void ShareCommandTest::failedExport_folderRefusesNewFile_earlierFileKept() {
    QFETCH(QString, option);
    QFETCH(QString, output);
    // The earlier file may be written by anybody; its folder takes no new file.
    const QString folder = m_folder->filePath(u"tancada"_s);
    QVERIFY(QDir().mkdir(folder));
    const QString target = QDir(folder).filePath(output);
    QVERIFY(writeBytes(target, "earlier, writable"));
    // With the file open to everybody, only the folder can refuse. A program that fell back to
    // overwriting the file in place would succeed here, and the byte comparison at the end would
    // show it.
    QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadOther | QFileDevice::WriteOther |
                                              QFileDevice::ReadGroup | QFileDevice::WriteGroup));
    QVERIFY(QFile::setPermissions(
        m_folder->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                              QFileDevice::ReadOther | QFileDevice::ExeOther));
    // Without its write bit the folder takes no new, renamed or deleted entry, while the execute
    // bit still lets the file in it be reached. It is closed last because the earlier file had to
    // be created in it first.
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                              QFileDevice::ReadOther | QFileDevice::ExeOther));
    // The child must be powerless: root with its powers ignores a missing write bit, and the
    // export would not fail at all.
    const Run run = runProgram({option, target, m_folder->filePath(u"fitxa.htm"_s)}, true);
    QVERIFY2(!run.errors.startsWith(u"cannot run: "_s), qPrintable(run.errors));
    // The folder is opened again before the checks that follow, since a failing one returns at
    // once and the temporary folder could not then be emptied.
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY2(run.exitCode == 1, qPrintable(run.errors));
    QVERIFY2(run.errors.contains(u"No s'ha pogut desar el fitxer «%1»"_s.arg(target)),
             qPrintable(run.errors));
    QCOMPARE(readBytes(target), QByteArray("earlier, writable"));
    // Hidden files are listed too, so a temporary file left behind by the failed export would
    // show.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{output});
}

void ShareCommandTest::help_listsTheExports() {
    // Started directly and not through runProgram(), which hands back standard error only; the
    // help is read from standard output.
    QProcess program;
    program.start(QStringLiteral(FITXES_PROGRAM), {u"--help"_s});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitCode(), 0);
    const QString help = QString::fromLocal8Bit(program.readAllStandardOutput());
    for (const QString &option : {u"--export-html SORTIDA"_s, u"--export-scorm SORTIDA"_s,
                                  u"--pass-mark N"_s, u"--preview"_s})
        QVERIFY2(help.contains(option), qPrintable(help));
}

void ShareCommandTest::hostileSheet_refusedWithItsReason_data() {
    QTest::addColumn<QStringList>("action");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("reason");
    const QList<std::pair<const char *, QStringList>> actions{
        {"page", {u"--export-html"_s, u"p.html"_s}},
        {"package", {u"--export-scorm"_s, u"p.zip"_s}},
        {"preview", {u"--preview"_s}},
    };
    const QList<std::pair<QString, QString>> sheets{
        {u"/dev/zero"_s, u"És un dispositiu, no un fitxer normal"_s},
        {u"canonada.htm"_s, u"És una canonada (FIFO), no un fitxer normal"_s},
        {u"socol.htm"_s, u"És un sòcol, no un fitxer normal"_s},
        {u"bucle.htm"_s, u"Hi ha massa enllaços simbòlics encadenats"_s},
        {u"carpeta.htm"_s, u"És una carpeta"_s},
        {u"enorme.htm"_s, u"és massa gran per ser una fitxa"_s},
    };
    // Each action meets each sheet: 3 times 6 gives 18 rows, so an export and the preview must
    // refuse a file with the same words.
    for (const auto &[name, action] : actions) {
        for (const auto &[sheet, reason] : sheets)
            QTest::addRow("%s, %s", name, qPrintable(sheet)) << action << sheet << reason;
    }
}

void ShareCommandTest::hostileSheet_refusedWithItsReason() {
    QFETCH(QStringList, action);
    QFETCH(QString, sheet);
    QFETCH(QString, reason);
    QDir::setCurrent(m_folder->path());
    // Opening a FIFO that nobody writes to blocks, so a program that opened it before looking at
    // its kind would hang until runProgram() gives up.
    QVERIFY(::mkfifo("canonada.htm", 0600) == 0);
    QVERIFY(makeSocket(m_folder->filePath(u"socol.htm"_s)));
    // The link points to itself, so following it can only end in the system's limit on chained
    // links.
    QVERIFY(::symlink("bucle.htm", "bucle.htm") == 0);
    QVERIFY(QDir().mkdir(u"carpeta.htm"_s));
    QFile sparse(u"enorme.htm"_s);
    // 2 shifted by 30 is 2147483648 bytes, one more than an int holds, hence the qint64. Resizing
    // writes no data, so the file is large in length but takes hardly any disk.
    QVERIFY(sparse.open(QIODevice::WriteOnly) && sparse.resize(qint64{2} << 30));
    sparse.close();
    // Listed after the odd files are made and before the run, so that any difference afterwards,
    // such as a p.html or p.zip, comes from the program.
    const QStringList before = fitxes::testing::folderEntries(m_folder->path());

    const Run run = runProgram(action + QStringList{sheet});
    QVERIFY2(run.exitCode == 1, qPrintable(run.errors));
    const QString path = sheet.startsWith(u'/') ? sheet : m_folder->filePath(sheet);
    // Two wordings are possible: a file that cannot be read, with the reason after a colon, or one
    // refused for what it is, as with the size. Full equality also rules out any further output.
    QVERIFY2(run.errors == u"No es pot llegir el fitxer «%1»: %2.\n"_s.arg(path, reason) ||
                 run.errors == u"El fitxer «%1» %2.\n"_s.arg(path, reason),
             qPrintable(run.errors));
    QCOMPARE(fitxes::testing::folderEntries(m_folder->path()), before);
}

void ShareCommandTest::media_warnedWhole_outsideOnesNamedAndEmbedded() {
    QDir::setCurrent(m_folder->path());
    const QByteArray sound = fitxes::testing::mediumBytes(u"miol.wav"_s);
    QVERIFY(writeBytes(m_folder->filePath(u"fora/miol.wav"_s), sound));
    QVERIFY(QDir().mkdir(u"fitxes"_s));
    // A NUL in a name of the sheet, which no file can have, and a sound above its folder.
    QByteArray page = readBytes(m_folder->filePath(u"fitxa.htm"_s));
    // replace() does nothing when the text is absent, so both names are checked first. The quotes
    // around fi.au tie the match to the whole name.
    QVERIFY(page.contains("sons\\mal.au") && page.contains("\"fi.au\""));
    page.replace("sons\\mal.au", "..\\fora\\miol.wav");
    // The length is given because the literal would otherwise end at its NUL: two quotes, f, NUL,
    // i, the dot, a and u make 8 bytes.
    page.replace("\"fi.au\"", QByteArray("\"f\0i.au\"", 8));
    QVERIFY(writeBytes(m_folder->filePath(u"fitxes/fitxa.htm"_s), page));

    const Run run = runProgram({u"--export-html"_s, u"p.html"_s, u"fitxes/fitxa.htm"_s});
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    // The warning gives the path with links resolved, which differs from the folder's own path
    // when the temporary directory is reached through a link.
    const QString outside = QFileInfo(m_folder->filePath(u"fora/miol.wav"_s)).canonicalFilePath();
    // Exactly two warnings in this order; the empty last string comes from the newline that ends
    // the second. The NUL must be shown as a visible \0, with the rest of the name after it.
    QCOMPARE(run.errors.split(u'\n'),
             (QStringList{u"Avís: El fitxer «..\\fora\\miol.wav» és fora de la carpeta de la "
                          u"fitxa (%1), i s'ha posat a la pàgina."_s.arg(outside),
                          u"Avís: No s'ha trobat el fitxer «f\\0i.au»: a la pàgina hi sortirà "
                          u"com a fitxer que falta."_s,
                          QString()}));
    const QMap<QString, QByteArray> media =
        fitxes::testing::embeddedMedia(fitxes::testing::bundleOf(readBytes(u"p.html"_s)));
    // The sound is kept under the name the sheet uses, backslashes and all, not under its real
    // path. The name with the NUL gets no entry.
    QCOMPARE(media, (QMap<QString, QByteArray>{{u"..\\fora\\miol.wav"_s, sound}}));
}

// The guiless main makes no GUI application, so the test itself can run without a display too.
QTEST_GUILESS_MAIN(ShareCommandTest)
#include "tst_sharecommand.moc"
