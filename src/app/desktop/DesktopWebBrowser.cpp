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

// The desktop id of the default web browser, when the desktop names one.
std::optional<QString> defaultBrowserEntry() {
    const QString settings = QStandardPaths::findExecutable(u"xdg-settings"_s);
    if (settings.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(settings, {u"get"_s, u"default-web-browser"_s});
    if (!process.waitForFinished(SettingsTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    QString id = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    // A desktop id is a file name, never a path.
    if (id.contains(u'/') || !id.endsWith(u".desktop"_s))
        return std::nullopt;
    return id;
}

// The Exec value of the entry's main group, or nothing for an entry hidden or not found.
std::optional<QString> execOfEntry(const QString &id) {
    const QString file = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
    QFile entry(file);
    if (file.isEmpty() || !entry.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    QTextStream in(&entry);
    bool inMainGroup = false;
    std::optional<QString> exec;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(u'[')) {
            inMainGroup = line == u"[Desktop Entry]"_s;
            continue;
        }
        if (!inMainGroup)
            continue;
        if (line == u"Hidden=true"_s)
            return std::nullopt;
        if (line.startsWith(u"Exec="_s))
            exec = line.mid(5);
    }
    if (!exec)
        return std::nullopt;
    return exec;
}

bool isThisProgram(const QString &program) {
    if (!QCoreApplication::instance())
        return false;
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    return !self.isEmpty() && QFileInfo(program).canonicalFilePath() == self;
}

// The command with its program found on the path; nothing when it is missing or is this program.
std::optional<QStringList> runnable(QStringList command) {
    if (command.isEmpty())
        return std::nullopt;
    const QString found = QStandardPaths::findExecutable(command.constFirst());
    if (found.isEmpty() || isThisProgram(found))
        return std::nullopt;
    command.first() = found;
    return command;
}

QList<QStringList> browserCommands(const QString &url, const QString &path) {
    QList<QStringList> commands;
    const std::optional<QString> id = defaultBrowserEntry();
    // Where this program is the default browser too, handing it the page would only open it
    // as a sheet to change.
    if (id && *id != AppId + u".desktop"_s) {
        if (const std::optional<QString> exec = execOfEntry(*id)) {
            if (const std::optional<QStringList> command = desktopExecCommand(*exec, url, path)) {
                if (const std::optional<QStringList> found = runnable(*command))
                    commands.append(*found);
            }
        }
    }
    for (const QString &name : KnownBrowsers) {
        if (const std::optional<QStringList> found = runnable({name, url}))
            commands.append(*found);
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
