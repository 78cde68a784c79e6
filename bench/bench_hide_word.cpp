// "Amagar" and "Crear Fitxa" on the real text entry screen with a long pasted text, each beside
// the least the action must do: reading the selection, and reading the text and writing it; and
// pasting one long line without a blank, beside a bare text box laying out the same line.

#include "CrLfText.h"
#include "Dialogs.h"
#include "HiddenTextSheetWriter.h"
#include "Navigator.h"
#include "ProgramScreenNames.h"
#include "ProgramScreens.h"
#include "RandomSource.h"
#include "Screen.h"
#include "SheetData.h"
#include "Spread.h"
#include "WebBrowser.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace fitxes;

class SilentDialogs final : public Dialogs {
public:
    void showMessage(const QString &) override { ++messages; }
    bool askYesNo(const QString &, const QString &) override { return false; }
    QString askText(const QString &, const QString &, const QString &) override { return {}; }
    QString pickFile(FileDialogPreset) override { return {}; }
    QString pickSaveFile(SaveDialogPreset, const QString &) override { return {}; }

    int messages = 0;
};

class NoBrowser final : public WebBrowser {
public:
    Result<void> openPage(const QString &) override { return {}; }
};

// The program with its real screens, writing into a temporary folder.
struct Program {
    Program() {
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
        if (whole && box->document()->characterCount() != text.size() + 1)
            state.SkipWithError("the line was not pasted");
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
        if (program.data.SeguentParaula != 2 || program.dialogs.messages != 0)
            state.SkipWithError("the word was not hidden");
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
        if (program.dialogs.messages != messages + 1 || program.data.SeguentParaula != 1)
            state.SkipWithError("the selection was not refused");
    }
    state.counters["characters"] = static_cast<double>(text.size());
}

// The yardstick for BM_HideAll: the selected text read from the box, and nothing else.
void BM_ReadSelection(benchmark::State &state) {
    Program program;
    const QString text = longText(static_cast<int>(state.range(0)));
    openWithText(program, text);
    auto *box = program.control<QPlainTextEdit>(u"Text"_s);
    box->selectAll();
    for (auto _ : state) {
        QString selected = box->textCursor().selectedText();
        benchmark::DoNotOptimize(selected);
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
        if (program.data.SeguentParaula != 2 || program.data.Paraules[1].size() != text.size())
            state.SkipWithError("the text was not hidden whole");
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

// The yardsticks for BM_PasteLine: a bare text box of the screen's box's size and font, shown,
// with the line pasted. As it comes (range 1 = 0) it lays such a line out in quadratic time;
// wrapping anywhere (1) is the least any box does.
void BM_PasteLineBare(benchmark::State &state) {
    const QString text = longLine(static_cast<int>(state.range(0)));
    Program program;
    program.navigator.show(screens::EntrarText);
    const QPlainTextEdit *screenBox = program.control<QPlainTextEdit>(u"Text"_s);
    const QSize size = screenBox->size();
    const QFont font = screenBox->font();
    program.navigator.unload(screens::EntrarText);
    Program::settle();
    for (auto _ : state) {
        state.PauseTiming();
        QPlainTextEdit box;
        box.resize(size);
        box.setFont(font);
        if (state.range(1) == 1)
            box.setWordWrapMode(QTextOption::WrapAnywhere);
        box.show();
        QGuiApplication::clipboard()->setText(text);
        Program::settle();
        state.ResumeTiming();
        box.paste();
        Program::settle();
        state.PauseTiming();
        if (box.document()->characterCount() != text.size() + 1)
            state.SkipWithError("the line was not pasted");
        state.ResumeTiming();
    }
    state.counters["characters"] = static_cast<double>(text.size());
}

void BM_CreateSheet(benchmark::State &state) {
    Program program;
    const QString text = longText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        openWithText(program, text);
        program.control<QPushButton>(u"Seleccionar"_s)->click();
        auto *create = program.control<QPushButton>(u"BotoContinuar"_s);
        state.ResumeTiming();
        create->click();
        state.PauseTiming();
        if (!program.navigator.isLoaded(screens::MenuPrincipal))
            state.SkipWithError("the sheet was not written");
        program.navigator.unload(screens::MenuPrincipal);
        Program::settle();
        state.ResumeTiming();
    }
    state.SetComplexityN(text.size());
}

// The yardstick for BM_CreateSheet: the box's plain text read, and the sheet that "Crear Fitxa"
// writes, written from a record that already holds it.
void BM_PlainTextAndSheetWrite(benchmark::State &state) {
    Program program;
    const QString text = longText(static_cast<int>(state.range(0)));
    openWithText(program, text);
    const QTextDocument &document = *program.control<QPlainTextEdit>(u"Text"_s)->document();
    const QString sheetText = crLfText(document);
    SheetData record = program.data;
    record.NumSalts = document.blockCount() - 1;
    record.Paraules[1] = u"final"_s;
    record.Punters[1] = sheetText.size() - 5;
    record.SeguentParaula = 2;
    for (auto _ : state) {
        state.PauseTiming();
        // Unshared, as the text the screen hands the writer.
        record.Textes = QString(sheetText.constData(), sheetText.size());
        state.ResumeTiming();
        QString plain = document.toPlainText();
        benchmark::DoNotOptimize(plain);
        if (!writeHiddenTextSheet(record, u"yardstick.html"_s))
            state.SkipWithError("the sheet was not written");
    }
    state.SetComplexityN(text.size());
}

} // namespace

using fitxes::bench::withSpread;

BENCHMARK(BM_PasteText)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_HideWord)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
// 20,000, 80,000 and 320,000 lines: 1, 4 and 16 MiB of text.
BENCHMARK(BM_CreateSheet)
    ->Repetitions(3)
    ->Apply(withSpread)
    ->Arg(20000)
    ->Arg(80000)
    ->Arg(320000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_HideAll)
    ->Repetitions(3)
    ->Apply(withSpread)
    ->Arg(20000)
    ->Arg(80000)
    ->Arg(320000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_ReadSelection)
    ->Repetitions(3)
    ->Apply(withSpread)
    ->Arg(20000)
    ->Arg(80000)
    ->Arg(320000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_PlainTextAndSheetWrite)
    ->Repetitions(3)
    ->Apply(withSpread)
    ->Arg(20000)
    ->Arg(80000)
    ->Arg(320000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
// Goal: at most 0.2 s at 16 MiB, and linear.
BENCHMARK(BM_HideAllBlankFree)
    ->Repetitions(5)
    ->Apply(withSpread)
    ->Arg(20000)
    ->Arg(80000)
    ->Arg(320000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
// 128 KiB to 1 MiB. Goal: at most 1 s at 1 MiB, and no slower than a bare box.
BENCHMARK(BM_PasteLine)
    ->Repetitions(5)
    ->Apply(withSpread)
    ->RangeMultiplier(2)
    ->Range(128 * 1024, 1024 * 1024)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_PasteLineBare)
    ->Repetitions(5)
    ->Apply(withSpread)
    ->ArgsProduct({benchmark::CreateRange(128 * 1024, 1024 * 1024, 2), {1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
// As it comes, only up to 256 KiB: a line of 1 MiB takes it minutes.
BENCHMARK(BM_PasteLineBare)
    ->Repetitions(3)
    ->Apply(withSpread)
    ->ArgsProduct({{128 * 1024, 256 * 1024}, {0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
