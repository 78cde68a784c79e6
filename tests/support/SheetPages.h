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

// A literal's bytes, NULs included.
template<qsizetype N> QByteArray literalBytes(const char (&text)[N]) {
    return QByteArray(text, N - 1);
}

// The bytes of an image or sound named name: the first bytes its format starts with, by the
// name's extension, then body; body alone for any other name.
inline QByteArray mediumBytes(const QString &name, const QByteArray &body = "medium") {
    const QString extension = name.mid(name.lastIndexOf(u'.') + 1).toLower();
    const QList<std::pair<QString, QByteArray>> heads{
        {QStringLiteral("gif"), literalBytes("GIF89a")},
        {QStringLiteral("jpg"), literalBytes("\xFF\xD8\xFF\xE0")},
        {QStringLiteral("jpeg"), literalBytes("\xFF\xD8\xFF\xE1")},
        {QStringLiteral("png"), literalBytes("\x89PNG\r\n\x1A\n")},
        {QStringLiteral("webp"), literalBytes("RIFF\x10\0\0\0WEBPVP8 ")},
        {QStringLiteral("svg"), literalBytes("<svg xmlns=\"http://www.w3.org/2000/svg\"/>")},
        {QStringLiteral("bmp"), literalBytes("BM\x36\0\0\0\0\0\0\0\x36\0\0\0")},
        {QStringLiteral("au"), literalBytes(".snd")},
        {QStringLiteral("snd"), literalBytes(".snd")},
        {QStringLiteral("wav"), literalBytes("RIFF\x24\0\0\0WAVEfmt ")},
        {QStringLiteral("mp3"), literalBytes("ID3\x04\0")},
        {QStringLiteral("ogg"), literalBytes("OggS\0\x02")},
        {QStringLiteral("oga"), literalBytes("OggS\0\x02")},
        {QStringLiteral("m4a"), literalBytes("\0\0\0\x20"
                                             "ftypM4A ")},
    };
    for (const auto &[known, head] : heads) {
        if (known == extension)
            return head + body;
    }
    return body;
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
