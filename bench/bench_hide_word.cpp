// "Amagar" and "Crear Fitxa" on the real text entry screen with a long pasted text, each beside
// the least the action must do: reading the box's raw text, and reading its plain text and putting
// the sheet's bytes in place with a plain loop; and pasting one long line without a blank, beside
// a bare text box that wraps it anywhere. Each ratio is printed at the end.

#include "CrLfText.h"
#include "HiddenTextSheetWriter.h"
#include "Navigator.h"
#include "NoBrowser.h"
#include "PlainReplace.h"
#include "ProgramScreenNames.h"
#include "ProgramScreens.h"
#include "RandomSource.h"
#include "Screen.h"
#include "SheetData.h"
#include "SilentDialogs.h"
#include "Spread.h"
#include "TimesReporter.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace fitxes;

using testing::NoBrowser;
using testing::SilentDialogs;

// The program with its real screens, writing into a temporary folder.
struct Program {
    Program() {
        // Yes to replacing the sheet written before, so that each "Crear Fitxa" writes it again.
        dialogs.answerYes = true;
        QDir::setCurrent(folder.path());
        data.TitolFitxa = u"Bench"_s;
        data.NomFitxer = u"fitxa.html"_s;
    }
    ~Program() {
        for (const QString &name : navigator.loadedScreens())
            navigator.unload(name);
        settle();
    }

    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    template<typename T> T *control(const QString &name) const {
        Screen *screen = navigator.screen(screens::EntrarText);
        return screen ? screen->findChild<T *>(name) : nullptr;
    }

    QTemporaryDir folder;
    SilentDialogs dialogs;
    ClockSeededRandom random;
    NoBrowser browser;
    ProgramScreens program{dialogs, random, browser};
    SheetData &data = program.data;
    Navigator &navigator = program.navigator;
};

// About 52 characters a line, so 20,000 lines make 1 MiB; the last word is "final".
QString longText(int lines) {
    QString text;
    text.reserve(lines * 54);
    for (int line = 1; line <= lines; ++line) {
        if (line > 1)
            text += u"\r\n"_s;
        text += u"linia %1 amb text de farciment per fer-la llarga"_s.arg(line, 6, 10, QChar(u'0'));
    }
    return text + u" final"_s;
}

// As longText, with hyphens for blanks: "Amagar" on all of it is accepted.
QString blankFreeText(int lines) {
    return longText(lines).replace(u' ', u'-');
}

// One line of that many characters with no blank and no other break.
QString longLine(int characters) {
    return QString(characters, u'x');
}

// Shows ENTRAR_TEXT, pastes the text and selects its last word, as a user would.
void openWithText(Program &program, const QString &text) {
    program.navigator.show(screens::EntrarText);
    auto *box = program.control<QPlainTextEdit>(u"Text"_s);
    QGuiApplication::clipboard()->setText(text);
    box->paste();
    QTextCursor cursor = box->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::PreviousWord, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
    Program::settle();
}

// Each time a fresh ENTRAR_TEXT with the text pasted into its box; only the paste is timed. With
// `whole`, a box that does not hold every character is an error.
void pasteEachTime(benchmark::State &state, Program &program, const QString &text, bool whole) {
    for (auto _ : state) {
        state.PauseTiming();
        program.navigator.show(screens::EntrarText);
        auto *box = program.control<QPlainTextEdit>(u"Text"_s);
        QGuiApplication::clipboard()->setText(text);
        Program::settle();
        state.ResumeTiming();
        box->paste();
        Program::settle();
        state.PauseTiming();
        if (whole && box->document()->characterCount() != text.size() + 1) {
            // The timer stays stopped: resuming it after a skip ends the whole run.
            state.SkipWithError("the line was not pasted");
            break;
        }
        program.navigator.unload(screens::EntrarText);
        Program::settle();
        state.ResumeTiming();
    }
}

void BM_PasteText(benchmark::State &state) {
    Program program;
    const QString text = longText(static_cast<int>(state.range(0)));
    pasteEachTime(state, program, text, false);
    state.counters["bytes"] = static_cast<double>(text.size());
}

void BM_HideWord(benchmark::State &state) {
    Program program;
    openWithText(program, longText(20000));
    auto *hide = program.control<QPushButton>(u"Seleccionar"_s);
    auto *list = program.control<QListWidget>(u"Llista"_s);
    for (auto _ : state) {
        hide->click();
        // Includes repainting the list and the box.
        Program::settle();
        state.PauseTiming();
        if (program.data.SeguentParaula != 2 || program.dialogs.messages != 0) {
            state.SkipWithError("the word was not hidden");
            break;
        }
        program.data.SeguentParaula = 1;
        list->clear();
        state.ResumeTiming();
    }
}

// "Amagar" with the whole text selected: refused for its blanks, which takes reading it.
void BM_HideAll(benchmark::State &state) {
    Program program;
    const QString text = longText(static_cast<int>(state.range(0)));
    openWithText(program, text);
    program.control<QPlainTextEdit>(u"Text"_s)->selectAll();
    auto *hide = program.control<QPushButton>(u"Seleccionar"_s);
    for (auto _ : state) {
        const int messages = program.dialogs.messages;
        hide->click();
        Program::settle();
        if (program.dialogs.messages != messages + 1 || program.data.SeguentParaula != 1) {
            state.SkipWithError("the selection was not refused");
            break;
        }
    }
    state.counters["characters"] = static_cast<double>(text.size());
}

// The floor of BM_HideAll: the box's raw text read once, as a copy the caller may change.
void BM_ReadRawText(benchmark::State &state) {
    Program program;
    const QString text = longText(static_cast<int>(state.range(0)));
    openWithText(program, text);
    const QTextDocument &document = *program.control<QPlainTextEdit>(u"Text"_s)->document();
    for (auto _ : state) {
        QString raw = document.toRawText();
        benchmark::DoNotOptimize(raw.data());
    }
    state.counters["characters"] = static_cast<double>(text.size());
}

// "Amagar" with the whole of a text without blanks selected: accepted, one word of all of it.
void BM_HideAllBlankFree(benchmark::State &state) {
    Program program;
    const QString text = blankFreeText(static_cast<int>(state.range(0)));
    openWithText(program, text);
    program.control<QPlainTextEdit>(u"Text"_s)->selectAll();
    auto *hide = program.control<QPushButton>(u"Seleccionar"_s);
    auto *list = program.control<QListWidget>(u"Llista"_s);
    for (auto _ : state) {
        hide->click();
        Program::settle();
        state.PauseTiming();
        if (program.data.SeguentParaula != 2 || program.data.Paraules[1].size() != text.size()) {
            state.SkipWithError("the text was not hidden whole");
            break;
        }
        program.data.SeguentParaula = 1;
        program.data.Paraules[1].clear();
        list->clear();
        Program::settle();
        state.ResumeTiming();
    }
    state.counters["characters"] = static_cast<double>(text.size());
    state.SetComplexityN(text.size());
}

// One line without a blank pasted into the text box of ENTRAR_TEXT.
void BM_PasteLine(benchmark::State &state) {
    Program program;
    const QString text = longLine(static_cast<int>(state.range(0)));
    pasteEachTime(state, program, text, true);
    state.counters["characters"] = static_cast<double>(text.size());
    state.SetComplexityN(text.size());
}

// The floor of BM_PasteLine: a bare text box of the screen's box's size, font, frame and scroll
// bar that wraps anywhere, shown, with the line pasted. A box that looks for word ends first lays
// such a line out in quadratic time, and one whose scroll bar comes midway lays it out twice, so
// neither is a floor.
void BM_PasteLineBare(benchmark::State &state) {
    const QString text = longLine(static_cast<int>(state.range(0)));
    Program program;
    program.navigator.show(screens::EntrarText);
    const QPlainTextEdit *screenBox = program.control<QPlainTextEdit>(u"Text"_s);
    const QSize size = screenBox->size();
    const QFont font = screenBox->font();
    const QFrame::Shape frame = screenBox->frameShape();
    const Qt::ScrollBarPolicy scrollBar = screenBox->verticalScrollBarPolicy();
    program.navigator.unload(screens::EntrarText);
    Program::settle();
    for (auto _ : state) {
        state.PauseTiming();
        QPlainTextEdit box;
        box.resize(size);
        box.setFont(font);
        box.setFrameShape(frame);
        box.setVerticalScrollBarPolicy(scrollBar);
        box.setWordWrapMode(QTextOption::WrapAnywhere);
        box.show();
        QGuiApplication::clipboard()->setText(text);
        Program::settle();
        state.ResumeTiming();
        box.paste();
        Program::settle();
        state.PauseTiming();
        if (box.document()->characterCount() != text.size() + 1) {
            state.SkipWithError("the line was not pasted");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["characters"] = static_cast<double>(text.size());
}

// "Crear Fitxa" after one word was hidden, each time over the sheet written before (Yes to
// replacing it), as the floor replaces its file.
void BM_CreateSheet(benchmark::State &state) {
    Program program;
    const QString text = longText(static_cast<int>(state.range(0)));
    const QString sheet = QDir(program.folder.path()).filePath(program.data.NomFitxer);
    if (QFile earlier(sheet); !earlier.open(QIODevice::WriteOnly)) {
        state.SkipWithError("no earlier sheet could be made");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        openWithText(program, text);
        program.control<QPushButton>(u"Seleccionar"_s)->click();
        auto *create = program.control<QPushButton>(u"BotoContinuar"_s);
        const int messages = program.dialogs.messages;
        state.ResumeTiming();
        create->click();
        state.PauseTiming();
        // A sheet not written shows a message, or stays on the screen.
        if (program.dialogs.messages != messages ||
            !program.navigator.isLoaded(screens::MenuPrincipal) ||
            QFileInfo(sheet).size() < text.size()) {
            state.SkipWithError("the sheet was not written");
            break;
        }
        program.navigator.unload(screens::MenuPrincipal);
        Program::settle();
        state.ResumeTiming();
    }
    state.counters["replaced"] = program.dialogs.questions;
    state.SetComplexityN(text.size());
}

// The floor of BM_CreateSheet: the box's plain text read, and the bytes of the sheet that
// "Crear Fitxa" writes put in place over the earlier file by a plain loop, without the writer.
void BM_PlainTextAndReplace(benchmark::State &state) {
    Program program;
    const QString text = longText(static_cast<int>(state.range(0)));
    openWithText(program, text);
    const QTextDocument &document = *program.control<QPlainTextEdit>(u"Text"_s)->document();
    SheetData record = program.data;
    record.Textes = crLfText(document);
    record.NumSalts = document.blockCount() - 1;
    record.Paraules[1] = u"final"_s;
    record.Punters[1] = record.Textes.size() - 5;
    record.SeguentParaula = 2;
    const QString path = QDir(program.folder.path()).filePath(u"floor.html"_s);
    if (!writeHiddenTextSheet(record, path)) {
        state.SkipWithError("the sheet was not written");
        return;
    }
    QFile written(path);
    if (!written.open(QIODevice::ReadOnly)) {
        state.SkipWithError("the sheet was not read back");
        return;
    }
    const QByteArray bytes = written.readAll();
    written.close();
    const std::string folder = QFile::encodeName(program.folder.path()).toStdString();
    const std::string target = QFile::encodeName(path).toStdString();
    for (auto _ : state) {
        QString plain = document.toPlainText();
        benchmark::DoNotOptimize(plain.data());
        fitxes::bench::plainReplace(folder, target, bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.SetComplexityN(text.size());
}

// Each action beside its floor, on the medians, once all have run.
void printRatios(const fitxes::bench::TimesReporter &reporter) {
    const auto line = [&reporter](const std::string &action, const std::string &floor,
                                  const char *goal) {
        const double time = reporter.seconds(action);
        const double least = reporter.seconds(floor);
        if (time == 0 || least == 0)
            return; // left out by --benchmark_filter, or failed
        const fitxes::bench::RatioSpread spread =
            fitxes::bench::ratioSpread(reporter.repetitions(action), reporter.repetitions(floor));
        std::printf("%-28s %9.1f ms  %-26s %9.1f ms  %6.2fx (%.2f-%.2f)%s\n", action.c_str(),
                    time * 1e3, floor.c_str(), least * 1e3, spread.ofMedians, spread.least,
                    spread.greatest, goal);
    };
    std::printf("\n%-28s %12s  %-26s %12s  %s\n", "action", "median", "floor", "median",
                "ratio (least-greatest of pairs)");
    using fitxes::bench::caseName;
    for (const int lines : {20000, 80000, 320000}) {
        line(caseName("BM_CreateSheet", lines), caseName("BM_PlainTextAndReplace", lines), "");
        line(caseName("BM_HideAll", lines), caseName("BM_ReadRawText", lines), "");
    }
    for (int characters = 128 * 1024; characters <= 1024 * 1024; characters *= 2) {
        line(caseName("BM_PasteLine", characters), caseName("BM_PasteLineBare", characters),
             characters == 1024 * 1024 ? "  goal <= 1" : "");
    }
}

} // namespace

using fitxes::bench::spreadStatistics;

BENCHMARK(BM_PasteText)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_HideWord)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
// 20,000, 80,000 and 320,000 lines: 1, 4 and 16 MiB of text.
BENCHMARK(BM_CreateSheet)
    ->Repetitions(3)
    ->Apply(spreadStatistics)
    ->Arg(20000)
    ->Arg(80000)
    ->Arg(320000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_HideAll)
    ->Repetitions(3)
    ->Apply(spreadStatistics)
    ->Arg(20000)
    ->Arg(80000)
    ->Arg(320000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_ReadRawText)
    ->Repetitions(3)
    ->Apply(spreadStatistics)
    ->Arg(20000)
    ->Arg(80000)
    ->Arg(320000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_PlainTextAndReplace)
    ->Repetitions(3)
    ->Apply(spreadStatistics)
    ->Arg(20000)
    ->Arg(80000)
    ->Arg(320000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
// Goal: at most 0.2 s at 16 MiB, and linear.
BENCHMARK(BM_HideAllBlankFree)
    ->Repetitions(5)
    ->Apply(spreadStatistics)
    ->Arg(20000)
    ->Arg(80000)
    ->Arg(320000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
// 128 KiB to 1 MiB. Goal: at most 1 s at 1 MiB, and no slower than a bare box.
BENCHMARK(BM_PasteLine)
    ->Repetitions(5)
    ->Apply(spreadStatistics)
    ->RangeMultiplier(2)
    ->Range(128 * 1024, 1024 * 1024)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_PasteLineBare)
    ->Repetitions(5)
    ->Apply(spreadStatistics)
    ->RangeMultiplier(2)
    ->Range(128 * 1024, 1024 * 1024)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    fitxes::bench::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter);
    benchmark::Shutdown();
    return 0;
}
