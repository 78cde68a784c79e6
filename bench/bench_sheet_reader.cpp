// Reading a sheet back: a long hidden text whose 100 words are all missing, beside the same
// sheet with every word at its offset (the yardstick: goal at most 2 times it); and a file of
// line feeds alone, beside the decode of its bytes. Peak memory: probe_read_sheet from outside.
#include "SheetReader.h"
#include "Windows1252.h"

#include <QByteArray>
#include <benchmark/benchmark.h>

namespace {

constexpr int Words = 100;

// A hidden-text page of about mib MiB of text; words present or missing near their offsets.
QByteArray hiddenTextPage(int mib, bool present) {
    static const QByteArray vocabulary[] = {"el", "gat", "menja", "peix",  "la",    "vaca",  "fa",
                                            "mu", "al",  "mati",  "ocell", "canta", "branca"};
    QByteArray text;
    const qsizetype length = qsizetype(mib) << 20;
    text.reserve(length + 16);
    for (quint32 x = 20261220; text.size() < length;) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        text += vocabulary[x % std::size(vocabulary)];
        text += ' ';
    }
    QByteArray page = "<HTML>\r\n<H1><CENTER><B>     Llarg         </B></CENTER></H1>\r\n"
                      "<APPLET CODE=\"FText.class\" height=400 width=750>\r\n"
                      "<PARAM NAME=NumParaules VALUE=100>\r\n<PARAM NAME=Textes VALUE=\"";
    page += text;
    page += "\">\r\n<PARAM NAME=SoFi VALUE=\"\">\r\n<PARAM NAME=SoIncorrecte VALUE=\"\">\r\n";
    for (int i = 1; i <= Words; ++i) {
        const qsizetype at = text.indexOf(' ', length / (Words + 1) * i) + 1;
        const QByteArray word =
            present ? text.mid(at, text.indexOf(' ', at) - at) : "zzq" + QByteArray::number(i);
        page += "<PARAM NAME=Paraules" + QByteArray::number(i) + " VALUE=\"" + word + "\">\r\n";
        page += "<PARAM NAME=Punters" + QByteArray::number(i) + " VALUE=" + QByteArray::number(at) +
                ">\r\n";
    }
    return page + "</APPLET>\r\n</HTML>\r\n";
}

void readPage(benchmark::State &state, const QByteArray &page) {
    for (auto _ : state) {
        const fitxes::Result<fitxes::OpenedSheet> reading =
            fitxes::readSheetPage(page, QStringLiteral("f.htm"));
        benchmark::DoNotOptimize(reading.has_value());
    }
    state.SetBytesProcessed(state.iterations() * page.size());
}

void BM_ReadHiddenText_WordsAtTheirOffsets(benchmark::State &state) {
    readPage(state, hiddenTextPage(static_cast<int>(state.range(0)), true));
}

void BM_ReadHiddenText_WordsMissing(benchmark::State &state) {
    readPage(state, hiddenTextPage(static_cast<int>(state.range(0)), false));
}

void BM_ReadLineFeeds(benchmark::State &state) {
    readPage(state, QByteArray(state.range(0) << 20, '\n'));
}

void BM_DecodeLineFeeds(benchmark::State &state) {
    const QByteArray bytes(state.range(0) << 20, '\n');
    for (auto _ : state)
        benchmark::DoNotOptimize(fitxes::decodeWindows1252(bytes).size());
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

} // namespace

BENCHMARK(BM_ReadHiddenText_WordsAtTheirOffsets)
    ->Arg(1)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ReadHiddenText_WordsMissing)
    ->Arg(1)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DecodeLineFeeds)
    ->Arg(64)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ReadLineFeeds)
    ->Arg(64)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
