// Time to export a one-file page of a sheet with 10 MB of media, beside reading the same bytes
// and writing them base64-encoded, made durable alike.
#include "RandomSource.h"
#include "RelationSheetWriter.h"
#include "SheetShare.h"
#include "TimesReporter.h"
#include "WriteAll.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using namespace fitxes;

namespace {

// This is the total for all media files together; stage() divides it by their number.
constexpr qint64 MediaBytes = 10 * 1000 * 1000;

// Random bytes, as compressed pictures and sounds are.
QByteArray noise(qint64 size, quint32 seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    // A fixed seed gives the same bytes on every run, so timings from different runs compare equal
    // content.
    QRandomGenerator generator(seed);
    // The count is in 32-bit words: a file of 1,000,000 bytes takes 250,000 of them.
    generator.fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
    return bytes;
}

struct Stage {
    QTemporaryDir folder;
    QString sheet;
    QStringList files; // the sheet, then its media
};

// Built on the first call and then shared, so both cases work on the same files. Callers fetch it
// before their timed loop, which keeps the setup out of the measurement. The folder is removed
// with the static at exit.
Stage &stage() {
    static Stage s = [] {
        Stage made;
        SheetData data;
        data.TitolFitxa = u"Animals"_s;
        data.NumBotons = MaxPairs;
        data.ContingutEsquerra = ContentKind::Imatge;
        data.ContingutDreta = ContentKind::Texte;
        QStringList media;
        for (int i = 1; i <= MaxPairs; ++i) {
            // The sheet holds the path with a backslash, while the list below holds it with a
            // slash because it names the file to create on disk. The two must stay in step.
            data.Esquerra[i] = u"imatges\\animal %1.png"_s.arg(i);
            data.Dreta[i] = u"animal %1"_s.arg(i);
            media.append(u"imatges/animal %1.png"_s.arg(i));
        }
        data.SoCorrecte = u"sons/bé.au"_s;
        data.SoIncorrecte = u"sons/malament.au"_s;
        data.SoFi = u"sons/fi.au"_s;
        media << u"sons/bé.au"_s << u"sons/malament.au"_s << u"sons/fi.au"_s;
        made.sheet = made.folder.filePath(u"animals.htm"_s);
        ClockSeededRandom random;
        if (!writeRelationSheet(data, made.sheet, random))
            std::abort();
        made.files.append(made.sheet);
        // Opening a QFile for writing does not create missing folders, so both must exist before
        // the loop.
        QDir(made.folder.path()).mkpath(u"imatges"_s);
        QDir(made.folder.path()).mkpath(u"sons"_s);
        for (qsizetype i = 0; i < media.size(); ++i) {
            QFile file(made.folder.filePath(media[i]));
            if (!file.open(QIODevice::WriteOnly) ||
                file.write(noise(MediaBytes / media.size(), quint32(i))) < 0)
                std::abort();
            made.files.append(file.fileName());
        }
        return made;
    }();
    return s;
}

// Each piece written as it is, with no copy into one buffer, then made durable.
void durableWrite(const std::string &path, const QList<QByteArray> &pieces) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        std::abort();
    for (const QByteArray &piece : pieces)
        fitxes::bench::writeAll(fd, piece);
    // The sync comes before the close because it needs the open descriptor, and its wait for the
    // disk counts in the measured time.
    if (::fsync(fd) != 0 || ::close(fd) != 0)
        std::abort();
}

void readAndWriteBase64(benchmark::State &state) {
    Stage &s = stage();
    // The output goes in the stage's folder, as the export's does, so both cases write to the same
    // file system.
    const std::string out = QFile::encodeName(s.folder.filePath(u"plain.html"_s)).toStdString();
    for (auto _ : state) {
        QList<QByteArray> encoded;
        for (const QString &name : std::as_const(s.files)) {
            QFile file(name);
            if (!file.open(QIODevice::ReadOnly))
                std::abort();
            // Base64 turns 3 bytes into 4 characters, so 10 MB of media is written as about 13.3
            // MB.
            encoded.append(file.readAll().toBase64());
        }
        // A new file each time, as the export makes one.
        ::unlink(out.c_str());
        durableWrite(out, encoded);
    }
}

void exportPage(benchmark::State &state) {
    Stage &s = stage();
    const QString out = s.folder.filePath(u"pàgina.html"_s);
    for (auto _ : state) {
        const ShareOutcome outcome = exportOnePage(s.sheet, QStringLiteral(FITXES_PLAYER), out);
        if (!outcome.written) {
            state.SkipWithError(qPrintable(outcome.written.error().reason));
            // Leaving the loop early is allowed only because the state has already been marked as
            // skipped.
            return;
        }
    }
}

} // namespace

int main(int argc, char **argv) {
    // Real time is used because CPU time would leave out the waits for the disk.
    benchmark::RegisterBenchmark("plain/read-base64-write", readAndWriteBase64)
        ->UseRealTime()
        ->Repetitions(9)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("export/one-file-page", exportPage)
        ->UseRealTime()
        ->Repetitions(9)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    // The medians, kept to compare the two.
    fitxes::bench::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The name must match the registered one exactly, or seconds() returns 0 and no ratio is
    // printed. The factor turns seconds into milliseconds.
    const double plain = reporter.seconds("plain/read-base64-write") * 1e3;
    const double page = reporter.seconds("export/one-file-page") * 1e3;
    // If a filter leaves out either case its time is 0, and this test also prevents a division by
    // zero. With medians of 40 ms plain and 50 ms for the page, the line shows 1.25x.
    if (plain > 0 && page > 0) {
        std::printf("\none-file page of a sheet with 10 MB of media: %.1f ms, %.2fx reading and "
                    "writing the bytes base64-encoded (%.1f ms)\ngoal: <= 1.5x\n",
                    page, page / plain, plain);
    }
    return 0;
}
