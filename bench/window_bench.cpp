// User actions of the main window on a 10,000-sample file, offscreen.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>

#include "app/document_controller.h"
#include "app/main_window.h"
#include "app/prompts.h"
#include "store/document.h"
#include "tools/sample_file_generator.h"

namespace {

// Answers every dialog with a cancel; the benchmarks open and save without dialogs.
class SilentPrompts final : public Prompts {
  public:
    PromptAnswer message(PromptIcon, const QString&, const QString&, PromptButtons) override {
        return PromptAnswer::Cancel;
    }
    std::optional<QString> openFileName(const QString&, const QString&) override { return {}; }
    std::optional<QString> saveFileName(const QString&, const QString&) override { return {}; }
    bool printerSetup(QPrinter&, const QString&) override { return false; }
    std::optional<int> popupMenu(const std::vector<PopupItem>&, const QPoint&) override {
        return {};
    }
};

struct LargeFile {
    QTemporaryDir dir;
    QString path;
    LargeFile() {
        kolv::gen::GeneratorOptions options;
        options.samples = 10000;
        options.testersPerSample = 8;
        const std::string doc = kolv::gen::GenerateDocument(options) + "\r\n";
        path = dir.filePath("large.kv5");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(doc.data(), static_cast<qint64>(doc.size()));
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

// One keystroke's worth of editing in the first sample: every later row follows its sample.
void BM_EditFirstSampleInWindow(benchmark::State& state) {
    SilentPrompts prompts;
    MainWindow window(prompts, Large().dir.path());
    DocumentController& controller = window.controller();
    controller.openPath(Large().path);
    const std::size_t first = controller.state().WorkingPointer;
    bool longer = false;
    for (auto _ : state) {
        longer = !longer;
        controller.edit([&](std::string& doc) {
            return kolv::PutText(doc, first, "~<SN~", "~<CO~", ">ECO~", longer ? "a" : "");
        });
    }
    state.SetLabel("10,000 rows follow the edit");
}
BENCHMARK(BM_EditFirstSampleInWindow)->Unit(benchmark::kMillisecond);

// One keystroke in the comment box of the "ZIP Legend" for the last ZIP sample of the file:
// the filter, the stored comment, and ZIPUpDate with the chart and the legend redrawn.
void BM_TypeZipCommentInWindow(benchmark::State& state) {
    SilentPrompts prompts;
    MainWindow window(prompts, Large().dir.path());
    DocumentController& controller = window.controller();
    controller.openPath(Large().path);
    const std::string& doc = controller.state().Document;
    const std::size_t zip = doc.rfind("~<ZI~1>");
    const std::size_t sample = doc.rfind(kolv::kStartSample, zip);
    if (zip == std::string::npos || !controller.setWorkingSample(sample)) {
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

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
