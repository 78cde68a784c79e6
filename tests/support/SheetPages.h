#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>
#include <QString>

// Files on disk: what the writers put there read back, and a test's own files written.
namespace fitxes::testing {

inline QByteArray readBytes(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Writes bytes into path, its folder made if missing; false if any step fails.
inline bool writeBytes(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A hand-written sheet of tests/fixtures.
inline QByteArray fixtureBytes(const QString &name) {
    return readBytes(QDir(QStringLiteral(FITXES_FIXTURES)).filePath(name));
}

// The lines of a page, each without its CR LF; a CR LF inside a parameter value splits it too.
inline QList<QByteArray> pageLines(QByteArray page) {
    QList<QByteArray> lines = page.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

// The height text of the applet line.
inline QByteArray heightText(const QByteArray &page) {
    static const QRegularExpression applet(QStringLiteral(" height=([^ ]*) width=750>\r\n"));
    const QRegularExpressionMatch match = applet.match(QString::fromLatin1(page));
    return match.hasMatch() ? match.captured(1).toLatin1() : QByteArray();
}

// Every entry of a folder, hidden ones included.
inline QStringList folderEntries(const QString &folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace fitxes::testing
