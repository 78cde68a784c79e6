// Opening a page in the desktop's web browser: the command a desktop entry's Exec line makes,
// which browser is started (never this program), and --preview on the command line. The
// browsers are scripts that write down their arguments, found through a private set of XDG
// folders and a private PATH in front of the system's.

#include "AppIdentity.h"
#include "DesktopExec.h"
#include "DesktopWebBrowser.h"
#include "PreviewCommand.h"
#include "ScriptedBrowser.h"
#include "SheetPages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;
using namespace fitxes;
using namespace fitxes::testing;

namespace {

// What names the running desktop or its browser: none of this machine's may leak in.
constexpr const char *SessionVariables[] = {"BROWSER", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION",
                                            "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"};

// A desktop with its own default browser: names a desktop entry id, a browser script of that
// name writing down its arguments, and Debian's x-www-browser as a script too.
class FakeDesktop final {
public:
    // Changes a copy of the environment and leaves this process's own alone until enter() is
    // called, so a test may hand the copy to a child instead. The x-www-browser script is there
    // from the start, as the one to fall back on.
    FakeDesktop() {
        addBrowser(u"x-www-browser"_s);
        for (const char *name : SessionVariables)
            m_environment.remove(QString::fromLatin1(name));
        m_environment.insert(u"XDG_CONFIG_HOME"_s, path(u"config"_s));
        m_environment.insert(u"XDG_DATA_HOME"_s, path(u"data"_s));
        // Nothing creates this folder, so the machine's own system-wide entries and defaults stay
        // out of the search.
        m_environment.insert(u"XDG_CONFIG_DIRS"_s, path(u"none"_s));
        m_environment.insert(u"XDG_DATA_DIRS"_s, path(u"none"_s));
        // The scripts come first and hide a system program of the same name; the system folders
        // stay because the scripts themselves need mv.
        m_environment.insert(u"PATH"_s, path(u"bin"_s) + u":/usr/bin:/bin"_s);
    }
    // Puts back what enter() replaced. A null value marks a variable that was not set, which must
    // be unset again rather than left empty. Without enter() the list is empty and nothing
    // changes.
    ~FakeDesktop() {
        for (const auto &[name, value] : std::as_const(m_saved)) {
            if (value.isNull())
                qunsetenv(name.constData());
            else
                qputenv(name.constData(), value);
        }
    }
    // A second copy would restore the same variables again, at another moment.
    FakeDesktop(const FakeDesktop &) = delete;
    FakeDesktop &operator=(const FakeDesktop &) = delete;

    QString path(const QString &relative) const { return QDir(m_root.path()).filePath(relative); }

    // A script that writes its arguments, one a line, to NAME.args once it has them all.
    QString addBrowser(const QString &name) {
        const QString script = path(u"bin/"_s + name);
        const QString args = path(name + u".args"_s);
        // The arguments go to a .part file which mv then renames in the same folder, so NAME.args
        // appears whole or not at all. Started without arguments, the script still leaves an empty
        // file. The path stands in single quotes, so it must not hold one itself.
        writeBytes(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                               QFile::encodeName(args) + ".part' && mv '" +
                               QFile::encodeName(args) + ".part' '" + QFile::encodeName(args) +
                               "'\n");
        // Without the execute permission the script could not be started, by its path or through
        // PATH.
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return script;
    }
    // What is in more follows the Exec line within the same group, so it must be whole lines with
    // their line ends, such as "Hidden=true\n".
    void addEntry(const QString &id, const QString &exec, const QByteArray &more = {}) {
        writeBytes(path(u"data/applications/"_s + id),
                   "[Desktop Entry]\nType=Application\nName=Navegador\nExec=" + exec.toUtf8() +
                       "\n" + more);
    }
    void setDefaultBrowser(const QString &id) {
        writeBytes(path(u"config/mimeapps.list"_s),
                   "[Default Applications]\nx-scheme-handler/http=" + id.toUtf8() +
                       "\nx-scheme-handler/https=" + id.toUtf8() + "\n");
    }
    // This process's own environment becomes the fake desktop's until the end of the test.
    void enter() {
        // All old values are saved before the first change. The session variables were taken out
        // of m_environment by the constructor, so this loop misses them and the next one saves
        // them before unsetting.
        for (const QString &name : m_environment.keys())
            save(name.toLatin1());
        for (const char *name : SessionVariables) {
            save(name);
            qunsetenv(name);
        }
        for (const QString &name : m_environment.keys())
            qputenv(name.toLatin1().constData(), m_environment.value(name).toLocal8Bit());
    }
    // For a child process, which then sees the fake desktop without this process calling enter().
    const QProcessEnvironment &environment() const { return m_environment; }

    // The arguments the named browser was started with, once it wrote them down.
    QStringList argumentsOf(const QString &name) const {
        const QByteArray text = readBytes(path(name + u".args"_s));
        // Each argument ends in a line end, so "a\nb\n" splits into "a", "b" and an empty piece,
        // which is dropped. An empty file gives an empty list the same way. An argument that holds
        // a line end itself would count as two.
        QStringList lines = QString::fromLocal8Bit(text).split(u'\n');
        if (!lines.isEmpty() && lines.constLast().isEmpty())
            lines.removeLast();
        return lines;
    }
    // The file gets this name after its last line is written, so once this is true argumentsOf()
    // reads the full list.
    bool started(const QString &name) const { return QFileInfo::exists(path(name + u".args"_s)); }

private:
    // The first value saved for a name is kept, so a second enter() cannot replace the real value
    // with the fake one.
    void save(const QByteArray &name) {
        for (const auto &[saved, value] : std::as_const(m_saved)) {
            if (saved == name)
                return;
        }
        m_saved.append({name, qEnvironmentVariableIsSet(name.constData())
                                  ? qgetenv(name.constData())
                                  : QByteArray()});
    }

    QTemporaryDir m_root;
    // Starts as this process's environment at construction, so variables not named in the
    // constructor reach the browsers unchanged.
    QProcessEnvironment m_environment = QProcessEnvironment::systemEnvironment();
    // Name and old value of each variable enter() touched, the value null where it was not set.
    QList<std::pair<QByteArray, QByteArray>> m_saved;
};

// The form a browser is expected to receive: blanks and accents are percent-encoded as UTF-8, so
// "Els gats és.html" ends in "Els%20gats%20%C3%A9s.html".
QString urlOf(const QString &path) {
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}

// Temporary folders go under folder while this lives.
class TemporaryFolders final {
public:
    // The old value is read in the initializer, before TMPDIR is overwritten; it is null when
    // TMPDIR was not set. Qt takes its temporary path from this variable on Unix.
    explicit TemporaryFolders(const QString &folder)
        : m_saved(qgetenv("TMPDIR")) {
        qputenv("TMPDIR", folder.toLocal8Bit());
    }
    ~TemporaryFolders() {
        if (m_saved.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_saved);
    }
    TemporaryFolders(const TemporaryFolders &) = delete;
    TemporaryFolders &operator=(const TemporaryFolders &) = delete;

private:
    QByteArray m_saved;
};

} // namespace

// Goes from the inside out and back: the Exec line alone, then DesktopWebBrowser in this process
// on a fake desktop, then the built program as a child, and last runPreview() in this process with
// a scripted browser. Qt Test calls each _data slot first and runs the test once for each of its
// rows.
class WebBrowserTest final : public QObject {
    Q_OBJECT

private slots:
    void desktopExec_commandForOnePage_data();
    void desktopExec_commandForOnePage();
    void desktopBrowser_startsTheDesktopsWebBrowser_neverThisProgram_data();
    void desktopBrowser_startsTheDesktopsWebBrowser_neverThisProgram();
    void previewCommand_opensPageOrSaysWhy_data();
    void previewCommand_opensPageOrSaysWhy();
    void previewCommand_keepsItsFolderOnlyWithAPage_data();
    void previewCommand_keepsItsFolderOnlyWithAPage();
};

void WebBrowserTest::desktopExec_commandForOnePage_data() {
    QTest::addColumn<QString>("exec");
    QTest::addColumn<QStringList>("command");
    // The same file as URL and as path. The test below passes these two texts again as literals,
    // so they must change together.
    const QString url = u"file:///tmp/a%20b/p.html"_s;
    const QString path = u"/tmp/a b/p.html"_s;
    QTest::newRow("%u") << u"firefox %u"_s << QStringList{u"firefox"_s, url};
    QTest::newRow("%U, options first")
        << u"/usr/bin/chromium --new-window %U"_s
        << QStringList{u"/usr/bin/chromium"_s, u"--new-window"_s, url};
    QTest::newRow("%f is the path, one argument with its blank")
        << u"viewer %f"_s << QStringList{u"viewer"_s, path};
    QTest::newRow("quoted program with a blank")
        << u"\"/opt/El Navegador/nav\" %u"_s << QStringList{u"/opt/El Navegador/nav"_s, url};
    QTest::newRow("quoted field code") << u"nav \"%u\""_s << QStringList{u"nav"_s, url};
    QTest::newRow("no field code: the URL last")
        << u"nav --private"_s << QStringList{u"nav"_s, u"--private"_s, url};
    // The dropped codes must leave no empty arguments behind: five words after the program shrink
    // to two.
    QTest::newRow("other codes dropped, %% a percent")
        << u"nav %i %c %k --zoom=100%% %u"_s << QStringList{u"nav"_s, u"--zoom=100%"_s, url};
    QTest::newRow("only one target for two codes") << u"nav %u %f"_s << QStringList{u"nav"_s, url};
    // The Exec text here has two backslashes before the inner quote. The entry's string escape
    // makes them one, and that one escapes the quote, which then belongs to the path instead of
    // closing it.
    QTest::newRow("escapes inside quotes")
        << u"\"/opt/a\\\\\"b/nav\" %u"_s << QStringList{u"/opt/a\"b/nav"_s, url};
    // No shell reads the line: the semicolon does not end the command and ~ is not expanded, both
    // are handed to the program as arguments.
    QTest::newRow("a shell's signs stay plain words")
        << u"nav ; rm -rf ~ %u"_s << QStringList{u"nav"_s, u";"_s, u"rm"_s, u"-rf"_s, u"~"_s, url};
    // A null list for no command.
    QTest::newRow("unclosed quote") << u"\"nav %u"_s << QStringList();
    QTest::newRow("empty") << u""_s << QStringList();
    QTest::newRow("only field codes") << u"%u %f"_s << QStringList();
}

void WebBrowserTest::desktopExec_commandForOnePage() {
    QFETCH(QString, exec);
    QFETCH(QStringList, command);
    const std::optional<QStringList> made =
        desktopExecCommand(exec, u"file:///tmp/a%20b/p.html"_s, u"/tmp/a b/p.html"_s);
    // An empty expected list stands for no command, so a command made without any words would fail
    // here too.
    QCOMPARE(made.has_value(), !command.isEmpty());
    if (made)
        QCOMPARE(*made, command);
}

// withOption tells whether --new-window is expected before the URL. It comes from the Exec line of
// navegador.desktop, so it shows that the entry was used; x-www-browser gets the URL alone.
void WebBrowserTest::desktopBrowser_startsTheDesktopsWebBrowser_neverThisProgram_data() {
    QTest::addColumn<QString>("defaultId");
    QTest::addColumn<QByteArray>("entryMore");
    QTest::addColumn<QString>("started");
    QTest::addColumn<bool>("withOption");
    QTest::newRow("the default browser")
        << u"navegador.desktop"_s << QByteArray() << u"navegador"_s << true;
    QTest::newRow("this program the default: Debian's web browser")
        << AppId + u".desktop"_s << QByteArray() << u"x-www-browser"_s << false;
    QTest::newRow("default entry hidden")
        << u"navegador.desktop"_s << QByteArray("Hidden=true\n") << u"x-www-browser"_s << false;
    // With an empty id the test writes no mimeapps.list at all.
    QTest::newRow("no default") << QString() << QByteArray() << u"x-www-browser"_s << false;
}

void WebBrowserTest::desktopBrowser_startsTheDesktopsWebBrowser_neverThisProgram() {
    QFETCH(QString, defaultId);
    QFETCH(QByteArray, entryMore);
    QFETCH(QString, started);
    QFETCH(bool, withOption);
    // Checked before enter(), on the machine's own PATH, so that a missing tool fails with its
    // name and not as a wrong browser.
    QVERIFY2(!QStandardPaths::findExecutable(u"xdg-settings"_s).isEmpty(),
             "xdg-settings is missing: install xdg-utils (scripts/setup does)");
    FakeDesktop desktop;
    desktop.addEntry(u"navegador.desktop"_s,
                     desktop.addBrowser(u"navegador"_s) + u" --new-window %u"_s, entryMore);
    // This program has an entry and a script too, so starting it by mistake would leave a
    // fitxes.args to be seen at the end.
    desktop.addEntry(AppId + u".desktop"_s, desktop.addBrowser(u"fitxes"_s) + u" %f"_s);
    if (!defaultId.isEmpty())
        desktop.setDefaultBrowser(defaultId);
    // The entries and the default are in place by now, and DesktopWebBrowser is made afterwards,
    // so it meets the fake desktop from its first step.
    desktop.enter();
    const QString page = desktop.path(u"Els gats és.html"_s);
    QVERIFY(writeBytes(page, "<html></html>"));

    DesktopWebBrowser browser;
    QVERIFY(browser.openPage(page).has_value());
    // The browser is a process of its own and may still be writing when openPage() returns, so its
    // file is waited for.
    QTRY_VERIFY(desktop.started(started));
    QStringList expected{urlOf(page)};
    if (withOption)
        expected.prepend(u"--new-window"_s);
    QCOMPARE(desktop.argumentsOf(started), expected);
    QVERIFY(!desktop.started(u"fitxes"_s));
}

// told is a piece of the standard error. The row that succeeds expects one as well: the page opens
// with exit code 0 while malament.au is still named there.
void WebBrowserTest::previewCommand_opensPageOrSaysWhy_data() {
    QTest::addColumn<QByteArray>("sheet");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("told");
    QTest::newRow("a sheet") << fixtureBytes(u"test-road-one-question.htm"_s) << 0
                             << u"malament.au"_s;
    QTest::newRow("not a sheet") << QByteArray("<HTML>res</HTML>\r\n") << 1
                                 << u"Fitxa amb accents.htm"_s;
    QTest::newRow("no such file") << QByteArray() << 1 << u"Fitxa amb accents.htm"_s;
}

void WebBrowserTest::previewCommand_opensPageOrSaysWhy() {
    QFETCH(QByteArray, sheet);
    QFETCH(int, exitCode);
    QFETCH(QString, told);
    FakeDesktop desktop;
    desktop.addEntry(u"navegador.desktop"_s, desktop.addBrowser(u"navegador"_s) + u" %u"_s);
    desktop.setDefaultBrowser(u"navegador.desktop"_s);
    const QString sheetPath = desktop.path(u"Fitxa amb accents.htm"_s);
    // Empty bytes stand for no such file: the path is passed on, but nothing is written there.
    if (!sheet.isEmpty())
        QVERIFY(writeBytes(sheetPath, sheet));

    QProcess program;
    // The child gets the fake desktop through its environment, so enter() is not needed and this
    // process keeps its own.
    program.setProcessEnvironment(desktop.environment());
    program.start(QStringLiteral(FITXES_PROGRAM), {u"--preview"_s, sheetPath});
    QVERIFY(program.waitForFinished(30000));
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    // The exit code means something only after a normal exit, so this is compared first.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    QVERIFY2(errors.contains(told), qPrintable(errors));
    if (exitCode != 0) {
        QVERIFY(!desktop.started(u"navegador"_s));
        return;
    }
    QTRY_VERIFY(desktop.started(u"navegador"_s));
    const QStringList arguments = desktop.argumentsOf(u"navegador"_s);
    // The entry's Exec has just %u after the script, so one argument is the whole of it.
    QCOMPARE(arguments.size(), 1);
    const QString page = QUrl(arguments.constFirst()).toLocalFile();
    // Standard output is the page's path and a line end, nothing more, so another program can read
    // it as it is.
    QCOMPARE(QString::fromLocal8Bit(program.readAllStandardOutput()), page + u'\n');
    // The page outlives the program, which ends at once, in a folder only its user enters.
    QVERIFY(readBytes(page).contains("<title>Colors de l'arc de Sant Mart"));
    const QString folder = QFileInfo(page).absolutePath();
    // Qt reports the owner's rights and those of the current user separately, so a folder with
    // mode 0700 shows all six flags. The comparison is exact: any right for the group or others
    // fails it.
    QCOMPARE(QFileInfo(folder).permissions(), QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ExeOwner | QFile::ReadUser |
                                                  QFile::WriteUser | QFile::ExeUser);
    // The sheet lies in the fake desktop's root, and the page must not be put beside it.
    QVERIFY(folder != desktop.path(QString()));
    // The folder is outside the fake desktop's root and the program leaves it behind, so the test
    // removes it itself.
    QDir(folder).removeRecursively();
}

void WebBrowserTest::previewCommand_keepsItsFolderOnlyWithAPage_data() {
    QTest::addColumn<QByteArray>("sheet");
    QTest::addColumn<QString>("browserFailure");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("pageKept");
    const QByteArray sheet = fixtureBytes(u"test-road-one-question.htm"_s);
    QTest::newRow("opened") << sheet << QString() << 0 << true;
    // The reason names the page, for the user to open it by hand.
    QTest::newRow("no browser started") << sheet << u"Cap navegador."_s << 1 << true;
    QTest::newRow("not a sheet") << QByteArray("<HTML>res</HTML>\r\n") << QString() << 1 << false;
    QTest::newRow("no such file") << QByteArray() << QString() << 1 << false;
}

// The sheet and the temporary folder are kept apart under one root, so whatever is found in tmp
// afterwards was left by runPreview().
void WebBrowserTest::previewCommand_keepsItsFolderOnlyWithAPage() {
    QFETCH(QByteArray, sheet);
    QFETCH(QString, browserFailure);
    QFETCH(int, exitCode);
    QFETCH(bool, pageKept);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString sheetPath = QDir(root.path()).filePath(u"fitxa.htm"_s);
    if (!sheet.isEmpty())
        QVERIFY(writeBytes(sheetPath, sheet));
    const QString temporary = QDir(root.path()).filePath(u"tmp"_s);
    QVERIFY(QDir().mkpath(temporary));
    ScriptedBrowser browser;
    if (!browserFailure.isEmpty())
        browser.failWith(browserFailure);

    // No row expects -1, so it cannot pass for a result.
    int code = -1;
    {
        // The block ends right after the call, so TMPDIR is restored before a failed check can
        // leave the test.
        const TemporaryFolders folders(temporary);
        code = runPreview(sheetPath, QCoreApplication::applicationDirPath(), browser);
    }
    QCOMPARE(code, exitCode);
    // Hidden entries are listed too, so a leftover whose name begins with a dot is counted.
    const QStringList left =
        QDir(temporary).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    if (!pageKept) {
        QCOMPARE(left, QStringList());
        QVERIFY(browser.opened().isEmpty());
        return;
    }
    QCOMPARE(left.size(), 1);
    // This holds for the row with the failing browser as well: the page was handed over once, and
    // the failure did not remove it.
    QCOMPARE(browser.opened().size(), 1);
    const QString page = browser.opened().constFirst();
    // The one entry left is the folder that directly holds the page, not a stray file beside it.
    QCOMPARE(QFileInfo(page).absolutePath(), QDir(temporary).filePath(left.constFirst()));
    QVERIFY(readBytes(page).contains("<title>Colors de l'arc de Sant Mart"));
}

// Gives a QCoreApplication without any window system, which applicationDirPath() above needs.
QTEST_GUILESS_MAIN(WebBrowserTest)
#include "tst_webbrowser.moc"
