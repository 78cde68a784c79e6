#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QTest>
#include <optional>
#include <source_location>

// Files on disk: what the writers put there read back, and a test's own files written.
namespace fitxes::testing {

// The bytes of the file at path. A missing or unreadable file fails the current test, with the
// path and the reason, at the caller's line: no bytes must never compare equal to no bytes.
inline QByteArray readBytes(const QString &path,
                            std::source_location where = std::source_location::current()) {
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        QTest::qFail(qPrintable(QStringLiteral("cannot read %1: %2").arg(path, file.errorString())),
                     where.file_name(), static_cast<int>(where.line()));
        return {};
    }
    return bytes;
}

// The bytes of the file at path, or nothing when no file is there; a file there that cannot be
// read fails the current test as readBytes does.
inline std::optional<QByteArray>
bytesIfAny(const QString &path, std::source_location where = std::source_location::current()) {
    if (!QFileInfo::exists(path))
        return std::nullopt;
    return readBytes(path, where);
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

// A file of tests/fixtures by its name there.
inline QString fixturePath(const QString &name) {
    return QDir(QStringLiteral(FITXES_FIXTURES)).filePath(name);
}

// A hand-written sheet of tests/fixtures; a wrong name fails the current test with the name.
inline QByteArray fixtureBytes(const QString &name,
                               std::source_location where = std::source_location::current()) {
    return readBytes(fixturePath(name), where);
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
