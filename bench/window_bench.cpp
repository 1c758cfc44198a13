// User actions of the main window on a 10,000-sample file, offscreen.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>
#include <string>

#include "app/document_controller.h"
#include "app/main_window.h"
#include "app/prompts.h"
#include "bench/gui_bench_support.h"
#include "bench/large_file.h"
#include "entry/document_edits.h"
#include "entry/reaction_codes.h"
#include "entry/tester_grid_model.h"
#include "store/data_file.h"
#include "store/document.h"

namespace {

struct LargeFile {
    QTemporaryDir dir;
    QString path;
    explicit LargeFile(bool write = true) {
        path = dir.filePath("large.kv5");
        if (write) bench::WriteLargeFile(path.toStdString());
    }
};

const LargeFile& Large() {
    static const LargeFile file;
    return file;
}

void BM_OpenLargeFileInWindow(benchmark::State& state) {
    SilentPrompts prompts;
    MainWindow window(prompts, Large().dir.path());
    for (auto _ : state) benchmark::DoNotOptimize(window.controller().openPath(Large().path));
    state.SetLabel("10,000 samples, listed and the first one shown");
}
BENCHMARK(BM_OpenLargeFileInWindow)->Unit(benchmark::kMillisecond);

void BM_SaveLargeFileFromWindow(benchmark::State& state) {
    SilentPrompts prompts;
    MainWindow window(prompts, Large().dir.path());
    const QString copy = Large().dir.filePath("copy.kv5");
    QFile::remove(copy);
    QFile::copy(Large().path, copy);
    window.controller().openPath(copy);
    for (auto _ : state) window.controller().save();
}
BENCHMARK(BM_SaveLargeFileFromWindow)->Unit(benchmark::kMillisecond);

void BM_SwitchToReportPage(benchmark::State& state) {
    SilentPrompts prompts;
    MainWindow window(prompts, Large().dir.path());
    window.controller().openPath(Large().path);
    auto* tabs = window.findChild<QTabWidget*>("SSTab1");
    for (auto _ : state) {
        tabs->setCurrentIndex(3);  // shows the report check boxes on every row
        tabs->setCurrentIndex(1);
    }
}
BENCHMARK(BM_SwitchToReportPage)->Unit(benchmark::kMillisecond);

// One key typed into the sample list's filter box (txFilter) on 10,000 samples: every row's name
// and locations tested again and the list laid out anew. Keys alternate between a letter and a
// backspace: "wel", "well", "wel", ...
void BM_FilterKeyInSampleList(benchmark::State& state) {
    SilentPrompts prompts;
    MainWindow window(prompts, Large().dir.path());
    window.show();
    window.controller().openPath(Large().path);
    auto* box = window.findChild<QLineEdit*>("txFilter");
    QTest::keyClicks(box, "wel");
    bool letter = false;
    for (auto _ : state) {
        letter = !letter;
        QTest::keyClick(box, letter ? Qt::Key_L : Qt::Key_Backspace);
    }
    state.SetLabel("10,000 samples");
}
BENCHMARK(BM_FilterKeyInSampleList)->Unit(benchmark::kMillisecond);

// One key typed into the comment box (txComment) of a sample of the 10,000: the filter, the
// stored comment, and every list row behind the sample following it. Keys alternate between a
// letter and a backspace, so the document keeps its size.
void TypeCommentKeys(benchmark::State& state, bool lastSample) {
    SilentPrompts prompts;
    MainWindow window(prompts, Large().dir.path());
    DocumentController& controller = window.controller();
    controller.openPath(Large().path);
    if (lastSample)
        controller.setWorkingSample(kolv::ScanSamples(controller.document()).back().position);
    auto* box = window.findChild<QLineEdit*>("txComment");
    box->end(false);
    bool letter = false;
    for (auto _ : state) {
        letter = !letter;
        QTest::keyClick(box, letter ? Qt::Key_A : Qt::Key_Backspace);
    }
    state.SetLabel(lastSample ? "last of 10,000 samples" : "first of 10,000 samples");
}

void BM_CommentKeyFirstSample(benchmark::State& state) { TypeCommentKeys(state, false); }
BENCHMARK(BM_CommentKeyFirstSample)->Unit(benchmark::kMillisecond);

void BM_CommentKeyLastSample(benchmark::State& state) { TypeCommentKeys(state, true); }
BENCHMARK(BM_CommentKeyLastSample)->Unit(benchmark::kMillisecond);

// The same key in the first sample of a file of about 200 MB (80,000 samples): a keystroke costs
// time in proportion to its sample, not to the file.
void BM_CommentKeyFirstSampleOf200MB(benchmark::State& state) {
    static const LargeFile huge = [] {
        LargeFile file(false);
        kolv::gen::GeneratorOptions options = bench::LargeFileOptions();
        options.samples = 80000;
        bench::WriteLargeFile(file.path.toStdString(), options);
        return file;
    }();
    SilentPrompts prompts;
    MainWindow window(prompts, huge.dir.path());
    window.controller().openPath(huge.path);
    auto* box = window.findChild<QLineEdit*>("txComment");
    box->end(false);
    bool letter = false;
    for (auto _ : state) {
        letter = !letter;
        QTest::keyClick(box, letter ? Qt::Key_A : Qt::Key_Backspace);
    }
    state.counters["MB"] = static_cast<double>(window.controller().document().size()) / 1e6;
    state.SetLabel("first of 80,000 samples");
}
BENCHMARK(BM_CommentKeyFirstSampleOf200MB)->Unit(benchmark::kMillisecond);

// One keystroke in the comment box of the "ZIP Legend" for the last ZIP sample of the file:
// the filter, the stored comment, and ZIPUpDate with the chart and the legend redrawn.
void BM_TypeZipCommentInWindow(benchmark::State& state) {
    SilentPrompts prompts;
    MainWindow window(prompts, Large().dir.path());
    DocumentController& controller = window.controller();
    controller.openPath(Large().path);
    const std::string_view doc = controller.document();
    std::size_t sample = std::string::npos;
    for (const kolv::SampleListing& listed : kolv::ScanSamples(doc)) {
        if (kolv::IsZipSample(kolv::SampleHeaderView(doc, listed.position))) {
            sample = listed.position;
        }
    }
    if (sample == std::string::npos || !controller.setWorkingSample(sample)) {
        state.SkipWithError("no ZIP sample in the file");
        return;
    }
    auto* box = window.findChild<QLineEdit*>("txCommentZIP");
    bool longer = false;
    for (auto _ : state) {
        longer = !longer;
        const QString text = longer ? QStringLiteral("Pumped a") : QStringLiteral("Pumped");
        box->setText(text);
        emit box->textEdited(text);
    }
    state.SetLabel("last ZIP sample of 10,000");
}
BENCHMARK(BM_TypeZipCommentInWindow)->Unit(benchmark::kMillisecond);
// "Click to Create a Normal (non-ZIP) Sample" on a 10,000-sample file: the checks, the block
// put before the trailer, the new row, and the new sample made the working one.
void BM_CreateSampleInWindow(benchmark::State& state) {
    SilentPrompts prompts;
    MainWindow window(prompts, Large().dir.path());
    window.controller().openPath(Large().path);
    auto* name = window.findChild<QLineEdit*>("txSampleName");
    auto* create = window.findChild<QPushButton*>("buCreateNormal");
    window.findChild<QLineEdit*>("txSpecificLoc")->setText("Tap");
    window.findChild<QLineEdit*>("txGeneralLoc")->setText("North field");
    int created = 0;
    for (auto _ : state) {
        state.PauseTiming();
        name->setText(QStringLiteral("Bench %1").arg(++created));
        state.ResumeTiming();
        create->click();
    }
    state.SetLabel("one more sample after 10,000");
}
BENCHMARK(BM_CreateSampleInWindow)->Unit(benchmark::kMillisecond);
// ---- The tester grid of the last sample ------------------------------------------------------

// Answers every message with OK; a code menu with its first code that may be chosen, or with
// "Remove Reaction Code" when `removing`.
class GridPrompts final : public Prompts {
  public:
    bool removing = true;
    PromptAnswer message(PromptIcon, const QString&, const QString&, PromptButtons) override {
        return PromptAnswer::Ok;
    }
    std::optional<QString> openFileName(FileKind, const QString&, const QString&) override {
        return {};
    }
    std::optional<QString> saveFileName(FileKind, const QString&, const QString&) override {
        return {};
    }
    bool printerSetup(QPrinter&, const QString&) override { return false; }
    std::optional<int> popupMenu(const std::vector<PopupItem>& items, const QPoint&) override {
        if (removing) return kolv::kRemoveEntry;
        for (int i = kolv::kFirstCodeEntry; i < static_cast<int>(items.size()); ++i) {
            const PopupItem& item = items[static_cast<std::size_t>(i)];
            if (item.visible && item.enabled) return i;
        }
        return std::nullopt;
    }
};

// 10,000 normal samples of eight testers, opened in the window with the last one working.
struct LastSampleWindow {
    QTemporaryDir dir;
    GridPrompts prompts;
    std::unique_ptr<MainWindow> window;
    std::size_t last = 0;
    LastSampleWindow() {
        kolv::gen::GeneratorOptions options = bench::LargeFileOptions();
        options.zipShare = 0;
        options.familyShare = 0;
        const QString path = dir.filePath("normal.kv5");
        bench::WriteLargeFile(path.toStdString(), options);
        window = std::make_unique<MainWindow>(prompts, dir.path());
        window->controller().openPath(path);
        last = kolv::ScanSamples(window->controller().document()).back().position;
        window->controller().setWorkingSample(last);
    }
    template <typename T>
    T* find(const char* name) {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
};

void BM_WorkingSampleWithGridFillLast(benchmark::State& state) {
    LastSampleWindow w;
    for (auto _ : state) w.window->controller().setWorkingSample(w.last);
    state.SetLabel("header, comment and ten rows of the last of 10,000 samples");
}
BENCHMARK(BM_WorkingSampleWithGridFillLast)->Unit(benchmark::kMillisecond);

void BM_AddTesterLast(benchmark::State& state) {
    LastSampleWindow w;
    auto* add = w.find<QPushButton>("buAddKolv(0)");
    DocumentController& controller = w.window->controller();
    for (auto _ : state) {
        add->click();
        state.PauseTiming();
        const std::size_t pointer = controller.workingPointer();
        const int number =
            kolv::HighestTesterNumber(controller.document(), pointer, kolv::TesterType::IRB,
                                      kolv::gen::GeneratedSampleName(9999));
        controller.apply(
            kolv::DeleteTester(controller.document(), pointer, {kolv::TesterType::IRB, number}));
        state.ResumeTiming();
    }
    state.SetLabel("IRB added to the last of 10,000 samples, grid refilled");
}
BENCHMARK(BM_AddTesterLast)->Unit(benchmark::kMillisecond);

void BM_CodeEntryLast(benchmark::State& state) {
    LastSampleWindow w;
    // A new IRB tester shows first; its codes go on day 10 and come off again.
    w.find<QPushButton>("buAddKolv(0)")->click();
    QLabel* cell = w.find<QLabel>("lbRC(9)");
    const QPointF at(5, 5);
    for (auto _ : state) {
        w.prompts.removing = !w.prompts.removing;  // starts with a code
        QMouseEvent release(QEvent::MouseButtonRelease, at, cell->mapToGlobal(at), Qt::RightButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(cell, &release);
        if (!w.prompts.removing && cell->text().isEmpty()) {
            state.SkipWithError("no code could be entered");
            break;
        }
    }
    state.SetLabel("right-click, menu choice, six slots rewritten, row recoloured");
}
BENCHMARK(BM_CodeEntryLast)->Unit(benchmark::kMillisecond);

void BM_NoteKeystrokeLast(benchmark::State& state) {
    LastSampleWindow w;
    QLineEdit* note = w.find<QLineEdit>("txUserNotes(0)");
    note->setFocus();
    bool type = false;
    for (auto _ : state) {
        type = !type;
        QKeyEvent key(QEvent::KeyPress, type ? Qt::Key_A : Qt::Key_Backspace, Qt::NoModifier,
                      type ? QStringLiteral("a") : QString());
        QApplication::sendEvent(note, &key);
    }
    state.SetLabel("one key in a note of the last of 10,000 samples, filtered and stored");
}
BENCHMARK(BM_NoteKeystrokeLast)->Unit(benchmark::kMillisecond);

// ---- Undo and Redo ----------------------------------------------------------------------------

// One edit of each kind, made through the window on the last of 10,000 samples (shown, on "Enter
// Sample Data"), then undone or redone, and the window painted again after each step.
struct EditKind {
    const char* name;  // the step's name on the undo stack
    void (*make)(LastSampleWindow& w);
};

void TypeInto(QLineEdit* box, const char* text) {
    box->setFocus();
    QTest::keyClicks(box, text);
}

const EditKind kEditKinds[] = {
    {"Create Sample",
     [](LastSampleWindow& w) {
         w.find<QLineEdit>("txSampleName")->setText(QStringLiteral("Bench new"));
         w.find<QLineEdit>("txSpecificLoc")->setText(QStringLiteral("Tap"));
         w.find<QLineEdit>("txGeneralLoc")->setText(QStringLiteral("North field"));
         w.find<QPushButton>("buCreateNormal")->click();
     }},
    {"Delete Sample", [](LastSampleWindow& w) { w.find<QPushButton>("buDeleteSample")->click(); }},
    {"Add Tester", [](LastSampleWindow& w) { w.find<QPushButton>("buAddKolv(0)")->click(); }},
    {"Delete Tester",
     [](LastSampleWindow& w) {
         w.find<QRadioButton>("opRecSel(0)")->click();
         w.find<QPushButton>("buDelKOLV")->click();
     }},
    {"Enter Reaction Code",
     [](LastSampleWindow& w) {
         w.find<QPushButton>("buAddKolv(0)")->click();
         w.prompts.removing = false;
         QTest::mouseClick(w.find<QLabel>("lbRC(9)"), Qt::RightButton);
     }},
    {"Remove Reaction Code",
     [](LastSampleWindow& w) {
         w.find<QPushButton>("buAddKolv(0)")->click();
         w.prompts.removing = false;
         QTest::mouseClick(w.find<QLabel>("lbRC(9)"), Qt::RightButton);
         w.prompts.removing = true;
         QTest::mouseClick(w.find<QLabel>("lbRC(9)"), Qt::RightButton);
     }},
    {"Edit Comment", [](LastSampleWindow& w) { TypeInto(w.find<QLineEdit>("txComment"), "dry"); }},
    {"Edit Note", [](LastSampleWindow& w) { TypeInto(w.find<QLineEdit>("txUserNotes(0)"), "T2"); }},
};

void UndoRedo(benchmark::State& state, const EditKind& kind, bool timeUndo) {
    LastSampleWindow w;
    w.window->show();
    QApplication::processEvents();
    kind.make(w);
    QApplication::processEvents();
    DocumentController& controller = w.window->controller();
    if (controller.undoStack().undoText() != QLatin1String(kind.name)) {
        state.SkipWithError("the edit was not made");
        return;
    }
    const auto step = [&](bool undo) {
        if (undo) {
            controller.undo();
        } else {
            controller.redo();
        }
        QApplication::processEvents();  // the window painted again
    };
    for (auto _ : state) {
        if (!timeUndo) state.PauseTiming();
        step(true);
        if (!timeUndo) state.ResumeTiming();
        if (timeUndo) state.PauseTiming();
        step(false);
        if (timeUndo) state.ResumeTiming();
    }
    state.SetLabel(std::string(timeUndo ? "undo " : "redo ") + kind.name +
                   ", last of 10,000 samples, window repainted");
}

[[maybe_unused]] const bool kUndoRedoRegistered = [] {
    for (const EditKind& kind : kEditKinds) {
        for (const bool undo : {true, false}) {
            std::string name = std::string(undo ? "BM_Undo/" : "BM_Redo/") + kind.name;
            std::replace(name.begin(), name.end(), ' ', '_');
            benchmark::RegisterBenchmark(name.c_str(), [&kind, undo](benchmark::State& state) {
                UndoRedo(state, kind, undo);
            })->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

// The memory that 1,000 typing steps hold on the undo stack: keys typed into the comment box of
// the last of 10,000 samples, each more than two seconds after the one before, so that each is a
// step of its own. The keys alternate between a letter and Backspace, so the document keeps its
// size; the heap in use grows by what the stack holds (less any growth of the document's buffer).
void BM_TypingStepsMemory(benchmark::State& state) {
    LastSampleWindow w;
    DocumentController& controller = w.window->controller();
    qint64 now = 0;
    controller.setStepClock([&now] { return now; });
    auto* box = w.find<QLineEdit>("txComment");
    box->end(false);
    // A first key grows the document's buffer, once, before the count starts.
    QTest::keyClick(box, Qt::Key_A);
    QTest::keyClick(box, Qt::Key_Backspace);
    constexpr int kSteps = 1000;
    const auto heapInUse = [] {
        const struct mallinfo2 info = mallinfo2();
        return static_cast<double>(info.uordblks + info.hblkhd);
    };
    const int stepsBefore = controller.undoStack().count();
    const auto bufferBefore = static_cast<double>(controller.state().Document.capacity());
    const double heapBefore = heapInUse();
    for (auto _ : state) {
        for (int i = 0; i < kSteps; ++i) {
            now += 3000;
            QTest::keyClick(box, i % 2 == 0 ? Qt::Key_A : Qt::Key_Backspace);
        }
    }
    const double grown =
        heapInUse() - heapBefore -
        (static_cast<double>(controller.state().Document.capacity()) - bufferBefore);
    state.counters["steps"] = controller.undoStack().count() - stepsBefore;
    state.counters["stack_kB"] = grown / 1024.0;
    state.counters["bytes_per_step"] = grown / kSteps;
    state.SetLabel("1,000 typing steps of a comment, last of 10,000 samples");
}
BENCHMARK(BM_TypingStepsMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunGuiBenchmarks(argc, argv); }
