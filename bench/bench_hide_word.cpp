// "Amagar" and "Crear Fitxa" on the real text entry screen with a long pasted text, each beside
// the least the action must do: reading the selection, and reading the text and writing it.

#include "CrLfText.h"
#include "Dialogs.h"
#include "HiddenTextSheetWriter.h"
#include "Navigator.h"
#include "ProgramScreenNames.h"
#include "ProgramScreens.h"
#include "RandomSource.h"
#include "Screen.h"
#include "SheetData.h"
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
    std::optional<QString> openPage(const QString &) override { return std::nullopt; }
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

void BM_PasteText(benchmark::State &state) {
    Program program;
    const QString text = longText(static_cast<int>(state.range(0)));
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
        program.navigator.unload(screens::EntrarText);
        Program::settle();
        state.ResumeTiming();
    }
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
        if (writeHiddenTextSheet(record, u"yardstick.html"_s))
            state.SkipWithError("the sheet was not written");
    }
    state.SetComplexityN(text.size());
}

} // namespace

BENCHMARK(BM_PasteText)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_HideWord)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CreateSheet)
    ->Arg(20000)
    ->Arg(80000)
    ->Arg(320000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Complexity(benchmark::oN);
// 20,000, 80,000 and 320,000 lines: 1, 4 and 16 MiB of text.
BENCHMARK(BM_HideAll)
    ->Arg(20000)
    ->Arg(80000)
    ->Arg(320000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ReadSelection)
    ->Arg(20000)
    ->Arg(80000)
    ->Arg(320000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PlainTextAndSheetWrite)
    ->Arg(20000)
    ->Arg(80000)
    ->Arg(320000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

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
