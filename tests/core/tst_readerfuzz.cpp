// Mutated sheets through the program's reader, from a fixed seed so a failure comes back: no
// exception, no sanitizer report (in the sanitizer build), time and memory bounded by the
// input's size, and every refusal and warning in Catalan. FITXES_FUZZ_ROUNDS sets the length.
#include "SheetPages.h"
#include "SheetReader.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTest>
#include <ctime>
#include <sys/resource.h>

using namespace Qt::Literals::StringLiterals;
using namespace fitxes;
using namespace fitxes::testing;

namespace {

constexpr int DefaultRounds = 10000;
// Generous, so that only work that grows faster than the input trips it, even in the
// sanitizer build on a busy machine.
constexpr double AllowedSeconds = 0.25;
constexpr double AllowedSecondsPerByte = 2e-6;
// Peak memory: the reader holds a few copies of the page at most. AddressSanitizer keeps freed
// memory aside for a while, so there only a coarse bound holds.
constexpr long AllowedGrowthKiB = 64 * 1024;
constexpr long CopiesOfThePage = 12;
#if defined(__SANITIZE_ADDRESS__)
constexpr long SanitizerAllowanceKiB = 1024 * 1024;
#else
constexpr long SanitizerAllowanceKiB = 0;
#endif

// What the format's own parsing meets: tags, quotes, ends, references and odd bytes.
const QList<QByteArray> Tokens{"<PARAM NAME=",
                               " VALUE=\"",
                               "\">",
                               ">",
                               "\"",
                               "</APPLET>",
                               "<APPLET CODE=\"FText.class\">",
                               "\r",
                               "\n",
                               "\r\n",
                               "\r~",
                               "&#",
                               "&#x",
                               ";",
                               "&amp;",
                               "&",
                               "<H1><CENTER><B>",
                               "\xEF\xBB\xBF",
                               "\xFF\xFE",
                               "\xC3\xA9",
                               "\xE9",
                               "\x80",
                               "\x81",
                               QByteArray(1, '\0'),
                               "-",
                               "65536",
                               "99999999999999",
                               "0",
                               "101",
                               "NumParaules VALUE=100>",
                               "Punters1 VALUE=-1>"};

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

long peakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

class Mutator final {
public:
    explicit Mutator(quint32 seed)
        : m_random(seed) {}

    int below(int bound) { return bound <= 0 ? 0 : static_cast<int>(m_random.bounded(bound)); }

    QByteArray mutated(QByteArray page) {
        for (int n = 1 + below(4); n > 0; --n) {
            const int at = below(static_cast<int>(page.size()) + 1);
            switch (below(8)) {
            case 0:
                if (!page.isEmpty())
                    page[std::min<qsizetype>(at, page.size() - 1)] = static_cast<char>(below(256));
                break;
            case 1:
                page.insert(at, Tokens[below(static_cast<int>(Tokens.size()))]);
                break;
            case 2:
                page.remove(at, below(64));
                break;
            case 3:
                page.truncate(at);
                break;
            case 4: { // a stretch repeated: long values, many parameters
                const QByteArray stretch = page.mid(at, 1 + below(200));
                page.insert(at, stretch.repeated(1 + below(below(2) ? 8 : 2000)));
                break;
            }
            case 5:
                page.insert(at, QByteArray(below(4096), "\n\r\"> a"[below(6)]));
                break;
            case 6: { // many parameters whose values never close
                const QByteArray open = "<PARAM NAME=Dreta" + QByteArray::number(below(7)) +
                                        " VALUE=\"" + QByteArray(below(40), 'a') + "\r\n";
                page.insert(at, open.repeated(1 + (below(4) ? below(50) : below(20000))));
                break;
            }
            default: { // a stretch moved elsewhere
                const QByteArray stretch = page.mid(at, below(300));
                page.remove(at, stretch.size());
                page.insert(below(static_cast<int>(page.size()) + 1), stretch);
            }
            }
        }
        return page;
    }

private:
    QRandomGenerator m_random;
};

bool inCatalan(const QString &text) {
    static const QList<QString> starts{u"No es pot obrir la fitxa «"_s, u"El fitxer «"_s,
                                       u"No es pot llegir el fitxer «"_s};
    return std::any_of(starts.begin(), starts.end(),
                       [&text](const QString &start) { return text.startsWith(start); });
}

bool warnedInCatalan(const QString &text) {
    return text.startsWith(u"La paraula "_s) ||
           text.startsWith(u"La fitxa estava desada en UTF-8"_s);
}

} // namespace

class ReaderFuzzTest final : public QObject {
    Q_OBJECT

private slots:
    void mutatedSheets_refusedInCatalanOrRead();
};

void ReaderFuzzTest::mutatedSheets_refusedInCatalanOrRead() {
    QList<QByteArray> seeds;
    for (const QString &folder : {u"."_s, u"edge-pages"_s}) {
        const QDir dir(fixturePath(folder));
        for (const QString &name : dir.entryList({u"*.htm"_s}, QDir::Files, QDir::Name))
            seeds.append(readBytes(dir.filePath(name)));
    }
    QVERIFY2(seeds.size() >= 10, "the fixtures were not found");
    const int rounds = qEnvironmentVariableIsSet("FITXES_FUZZ_ROUNDS")
                           ? qEnvironmentVariableIntValue("FITXES_FUZZ_ROUNDS")
                           : DefaultRounds;
    Mutator mutator(20261220);
    int read = 0;
    qsizetype largest = 0;
    const long peakAtStart = peakKiB();
    for (int round = 0; round < rounds; ++round) {
        const QByteArray page =
            mutator.mutated(seeds[mutator.below(static_cast<int>(seeds.size()))]);
        const double start = threadSeconds();
        const Result<OpenedSheet> reading = readSheetPage(page, u"fitxa.htm"_s);
        const double spent = threadSeconds() - start;
        const QString where = u"round %1, %2 bytes"_s.arg(round).arg(page.size());
        largest = std::max(largest, page.size());
        if (spent > AllowedSeconds + AllowedSecondsPerByte * static_cast<double>(page.size()))
            QFAIL(qPrintable(u"%1: %2 s"_s.arg(where).arg(spent)));
        if (reading) {
            ++read;
            for (const QString &warning : reading->warnings)
                QVERIFY2(warnedInCatalan(warning), qPrintable(where + u": "_s + warning));
        } else {
            QVERIFY2(inCatalan(reading.error().reason),
                     qPrintable(where + u": "_s + reading.error().reason));
        }
    }
    const long grown = peakKiB() - peakAtStart;
    QVERIFY2(
        grown < AllowedGrowthKiB + SanitizerAllowanceKiB +
                    CopiesOfThePage * static_cast<long>(largest / 1024),
        qPrintable(u"peak grew by %1 KiB, the largest page %2 bytes"_s.arg(grown).arg(largest)));
    // The mutations must leave some sheets readable, or the readers' inner paths go untried.
    QVERIFY2(read > rounds / 20, qPrintable(u"only %1 of %2 read"_s.arg(read).arg(rounds)));
}

QTEST_GUILESS_MAIN(ReaderFuzzTest)
#include "tst_readerfuzz.moc"
