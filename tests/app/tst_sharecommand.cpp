// The exports of the command line, run as a script would: the real program, no display.

#include "HiddenTextSheetWriter.h"
#include "SheetData.h"
#include "SheetPages.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <grp.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using namespace fitxes;
using fitxes::testing::readBytes;
using fitxes::testing::writeBytes;

namespace {

// Taken as group id and as user id alike by the child in runProgram.
constexpr uid_t Nobody = 65534;

// The exit code stays -1 when the program did not start, ran out of time or crashed; no row
// expects -1, so such a run fails its check.
struct Run {
    int exitCode = -1;
    QString errors;
};

// asNobody: as root, the program runs as an ordinary user, for whom permissions hold.
Run runProgram(const QStringList &arguments, bool asNobody = false) {
    QProcess program;
    // Copied whole and then trimmed, so that the library and locale settings the program needs are
    // still there.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Exports need no display: none is given.
    environment.remove(u"DISPLAY"_s);
    environment.remove(u"WAYLAND_DISPLAY"_s);
    // A platform set for the test run, such as offscreen, would let an export that needs a display
    // pass unnoticed.
    environment.remove(u"QT_QPA_PLATFORM"_s);
    program.setProcessEnvironment(environment);
    // Root passes over permission bits, so a folder closed to writing would still take files. Any
    // other user is bound by them already and could not change ids, so the modifier is left out.
    if (asNobody && ::geteuid() == 0) {
        // Runs in the child, between fork and exec, so it makes system calls only. The groups go
        // before the user, since after setuid the right to change them is lost. Exit code 99
        // matches no expected code, so a failed change cannot pass for a failed export.
        program.setChildProcessModifier([] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)
                ::_exit(99);
        });
    }
    // The child inherits the current folder of this process, against which relative names in the
    // arguments are resolved.
    program.start(QStringLiteral(FITXES_PROGRAM), arguments);
    if (!program.waitForFinished(30000))
        return {};
    // After a crash exitCode() means nothing, hence the -1. The texts looked for hold accents and
    // « », so they match only if the program writes in the local encoding.
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
            QString::fromLocal8Bit(program.readAllStandardError())};
}

} // namespace

// The program is judged from outside: by its exit code, its standard error and the files it
// leaves.
class ShareCommandTest final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void exports_exitCodesAndReasons_data();
    void exports_exitCodesAndReasons();
    void failedExport_folderRefusesNewFile_earlierFileKept_data();
    void failedExport_folderRefusesNewFile_earlierFileKept();
    void help_listsTheExports();

private:
    // Optional so that init can put a new folder in place of the last one, whose destructor
    // removes it with its files.
    std::optional<QTemporaryDir> m_folder;
};

// Called before each data row too, so no row sees what an earlier one wrote.
void ShareCommandTest::init() {
    m_folder.emplace();
    QVERIFY(m_folder->isValid());
    SheetData data;
    data.TitolFitxa = u"El gat"_s;
    data.Textes = u"El gat menja peix."_s;
    // Counted from 0, "gat" begins at 3 in "El gat menja peix."; slot 1 is filled, so
    // SeguentParaula is 2.
    data.Paraules[1] = u"gat"_s;
    data.Punters[1] = 3;
    data.SeguentParaula = 2;
    data.SoIncorrecte = u"sons\\mal.au"_s;
    data.SoFi = u"fi.au"_s;
    QVERIFY(writeHiddenTextSheet(data, m_folder->filePath(u"fitxa.htm"_s)));
    QVERIFY(writeBytes(m_folder->filePath(u"fi.au"_s), ".snd"));
    // Seven bytes, far below the 1000 that a real export must exceed.
    QVERIFY(writeBytes(m_folder->filePath(u"earlier.html"_s), "earlier"));
    QVERIFY(writeBytes(m_folder->filePath(u"earlier.zip"_s), "earlier"));
    // Readable, but with no sheet in it: this parts "cannot be read" from "is not a sheet".
    QVERIFY(writeBytes(m_folder->filePath(u"no-fitxa.htm"_s), "<html>hola</html>"));
}

// Code 0 is an export made, with or without warnings; 1 an export refused for its values or files;
// 2 a command line put together wrongly. A pass mark of 101 therefore gives 1, but a good mark
// without a package gives 2.
void ShareCommandTest::exports_exitCodesAndReasons_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    // A text the standard error holds; "fi.au" is found, "sons\mal.au" is not.
    QTest::addColumn<QString>("said");
    // The one file the run must write; empty when all must stay as they were.
    QTest::addColumn<QString>("changed");

    QTest::newRow("page, a missing medium warned of")
        << QStringList{u"--export-html"_s, u"earlier.html"_s, u"fitxa.htm"_s} << 0
        << u"«sons\\mal.au»"_s << u"earlier.html"_s;
    QTest::newRow("package with a pass mark")
        << QStringList{u"--export-scorm"_s, u"earlier.zip"_s, u"--pass-mark"_s, u"70"_s,
                       u"fitxa.htm"_s}
        << 0 << u"«sons\\mal.au»"_s << u"earlier.zip"_s;
    // init makes no nou.zip, so this row shows an export that has nothing to replace.
    QTest::newRow("new file in place of none")
        << QStringList{u"--export-scorm"_s, u"nou.zip"_s, u"fitxa.htm"_s} << 0 << u"Avís"_s
        << u"nou.zip"_s;
    QTest::newRow("pass mark above 100")
        << QStringList{u"--export-scorm"_s, u"earlier.zip"_s, u"--pass-mark"_s, u"101"_s,
                       u"fitxa.htm"_s}
        << 1 << u"ha de ser un nombre enter de 0 a 100, i és «101»"_s << QString();
    // Also covers the form with "=", where the other rows give the mark as an argument of its own.
    QTest::newRow("pass mark not a number") << QStringList{u"--export-scorm"_s, u"earlier.zip"_s,
                                                           u"--pass-mark=setanta"_s, u"fitxa.htm"_s}
                                            << 1 << u"i és «setanta»"_s << QString();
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
    // 50 is a valid mark, so only the combination can be the reason.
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
    // The rows name their files without a folder, so this must come before the program starts.
    QDir::setCurrent(m_folder->path());
    const QStringList files{u"earlier.html"_s, u"earlier.zip"_s, u"nou.zip"_s};
    QMap<QString, QByteArray> before;
    for (const QString &file : files)
        before.insert(file, readBytes(m_folder->filePath(file)));

    const Run run = runProgram(arguments);
    QVERIFY2(run.exitCode == exitCode, qPrintable(run.errors));
    QVERIFY2(run.errors.contains(said), qPrintable(run.errors));
    // Failed runs are left out: their reason is the text to look for, not a list of media.
    if (exitCode == 0)
        QVERIFY2(!run.errors.contains(u"«fi.au»"_s), qPrintable(run.errors));
    // With an empty changed no name matches, so all three files are compared byte for byte.
    for (const QString &file : files) {
        const QByteArray after = readBytes(m_folder->filePath(file));
        if (file == changed)
            QVERIFY2(after.size() > 1000, qPrintable(file));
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

// Writing straight over the file would work here, since the file itself is open to everybody. Exit
// code 1 with the old bytes kept shows that an export needs room for a new file and does not fall
// back to overwriting.
void ShareCommandTest::failedExport_folderRefusesNewFile_earlierFileKept() {
    QFETCH(QString, option);
    QFETCH(QString, output);
    // The earlier file may be written by anybody; its folder takes no new file.
    const QString folder = m_folder->filePath(u"tancada"_s);
    QVERIFY(QDir().mkdir(folder));
    const QString target = QDir(folder).filePath(output);
    QVERIFY(writeBytes(target, "earlier, writable"));
    QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadOther | QFileDevice::WriteOther |
                                              QFileDevice::ReadGroup | QFileDevice::WriteGroup));
    // QTemporaryDir gives its folder to the owner alone; without this the ordinary user could
    // reach neither the sheet nor the target.
    QVERIFY(QFile::setPermissions(
        m_folder->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                              QFileDevice::ReadOther | QFileDevice::ExeOther));
    // Closed only now, because the target had to be created inside first. The execute bits stay,
    // so the file can still be reached.
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                              QFileDevice::ReadOther | QFileDevice::ExeOther));
    // Full paths, as this test does not set the current folder.
    const Run run = runProgram({option, target, m_folder->filePath(u"fitxa.htm"_s)}, true);
    // Before the checks, since a failing one returns at once and the temporary folder could then
    // not be emptied.
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY2(run.exitCode == 1, qPrintable(run.errors));
    QVERIFY2(run.errors.contains(u"No s'ha pogut desar el fitxer «%1»"_s.arg(target)),
             qPrintable(run.errors));
    QCOMPARE(readBytes(target), QByteArray("earlier, writable"));
    // Hidden files count too, so a temporary file left behind under a dotted name would show.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{output});
}

void ShareCommandTest::help_listsTheExports() {
    QProcess program;
    // Started directly, because runProgram hands back the standard error and the help goes to the
    // standard output.
    program.start(QStringLiteral(FITXES_PROGRAM), {u"--help"_s});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitCode(), 0);
    const QString help = QString::fromLocal8Bit(program.readAllStandardOutput());
    for (const QString &option : {u"--export-html SORTIDA"_s, u"--export-scorm SORTIDA"_s,
                                  u"--pass-mark N"_s, u"--preview"_s})
        QVERIFY2(help.contains(option), qPrintable(help));
}

// No GUI application is made, so the test itself runs without a display as well.
QTEST_GUILESS_MAIN(ShareCommandTest)
#include "tst_sharecommand.moc"
