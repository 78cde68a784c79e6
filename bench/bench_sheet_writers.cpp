// Time to write each kind of sheet, beside the same bytes put in place by the same sequence of
// system calls with a plain loop, and beside a plain write; and the encoder and the line-break
// marking on their own.
#include "HiddenTextSheetWriter.h"
#include "PageEncoding.h"
#include "PlainReplace.h"
#include "RandomSource.h"
#include "RelationSheetWriter.h"
#include "Spread.h"
#include "TestSheetWriter.h"
#include "TimesReporter.h"
#include "Windows1252Table.h"
#include "WriteAll.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace fitxes;

namespace {

SheetData testSheet() {
    SheetData data;
    data.TitolFitxa = u"Prova de coneixements"_s;
    data.NumPreguntes = 20;
    data.NumRespostes = 5;
    data.SoCorrecte = u"sons\\b\u00E9.au"_s;
    data.SoIncorrecte = u"sons\\malament.au"_s;
    data.SoFi = u"sons\\fi.au"_s;
    for (int i = 1; i <= MaxQuestions; ++i) {
        data.FormatPreguntes[i] = ContentKind::Texte;
        data.FormatRespostes[i] = ContentKind::Texte;
        data.ContingutPreguntes[i] = u"Quina \u00E9s la resposta a la pregunta %1?"_s.arg(i);
        data.ContingutRespostesA[i] = u"La primera resposta"_s;
        data.ContingutRespostesB[i] = u"La segona, amb \"cometes\""_s;
        data.ContingutRespostesC[i] = u"La tercera & \u00FAltima?"_s;
        data.ContingutRespostesD[i] = u"Cap de les anteriors"_s;
        data.ContingutRespostesE[i] = u"Totes"_s;
        data.RespostaBona[i] = u"C"_s;
    }
    return data;
}

SheetData relationSheet() {
    SheetData data;
    data.TitolFitxa = u"Animals i cases"_s;
    data.NumBotons = 6;
    data.ContingutEsquerra = ContentKind::Texte;
    data.ContingutDreta = ContentKind::Imatge;
    data.SoCorrecte = u"b\u00E9.au"_s;
    data.SoIncorrecte = u"malament.au"_s;
    data.SoFi = u"fi.au"_s;
    for (int i = 1; i <= MaxPairs; ++i) {
        data.Esquerra[i] = u"animal %1"_s.arg(i);
        data.Dreta[i] = u"imatges\\casa %1.gif"_s.arg(i);
    }
    return data;
}

// A Catalan line of 58 characters and a CR LF, its word at 3; and one in Cyrillic, all outside
// Windows-1252 but its spaces and punctuation.
const QString CatalanLine =
    u"El gat menja peix a la cuina i el gos dorm al seu jard\u00ED bo\r\n"_s;
const QString CyrillicLine =
    u"\u0415\u043B \u043A\u0456\u0442 \u0457\u0441\u0442\u044C \u0440\u0438\u0431\u0443 "
    u"\u043D\u0430 \u043A\u0443\u0445\u043D\u0456, \u0430 \u043F\u0435\u0441 "
    u"\u0441\u043F\u0438\u0442\u044C \u0443 \u0441\u0432\u043E\u0454\u043C\u0443 "
    u"\u0441\u0430\u0434\u0443 \u0442\u0438\u0445\u043E.\r\n"_s;

// Lines of 58 characters and a CR LF, 100 words of three letters spread over the text.
SheetData hiddenTextSheet(qsizetype length, const QString &line = CatalanLine) {
    SheetData data;
    data.TitolFitxa = u"Text ocult"_s;
    data.SoFi = u"fi.au"_s;
    data.SoIncorrecte = u"malament.au"_s;
    if (line.size() != 60)
        std::abort();
    data.Textes.reserve(length);
    while (data.Textes.size() + line.size() <= length)
        data.Textes += line;
    data.Textes += QString(length - data.Textes.size(), u'x');
    data.NumSalts = data.Textes.count(u'\n');
    const qsizetype step = length / MaxHiddenWords;
    for (int i = 1; i <= MaxHiddenWords; ++i) {
        data.Paraules[i] = line.sliced(3, 3);
        data.Punters[i] = ((i - 1) * step / 60) * 60 + 3;
    }
    data.SeguentParaula = MaxHiddenWords + 1;
    return data;
}

std::string nativePath(const QString &path) {
    return QFile::encodeName(path).toStdString();
}

// A plain write of bytes, created over the earlier file, optionally made durable like a sheet.
void plainWrite(const std::string &path, const QByteArray &bytes, bool durable) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        std::abort();
    fitxes::bench::writeAll(fd, bytes);
    if (durable && ::fsync(fd) != 0)
        std::abort();
    ::close(fd);
}

// Repetitions summed up as their mean, median, least and greatest. A sheet and its floor are
// compared on medians with the ratio's spread beside them, for which the reporter keeps each
// repetition; run interleaved, so that the disk's moods fall on both alike.
benchmark::internal::Benchmark *repeated(benchmark::internal::Benchmark *bench,
                                         int repetitions = 5) {
    return bench->Repetitions(repetitions)->Apply(fitxes::bench::spreadStatistics);
}

// The sheets and their replacement floor, whose ratio is the goal: more repetitions.
constexpr int SheetRepetitions = 9;

// Registers a writer case and its plain baselines over the same bytes: the replacement sequence
// (the real floor), one write with fsync, and one write alone.
void registerCase(const std::string &name, const QString &folder,
                  const std::function<void(const QString &)> &writeOnce,
                  const std::function<void(benchmark::State &, const QString &)> &writeTimed) {
    const QString sheetPath = QDir(folder).filePath(QString::fromStdString(name) + u".htm"_s);
    writeOnce(sheetPath);
    QFile written(sheetPath);
    if (!written.open(QIODevice::ReadOnly))
        std::abort();
    const QByteArray bytes = written.readAll();
    const auto size = static_cast<int64_t>(bytes.size());

    repeated(benchmark::RegisterBenchmark(("write/" + name).c_str(),
                                          [=](benchmark::State &state) {
                                              writeTimed(state, sheetPath);
                                              state.SetBytesProcessed(state.iterations() * size);
                                          }),
             SheetRepetitions)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    const std::string plainPath = nativePath(QDir(folder).filePath(u"plain.htm"_s));
    const std::string nativeFolder = nativePath(folder);
    repeated(benchmark::RegisterBenchmark(("plain-replace/" + name).c_str(),
                                          [=](benchmark::State &state) {
                                              for (auto _ : state)
                                                  fitxes::bench::plainReplace(nativeFolder,
                                                                              plainPath, bytes);
                                              state.SetBytesProcessed(state.iterations() * size);
                                          }),
             SheetRepetitions)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    for (const bool durable : {true, false}) {
        repeated(
            benchmark::RegisterBenchmark(((durable ? "plain-fsync/" : "plain/") + name).c_str(),
                                         [=](benchmark::State &state) {
                                             for (auto _ : state)
                                                 plainWrite(plainPath, bytes, durable);
                                             state.SetBytesProcessed(state.iterations() * size);
                                         }))
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
}

// The encoder as the sheet file drives it: pieces of 256 Ki characters into a buffer that is
// emptied, keeping its memory, once it holds 1 MiB.
void encodeInPieces(const QString &text, QByteArray &buffer, bool escaped) {
    constexpr qsizetype Piece = 256 * 1024;
    constexpr qsizetype Limit = 1024 * 1024;
    const QStringView view(text);
    for (qsizetype at = 0; at < view.size(); at += Piece) {
        const QStringView piece = view.sliced(at, std::min(Piece, view.size() - at));
        if (escaped)
            appendEscapedWindows1252(buffer, piece);
        else
            appendWindows1252(buffer, piece);
        if (buffer.size() > Limit)
            buffer.resize(0);
    }
    benchmark::DoNotOptimize(buffer.data());
}

// The encoder's floor: the same bytes from the plain loop, a character at a time into room
// made once, a reference worked out digit by digit. No input may be slower through the encoder
// than through this.
void plainEncode(QByteArray &out, QStringView text, bool escaped) {
    const qsizetype start = out.size();
    out.resize(start + 10 * text.size());
    char *p = out.data() + start;
    const auto put = [&p](const char *bytes, std::size_t length) {
        std::memcpy(p, bytes, length);
        p += length;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (escaped) {
            switch (c) {
            case u'&':
                put("&amp;", 5);
                continue;
            case u'"':
                put("&quot;", 6);
                continue;
            case u'<':
                put("&lt;", 4);
                continue;
            case u'>':
                put("&gt;", 4);
                continue;
            default:
                break;
            }
        }
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            *p++ = static_cast<char>(c);
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(static_cast<char16_t>(c), text[++i].unicode());
        else if (QChar::isSurrogate(c))
            c = 0xFFFD;
        // Every character of 80 to 9F above U+00FF lies in U+0152..U+2122.
        const auto *special = c >= 0x152 && c <= 0x2122 ? std::find(Windows1252Block80.begin(),
                                                                    Windows1252Block80.end(), c)
                                                        : Windows1252Block80.end();
        if (special != Windows1252Block80.end()) {
            *p++ = static_cast<char>(0x80 + (special - Windows1252Block80.begin()));
            continue;
        }
        *p++ = '&';
        *p++ = '#';
        p = std::to_chars(p, p + 7, static_cast<std::uint32_t>(c)).ptr;
        *p++ = ';';
    }
    out.resize(p - out.data());
}

// 1 Mi characters of each sort; the time per character is printed at the end.
constexpr qsizetype EncodedLength = 1024 * 1024;

QString textOf(const QString &pattern) {
    QString text;
    text.reserve(EncodedLength + pattern.size());
    while (text.size() < EncodedLength)
        text += pattern;
    text.truncate(EncodedLength);
    return text;
}

// One case for each sort of text: its name, the pattern repeated, and whether & " < > are
// escaped on the way.
struct EncodeCase final {
    std::string name;
    QString pattern;
    bool escaped;
};

// Four thousand different Chinese characters in a scrambled order, so that a table of
// references is read all over instead of at eight places.
QString chineseText() {
    QString text;
    std::uint32_t state = 1;
    for (int i = 0; i < 4000; ++i) {
        state = state * 1103515245u + 12345u;
        text += QChar(static_cast<char16_t>(0x4E00 + (state >> 8) % 4000));
    }
    return text;
}

const std::vector<EncodeCase> &encodeCases() {
    // Eight scripts, none in Windows-1252: references of three to five digits.
    static const QString outside = u"\u0416\u03A9\u3042\u4E2D\u0E01\u05D0\u0628\uAC00"_s;
    static const std::vector<EncodeCase> cases{
        {"ascii", u"El gat menja peix a la cuina. "_s, false},
        {"latin-1", u"\u00E0\u00E8\u00E9\u00ED\u00F2\u00F3\u00FA\u00E7"_s, false},
        // The characters above U+00FF that have a byte among 80 to 9F, and a Catalan text
        // typeset with them: quotes, dashes, an ellipsis, the euro.
        {"specials-1252",
         u"\u20AC\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152"
         u"\u017D\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A"
         u"\u0153\u017E\u0178"_s,
         false},
        {"catalan-typeset",
         u"\u201CBon dia\u201D \u2014 va dir l\u2019avi\u2026 i pag\u00E0 5 \u20AC. "_s, false},
        // The controls U+0080..U+009F, which the code page cannot hold: references.
        {"c1-controls", u"\u0080\u0085\u008D\u0090\u009F"_s, false},
        {"outside-1252", outside, false},
        {"outside-1252-escaped", outside, true},
        {"cyrillic", CyrillicLine, false},
        {"chinese", chineseText(), false},
        {"emoji", u"\U0001F600\U0001F431"_s, false},
        {"emoji-in-text", u"Bon dia \U0001F600 gat \U0001F431! "_s, false},
        {"markup", u"<a href=\"x&y\">"_s, true},
        // A Catalan text with a quote or an ampersand every few words, and one that mixes
        // Catalan with another script word by word: the fast path starts and stops all the time.
        {"catalan-escaped", u"Diu \"bon dia\" & se'n va cap a l'escola. "_s, true},
        {"mixed-scripts", u"el gat \u0436\u0430 i el gos \u4E2D. "_s, false},
    };
    return cases;
}

// The encoder, and the plain loop on the same text; the plain loop's bytes must be the same.
void registerEncodeCase(const std::string &name, const QString &text, bool escaped) {
    QByteArray encoded;
    QByteArray plain;
    if (escaped)
        appendEscapedWindows1252(encoded, text);
    else
        appendWindows1252(encoded, text);
    plainEncode(plain, text, escaped);
    if (encoded != plain)
        std::abort();
    repeated(benchmark::RegisterBenchmark(("encode/" + name).c_str(), [=](benchmark::State &state) {
        QByteArray buffer;
        for (auto _ : state)
            encodeInPieces(text, buffer, escaped);
        state.SetItemsProcessed(state.iterations() * text.size());
    }))->Unit(benchmark::kMicrosecond);
    repeated(benchmark::RegisterBenchmark(("encode-plain/" + name).c_str(), [=](benchmark::State
                                                                                    &state) {
        QByteArray buffer;
        buffer.reserve(12 * text.size());
        for (auto _ : state) {
            buffer.resize(0);
            plainEncode(buffer, text, escaped);
            benchmark::DoNotOptimize(buffer.data());
        }
        state.SetItemsProcessed(state.iterations() * text.size());
    }))->Unit(benchmark::kMicrosecond);
}

// A text made only of blank lines, every line break marked.
void registerMarkCase() {
    SheetData original;
    original.Textes = u"\r\n"_s.repeated(2 * 1024 * 1024);
    original.NumSalts = original.Textes.size() / 2;
    benchmark::RegisterBenchmark("mark/blank-lines-4MiB", [=](benchmark::State &state) {
        SheetData data = original;
        for (auto _ : state) {
            state.PauseTiming();
            data.Textes = original.Textes;
            data.Textes.detach();
            state.ResumeTiming();
            markLineBreaks(data);
        }
    })->Unit(benchmark::kMillisecond);
}

// Each sheet beside its floors, and the encoder beside its plain loop, once all have run.
void printRatios(const fitxes::bench::TimesReporter &reporter,
                 const std::vector<std::string> &cases) {
    const auto time = [&reporter](const std::string &name) { return reporter.seconds(name); };
    std::printf("\n%-26s %9s %19s %15s %13s %8s\n", "case", "x replace", "25-75% of pairs",
                "least-greatest", "x plain+fsync", "x plain");
    for (const std::string &name : cases) {
        const double sheet = time("write/" + name);
        if (sheet == 0)
            continue; // left out by --benchmark_filter
        const fitxes::bench::RatioSpread replace = fitxes::bench::ratioSpread(
            reporter.repetitions("write/" + name), reporter.repetitions("plain-replace/" + name));
        std::printf("%-26s %9.2f %9.2f - %-7.2f %6.2f - %-6.2f %13.2f %8.2f\n", name.c_str(),
                    replace.ofMedians, replace.lowQuartile, replace.highQuartile, replace.least,
                    replace.greatest, sheet / time("plain-fsync/" + name),
                    sheet / time("plain/" + name));
    }
    const double small = time("write/hidden-text-1MiB");
    const double large = time("write/hidden-text-4MiB");
    if (small > 0 && large > 0)
        std::printf("hidden-text 4 MiB / 1 MiB: %.2f (goal <= 4.5)\n", large / small);
    std::printf("goal: a hidden-text sheet of 1 MiB and of 16 MiB <= 1.2x the plain "
                "replacement\n");
    std::printf("\n%-31s %14s %14s\n", "encode (ns per character)", "encoder", "plain loop");
    for (const EncodeCase &encodeCase : encodeCases()) {
        const std::string &name = encodeCase.name;
        if (time("encode/" + name) == 0)
            continue;
        std::printf("encode/%-24s %14.2f %14.2f\n", name.c_str(),
                    time("encode/" + name) * 1e9 / EncodedLength,
                    time("encode-plain/" + name) * 1e9 / EncodedLength);
    }
    std::printf("goal: text all outside Windows-1252 <= 10 ns per character\n");
    if (time("mark/blank-lines-4MiB") > 0)
        std::printf("mark/blank-lines-4MiB: %.2f ms\n", time("mark/blank-lines-4MiB") * 1e3);
}

} // namespace

int main(int argc, char **argv) {
    // Beside the build, on its disk, not in a memory-backed /tmp.
    const QString here = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    QTemporaryDir folder(QDir(here).filePath(u"bench-sheets-XXXXXX"_s));
    if (!folder.isValid())
        return 1;

    std::vector<std::string> cases;
    const SheetData test = testSheet();
    registerCase(
        "test-sheet-20x5", folder.path(), [&](const QString &path) { writeTestSheet(test, path); },
        [&](benchmark::State &state, const QString &path) {
            for (auto _ : state) {
                if (!writeTestSheet(test, path)) {
                    state.SkipWithError("write failed");
                    break;
                }
            }
        });
    cases.push_back("test-sheet-20x5");

    SheetData relation = relationSheet();
    ClockSeededRandom random;
    registerCase(
        "relation-sheet-6", folder.path(),
        [&](const QString &path) { writeRelationSheet(relation, path, random); },
        [&](benchmark::State &state, const QString &path) {
            for (auto _ : state) {
                if (!writeRelationSheet(relation, path, random)) {
                    state.SkipWithError("write failed");
                    break;
                }
            }
        });
    cases.push_back("relation-sheet-6");

    // The Cyrillic sheet is made of references: the encoder's slow path on a whole sheet.
    const std::vector<std::tuple<std::string, qsizetype, QString>> hiddenTextCases{
        {"hidden-text-1MiB", 1, CatalanLine},
        {"hidden-text-4MiB", 4, CatalanLine},
        {"hidden-text-16MiB", 16, CatalanLine},
        {"hidden-text-cyrillic-1MiB", 1, CyrillicLine},
    };
    for (const auto &[name, mib, line] : hiddenTextCases) {
        const SheetData original = hiddenTextSheet(mib * 1024 * 1024, line);
        registerCase(
            name, folder.path(),
            [=](const QString &path) {
                SheetData data = original;
                writeHiddenTextSheet(data, path);
            },
            [=](benchmark::State &state, const QString &path) {
                SheetData data = original;
                for (auto _ : state) {
                    // Each write marks a fresh, unshared text, as the screen hands it over.
                    state.PauseTiming();
                    data.Textes = original.Textes;
                    data.Textes.detach();
                    state.ResumeTiming();
                    if (!writeHiddenTextSheet(data, path)) {
                        state.SkipWithError("write failed");
                        break;
                    }
                }
            });
        cases.push_back(name);
    }

    for (const EncodeCase &encodeCase : encodeCases())
        registerEncodeCase(encodeCase.name, textOf(encodeCase.pattern), encodeCase.escaped);
    registerMarkCase();

    benchmark::Initialize(&argc, argv);
    fitxes::bench::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter, cases);
    benchmark::Shutdown();
    return 0;
}
