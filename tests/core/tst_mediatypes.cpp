// The format's table of media: the program's and the player's say the same, row for row and
// verdict for verdict on the same first bytes.

#include "MediaTypes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace fitxes;

namespace {

// The player's table, and its verdicts on heads (hex): formatOf of each, and isWhatItsNameSays
// of each row on each.
const char PlayerScript[] = R"(
const types = require(process.argv[1] + '/js/media-types.js');
const heads = process.argv.slice(2).map(function (hex) { return Uint8Array.from(Buffer.from(hex, 'hex')); });
process.stdout.write(JSON.stringify({
  types: types.TYPES,
  formats: heads.map(function (head) { return types.formatOf(head); }),
  fits: types.TYPES.map(function (type) {
    return heads.map(function (head) { return types.isWhatItsNameSays(type, head); });
  }),
}));
)";

template<qsizetype N> QByteArray bytes(const char (&text)[N]) {
    return QByteArray(text, N - 1);
}

// First bytes of every format, and of what must pass for none or for another.
QList<QByteArray> sampleHeads() {
    return {
        "GIF89a",
        "GIF87a\x01",
        "GIF8",
        "\xFF\xD8\xFF\xE0",
        "\xFF\xD8",
        "\x89PNG\r\n\x1A\n",
        "\x89PNG\r\n",
        bytes("RIFF\x10\0\0\0WEBPVP8 "),
        bytes("RIFF\x10\0\0\0WAVEfmt "),
        bytes("RIFF\x10\0\0\0AVI LIST"),
        bytes("BM\x36\0\0\0\0\0\0\0\x36\0\0\0"),
        "BM",
        ".snd",
        "OggS",
        bytes("\0\0\0\x20"
              "ftypM4A "),
        "ID3\x04",
        "\xFF\xFB\x90\x64",
        "\xFF\x10",
        "<svg xmlns=\"http://www.w3.org/2000/svg\"/>",
        "\xEF\xBB\xBF \r\n<?xml version=\"1.0\"?><!-- x --><svg>",
        "<html><body>no svg</body></html>",
        "hola <svg>",
        "-----BEGIN OPENSSH PRIVATE KEY-----\n",
        "",
    };
}

QString kindName(MediaKind kind) {
    return kind == MediaKind::Image ? u"image"_s : u"sound"_s;
}

QString formatName(MediaFormat format) {
    switch (format) {
    case MediaFormat::Gif:
        return u"gif"_s;
    case MediaFormat::Jpeg:
        return u"jpeg"_s;
    case MediaFormat::Png:
        return u"png"_s;
    case MediaFormat::WebP:
        return u"webp"_s;
    case MediaFormat::Svg:
        return u"svg"_s;
    case MediaFormat::Bmp:
        return u"bmp"_s;
    case MediaFormat::Au:
        return u"au"_s;
    case MediaFormat::Wav:
        return u"wav"_s;
    case MediaFormat::Mp3:
        return u"mp3"_s;
    case MediaFormat::Ogg:
        return u"ogg"_s;
    case MediaFormat::M4a:
        return u"m4a"_s;
    }
    return {};
}

} // namespace

class MediaTypesTest final : public QObject {
    Q_OBJECT

private slots:
    void playerTable_sameAsTheProgramsRowForRow();
    void names_theirTypeInAnyCaseAfterAnyFolder_data();
    void names_theirTypeInAnyCaseAfterAnyFolder();
};

void MediaTypesTest::playerTable_sameAsTheProgramsRowForRow() {
    if (QStringLiteral(FITXES_NODE).isEmpty())
        QFAIL("node is not installed: scripts/setup installs it");
    const QList<QByteArray> heads = sampleHeads();
    QStringList arguments{u"-e"_s, QString::fromUtf8(PlayerScript), QStringLiteral(FITXES_PLAYER)};
    for (const QByteArray &head : heads)
        arguments.append(QString::fromLatin1(head.toHex()));
    QProcess node;
    node.start(QStringLiteral(FITXES_NODE), arguments);
    QVERIFY(node.waitForFinished(30000));
    QVERIFY2(node.exitCode() == 0, node.readAllStandardError().constData());
    const QJsonObject player = QJsonDocument::fromJson(node.readAllStandardOutput()).object();

    const std::span<const MediaType> types = mediaTypes();
    const QJsonArray rows = player[u"types"_s].toArray();
    QCOMPARE(rows.size(), qsizetype(types.size()));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const MediaType &type = types[static_cast<size_t>(i)];
        const QJsonObject row = rows[i].toObject();
        QCOMPARE(row[u"extension"_s].toString(), type.extension.toString());
        QCOMPARE(row[u"kind"_s].toString(), kindName(type.kind));
        QCOMPARE(row[u"mime"_s].toString(), type.mimeType.toString());
        QCOMPARE(row[u"format"_s].toString(), formatName(type.format));
    }
    const QJsonArray formats = player[u"formats"_s].toArray();
    const QJsonArray fits = player[u"fits"_s].toArray();
    for (qsizetype h = 0; h < heads.size(); ++h) {
        const std::optional<MediaFormat> format = mediaFormatOf(heads[h]);
        const QString hex = QString::fromLatin1(heads[h].toHex());
        QVERIFY2(formats[h].toString() == (format ? formatName(*format) : QString()),
                 qPrintable(hex));
        for (qsizetype t = 0; t < rows.size(); ++t) {
            const MediaType &type = types[static_cast<size_t>(t)];
            QVERIFY2(fits[t].toArray()[h].toBool() == isWhatItsNameSays(type, heads[h]),
                     qPrintable(type.extension.toString() + u' ' + hex));
        }
    }
    // What the table is for: each format is told, and nothing else passes for one.
    QCOMPARE(mediaFormatOf("hola <svg>"), std::nullopt);
    QCOMPARE(mediaFormatOf(bytes("RIFF\x10\0\0\0AVI LIST")), std::nullopt);
    QVERIFY(isWhatItsNameSays(*mediaTypeOfName(u"gat.jpg"), "\x89PNG\r\n\x1A\n"));
    QVERIFY(!isWhatItsNameSays(*mediaTypeOfName(u"gat.png"), "<svg/>"));
    QVERIFY(!isWhatItsNameSays(*mediaTypeOfName(u"gat.svg"), "\x89PNG\r\n\x1A\n"));
    QVERIFY(!isWhatItsNameSays(*mediaTypeOfName(u"miol.wav"), "GIF89a"));
}

void MediaTypesTest::names_theirTypeInAnyCaseAfterAnyFolder_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("mimeType");
    QTest::newRow("upper case") << u"FOTO.JPG"_s << u"image/jpeg"_s;
    QTest::newRow("m4a, which the player plays") << u"sons/miol.m4a"_s << u"audio/mp4"_s;
    QTest::newRow("Windows folders") << u"C:\\sons.d\\bé.AU"_s << u"audio/basic"_s;
    QTest::newRow("a dot in a folder only") << u"imatges.png/gat"_s << QString();
    QTest::newRow("no image nor sound") << u"notes.txt"_s << QString();
    QTest::newRow("a folder's name ending") << u"gat.png/"_s << QString();
    QTest::newRow("MIDI, which the player cannot play") << u"cançó.mid"_s << QString();
    // The player matches ASCII letters only: a letter that folds to one names no type.
    QTest::newRow("a long s is no s") << u"gat.\u017Fvg"_s << QString();
    QTest::newRow("a Kelvin sign is no k") << u"x.m4\u212A"_s << QString();
}

void MediaTypesTest::names_theirTypeInAnyCaseAfterAnyFolder() {
    QFETCH(QString, name);
    QFETCH(QString, mimeType);
    const MediaType *type = mediaTypeOfName(name);
    QCOMPARE(type ? type->mimeType.toString() : QString(), mimeType);
}

QTEST_GUILESS_MAIN(MediaTypesTest)
#include "tst_mediatypes.moc"
