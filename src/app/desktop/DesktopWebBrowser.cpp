#include "DesktopWebBrowser.h"

#include "AppIdentity.h"
#include "DesktopExec.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

// xdg-settings runs a few shell scripts; a desktop that hangs in them must not hold the screen.
constexpr int SettingsTimeoutMs = 5000;

const QStringList KnownBrowsers{u"x-www-browser"_s, u"firefox-esr"_s,      u"firefox"_s,
                                u"chromium"_s,      u"chromium-browser"_s, u"google-chrome"_s};

QString defaultBrowserEntry() {
    const QString settings = QStandardPaths::findExecutable(u"xdg-settings"_s);
    if (settings.isEmpty())
        return {};
    QProcess process;
    process.start(settings, {u"get"_s, u"default-web-browser"_s});
    if (!process.waitForFinished(SettingsTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    QString id = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    // A desktop id is a file name, never a path.
    if (id.contains(u'/') || !id.endsWith(u".desktop"_s))
        return {};
    return id;
}

// The Exec value of the entry's main group, or nothing for an entry hidden or not found.
QString execOfEntry(const QString &id) {
    const QString file = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
    QFile entry(file);
    if (file.isEmpty() || !entry.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&entry);
    bool inMainGroup = false;
    QString exec;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(u'[')) {
            inMainGroup = line == u"[Desktop Entry]"_s;
            continue;
        }
        if (!inMainGroup)
            continue;
        if (line == u"Hidden=true"_s)
            return {};
        if (line.startsWith(u"Exec="_s))
            exec = line.mid(5);
    }
    return exec;
}

bool isThisProgram(const QString &program) {
    if (!QCoreApplication::instance())
        return false;
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    return !self.isEmpty() && QFileInfo(program).canonicalFilePath() == self;
}

// The command with its program found on the path; empty when it is missing or is this program.
QStringList runnable(QStringList command) {
    if (command.isEmpty())
        return {};
    const QString found = QStandardPaths::findExecutable(command.constFirst());
    if (found.isEmpty() || isThisProgram(found))
        return {};
    command.first() = found;
    return command;
}

QList<QStringList> browserCommands(const QString &url, const QString &path) {
    QList<QStringList> commands;
    const QString id = defaultBrowserEntry();
    // Where this program is the default browser too, handing it the page would only open it
    // as a sheet to change.
    if (!id.isEmpty() && id != AppId + u".desktop"_s) {
        const QStringList command = runnable(desktopExecCommand(execOfEntry(id), url, path));
        if (!command.isEmpty())
            commands.append(command);
    }
    for (const QString &name : KnownBrowsers) {
        const QStringList command = runnable({name, url});
        if (!command.isEmpty())
            commands.append(command);
    }
    return commands;
}

} // namespace

Result<void> DesktopWebBrowser::openPage(const QString &path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QString url = QUrl::fromLocalFile(absolute).toString(QUrl::FullyEncoded);
    for (const QStringList &command : browserCommands(url, absolute)) {
        if (QProcess::startDetached(command.constFirst(), command.mid(1)))
            return {};
    }
    return Failure{u"No s'ha trobat cap navegador web per obrir la pàgina %1."_s.arg(absolute),
                   FailureKind::File, absolute};
}

} // namespace fitxes
