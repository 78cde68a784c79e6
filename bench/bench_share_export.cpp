// Exporting a sheet with 1, 10 and 100 MB of media: the one-file page in this process, beside
// reading the same bytes and writing them base64-encoded, made durable alike; and the whole
// program's --export-html and --export-scorm as processes of their own, beside a process that
// reads, encodes and writes the same bytes, with the peak memory of each.
#include "ProcessRun.h"
#include "RandomSource.h"
#include "RelationSheetWriter.h"
#include "SheetShare.h"
#include "Spread.h"
#include "TimesReporter.h"
#include "WriteAll.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace fitxes;

namespace {

// Sets a sheet export against a floor that does only the reading, encoding and writing, on the
// same files. Both in-process cases and the whole-process ones draw their input from stage(),
// which keeps one folder a size until the program ends. The in-process times reach printFigures
// through the reporter, while runWhole gathers its processes' figures in processRuns(). main must
// therefore register the cases, run them with that reporter and only then print. The tables look
// cases up by name, so the names registered and the names looked up must stay the same.
constexpr qint64 MB = 1000 * 1000;
constexpr int MediaSizes[] = {1, 10, 100};

// Random bytes, as compressed pictures and sounds are.
QByteArray noise(qint64 size, quint32 seed) {
    // Left unset because fillRange writes over it at once, in words of four bytes. The same seed
    // gives the same bytes, so runs of the program compare like with like.
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(seed);
    generator.fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
    return bytes;
}

// The bytes that open, unlink and a command line take; names here hold accents and blanks, so each
// path is passed whole and never through a shell.
std::string nativePath(const QString &path) {
    return QFile::encodeName(path).toStdString();
}

// A relation sheet of six pictures and three sounds, which share the media's bytes, in a
// folder beside the build, on its disk rather than in a memory-backed /tmp.
struct Stage final {
    explicit Stage(qint64 mediaBytes) {
        // The link resolves to the running binary, so the folder depends on where that lies and
        // not on the current directory.
        const QString here = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
        folder = std::make_unique<QTemporaryDir>(QDir(here).filePath(u"bench-share-XXXXXX"_s));
        if (!folder->isValid())
            std::abort();
        SheetData data;
        data.TitolFitxa = u"Animals"_s;
        data.NumBotons = MaxPairs;
        data.ContingutEsquerra = ContentKind::Imatge;
        data.ContingutDreta = ContentKind::Texte;
        QStringList media;
        for (int i = 1; i <= MaxPairs; ++i) {
            // The record names a picture with a backslash, while its file is made below with a
            // slash; a change to one name needs the same change in the other.
            data.Esquerra[i] = u"imatges\\animal %1.png"_s.arg(i);
            data.Dreta[i] = u"animal %1"_s.arg(i);
            media.append(u"imatges/animal %1.png"_s.arg(i));
        }
        data.SoCorrecte = u"sons/bé.au"_s;
        data.SoIncorrecte = u"sons/malament.au"_s;
        data.SoFi = u"sons/fi.au"_s;
        media << u"sons/bé.au"_s << u"sons/malament.au"_s << u"sons/fi.au"_s;
        sheet = folder->filePath(u"animals.htm"_s);
        ClockSeededRandom random;
        if (!writeRelationSheet(data, sheet, random))
            std::abort();
        // The sheet goes in first and the media after it, the order in which both base64 floors
        // take the files.
        files.append(sheet);
        // QFile makes no folders, so these two must exist before the media are opened.
        QDir(folder->path()).mkpath(u"imatges"_s);
        QDir(folder->path()).mkpath(u"sons"_s);
        // The size is shared out by whole division: 1 MB over nine files is 111,111 bytes each,
        // 999,999 in all. The index as seed gives each file bytes of its own.
        for (qsizetype i = 0; i < media.size(); ++i) {
            QFile file(folder->filePath(media[i]));
            if (!file.open(QIODevice::WriteOnly) ||
                file.write(noise(mediaBytes / media.size(), quint32(i))) < 0)
                std::abort();
            files.append(file.fileName());
        }
    }

    // Removes the folder and all in it when the Stage goes; a run ended by std::abort leaves it on
    // the disk.
    std::unique_ptr<QTemporaryDir> folder;
    QString sheet;
    QStringList files; // the sheet, then its media
};

// Made on first use, so that a filter that leaves a size out does not write its media.
Stage &stage(int megabytes) {
    // The map owns the stages until the program's normal end, so the references handed out stay
    // valid as other sizes are added.
    static std::map<int, std::unique_ptr<Stage>> stages;
    std::unique_ptr<Stage> &made = stages[megabytes];
    // A size not seen before has just been entered as a null pointer, which is what marks it as
    // still to be made.
    if (!made)
        made = std::make_unique<Stage>(megabytes * MB);
    return *made;
}

// Each piece written as it is, with no copy into one buffer, then made durable.
void durableWrite(const std::string &path, const QList<QByteArray> &pieces) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        std::abort();
    for (const QByteArray &piece : pieces)
        fitxes::bench::writeAll(fd, piece);
    // The sync falls inside the caller's timed loop, so the floor pays for reaching the disk as
    // well.
    if (::fsync(fd) != 0 || ::close(fd) != 0)
        std::abort();
}

// The floor for exportPage. It holds all the encoded pieces before writing any; base64 makes four
// characters of three bytes, so a file of 111,111 bytes becomes 148,148.
void readAndWriteBase64(benchmark::State &state) {
    Stage &s = stage(static_cast<int>(state.range(0)));
    const std::string out = nativePath(s.folder->filePath(u"plain.html"_s));
    for (auto _ : state) {
        QList<QByteArray> encoded;
        // as_const keeps the loop from detaching the shared list, which would copy it within the
        // timed part.
        for (const QString &name : std::as_const(s.files)) {
            QFile file(name);
            if (!file.open(QIODevice::ReadOnly))
                std::abort();
            encoded.append(file.readAll().toBase64());
        }
        // A new file each time, as the export makes one.
        ::unlink(out.c_str());
        durableWrite(out, encoded);
    }
}

void exportPage(benchmark::State &state) {
    Stage &s = stage(static_cast<int>(state.range(0)));
    const QString out = s.folder->filePath(u"pàgina.html"_s);
    for (auto _ : state) {
        const ShareOutcome outcome = exportOnePage(s.sheet, QStringLiteral(FITXES_PLAYER), out);
        if (!outcome.written) {
            // SkipWithError does not leave the loop by itself, hence the break.
            state.SkipWithError(qPrintable(outcome.written.error().reason));
            break;
        }
    }
}

// The processes' figures, each run, by case name, for the table printed at the end.
std::map<std::string, std::vector<fitxes::bench::ProcessFigures>> &processRuns() {
    static std::map<std::string, std::vector<fitxes::bench::ProcessFigures>> runs;
    return runs;
}

enum class WholeProcess { Base64Copy, ExportHtml, ExportScorm };

// The output path stands second for the copy and third for the exports, since a flag precedes it
// there; runWhole relies on these places to remove the earlier output.
std::vector<std::string> commandOf(WholeProcess process, const Stage &s) {
    switch (process) {
    case WholeProcess::Base64Copy: {
        std::vector<std::string> command{PROBE_BASE64_COPY,
                                         nativePath(s.folder->filePath(u"copy.html"_s))};
        for (const QString &file : s.files)
            command.push_back(nativePath(file));
        return command;
    }
    case WholeProcess::ExportHtml:
        return {FITXES_PROGRAM, "--export-html", nativePath(s.folder->filePath(u"page.html"_s)),
                nativePath(s.sheet)};
    case WholeProcess::ExportScorm:
        return {FITXES_PROGRAM, "--export-scorm", nativePath(s.folder->filePath(u"scorm.zip"_s)),
                nativePath(s.sheet)};
    }
    // Each enumerator returns above; a new one needs its own case, as runWhole reads the output
    // path out of the command.
    return {};
}

// One process a repetition, timed by its wall time; its peak memory beside the time.
void runWhole(benchmark::State &state, const std::string &name, WholeProcess process) {
    // The stage is made before the loop, so writing its media is never part of a measured run.
    Stage &s = stage(static_cast<int>(state.range(0)));
    const std::vector<std::string> command = commandOf(process, s);
    std::vector<fitxes::bench::ProcessFigures> &runs =
        processRuns()[fitxes::bench::caseName(name, state.range(0))];
    long peak = 0;
    for (auto _ : state) {
        // Its output goes first, as the export replaces an earlier file.
        ::unlink(command[process == WholeProcess::Base64Copy ? 1 : 2].c_str());
        const std::optional<fitxes::bench::ProcessFigures> run =
            fitxes::bench::runProcess(PROBE_MEASURED_RUN, command);
        // A run ended by a signal has status -1 and so counts as failed too. Neither kind of
        // failure adds to the figures.
        if (!run || run->exitStatus != 0) {
            state.SkipWithError(run ? "the process failed" : "the process did not start");
            break;
        }
        // The launcher's own measure of the program, so starting the launcher and reading its pipe
        // are left out.
        state.SetIterationTime(run->seconds);
        runs.push_back(*run);
        peak = std::max(peak, run->peakKilobytes);
    }
    state.counters["peak_MiB"] = static_cast<double>(peak) / 1024.0;
}

// Takes the upper of the two middle values when the count is even, without averaging: five runs
// give the third, four also the third. With no values it gives zero, which printFigures reads as a
// case that did not run.
template<typename T> T medianOf(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? T{} : values[values.size() / 2];
}

void printFigures(const fitxes::bench::TimesReporter &reporter) {
    std::printf("\n%-12s %12s %12s %8s %14s\n", "media", "one-file", "plain", "ratio",
                "ratio's range");
    for (const int size : MediaSizes) {
        const std::string pageCase = fitxes::bench::caseName("export/one-file-page", size);
        const std::string plainCase = fitxes::bench::caseName("plain/read-base64-write", size);
        const double page = reporter.seconds(pageCase);
        const double plain = reporter.seconds(plainCase);
        // Zero means the case was filtered out or failed, and without both times there is no
        // ratio.
        if (page == 0 || plain == 0)
            continue;
        // With nine repetitions of each case, the range covers 81 ratios. A page median of 150 ms
        // over a plain one of 100 ms shows as 1.50x.
        const fitxes::bench::RatioSpread spread = fitxes::bench::ratioSpread(
            reporter.repetitions(pageCase), reporter.repetitions(plainCase));
        std::printf("%6d MB %13.1f ms %9.1f ms %7.2fx %6.2f - %.2f\n", size, page * 1e3,
                    plain * 1e3, spread.ofMedians, spread.least, spread.greatest);
    }
    std::printf("goal: the one-file page in this process <= 1.5x reading and writing the bytes "
                "base64-encoded\n");

    std::printf("\nwhole processes: medians of the wall time and the peak memory, and the time "
                "beside the floor's\n%-8s %-28s %-28s %s\n",
                "media", "--export-html", "--export-scorm", "read-base64-write (floor)");
    for (const int size : MediaSizes) {
        const auto &runs = processRuns();
        const auto figures = [&runs, size](const char *name) {
            const auto found = runs.find(fitxes::bench::caseName(name, size));
            std::vector<double> seconds;
            std::vector<long> peaks;
            if (found != runs.end()) {
                for (const fitxes::bench::ProcessFigures &run : found->second) {
                    seconds.push_back(run.seconds);
                    peaks.push_back(run.peakKilobytes);
                }
            }
            // The two medians are taken separately, so the time and the peak may come from
            // different runs. Seconds become milliseconds and kilobytes MiB.
            return std::pair{medianOf(seconds) * 1e3, static_cast<double>(medianOf(peaks)) / 1024};
        };
        const auto [copyMs, copyMiB] = figures("process/base64-copy");
        const auto [htmlMs, htmlMiB] = figures("process/export-html");
        const auto [scormMs, scormMiB] = figures("process/export-scorm");
        // The floor divides both exports' times, so a size without it is left out. An export that
        // did not run still gets its columns, as zeros.
        if (copyMs == 0)
            continue;
        std::printf(
            "%5d MB %8.1f ms %5.0f MiB %5.2fx %8.1f ms %5.0f MiB %5.2fx %8.1f ms %5.0f MiB\n", size,
            htmlMs, htmlMiB, htmlMs / copyMs, scormMs, scormMiB, scormMs / copyMs, copyMs, copyMiB);
    }
}

} // namespace

int main(int argc, char **argv) {
    for (const int size : MediaSizes) {
        // Real time, because waiting for the disk uses no processor time. spreadStatistics is
        // applied rather than withSpread, which would report aggregates only and leave the
        // reporter no repetitions for the ratio's range.
        benchmark::RegisterBenchmark("plain/read-base64-write", readAndWriteBase64)
            ->Arg(size)
            ->UseRealTime()
            ->Repetitions(9)
            ->Apply(fitxes::bench::spreadStatistics)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("export/one-file-page", exportPage)
            ->Arg(size)
            ->UseRealTime()
            ->Repetitions(9)
            ->Apply(fitxes::bench::spreadStatistics)
            ->Unit(benchmark::kMillisecond);
    }
    const std::pair<const char *, WholeProcess> processes[] = {
        {"process/base64-copy", WholeProcess::Base64Copy},
        {"process/export-html", WholeProcess::ExportHtml},
        {"process/export-scorm", WholeProcess::ExportScorm},
    };
    for (const int size : MediaSizes) {
        for (const auto &[name, process] : processes) {
            // Manual time makes the library take what runWhole passes to SetIterationTime. One
            // iteration and five repetitions give five processes a case, and the name passed on is
            // the key for their figures.
            benchmark::RegisterBenchmark(name, runWhole, std::string(name), process)
                ->Arg(size)
                ->UseManualTime()
                ->Iterations(1)
                ->Repetitions(5)
                ->Apply(fitxes::bench::spreadStatistics)
                ->Unit(benchmark::kMillisecond);
        }
    }
    // Takes the library's own flags out of argv; anything left over ends the program before any
    // media are written.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    fitxes::bench::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The reporter keeps its own copies of the times, so they can still be read after the
    // shutdown.
    printFigures(reporter);
    return 0;
}
