// The text report of all 10,000 samples on paper, as the "Save Report" page makes it: the print
// preview until its first page is drawn, printing every page to a PDF file, and how soon each
// long job stops after the user presses Cancel. Memory is reported as the process's peak resident
// size (peak_MB, which only grows over the program's run: run one benchmark with
// --benchmark_filter for its own figure) and the size left after the preview closes (after_MB).

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <fstream>
#include <memory>
#include <optional>

#include "app/main_window.h"
#include "app/prompts.h"
#include "bench/gui_bench_support.h"
#include "bench/large_file.h"
#include "reports/report_preview_dialog.h"

namespace {

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

// Printing goes to a PDF file; a progress dialog is cancelled once it reaches `cancelAt`
// (nothing: never), and the moment of that Cancel is kept.
class BenchPrompts final : public Prompts {
  public:
    QString pdfPath;
    std::optional<int> cancelAt;
    // Which progress dialog of an action is cancelled (0 the first).
    int cancelDialog = 0;
    QElapsedTimer canceledAt;

    PromptAnswer message(PromptIcon, const QString&, const QString&, PromptButtons) override {
        return PromptAnswer::Ok;
    }
    std::optional<QString> openFileName(FileKind, const QString&, const QString&) override {
        return {};
    }
    std::optional<QString> saveFileName(FileKind, const QString&, const QString&) override {
        return savePath;
    }
    bool printerSetup(QPrinter& printer, const QString&) override {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
        return true;
    }
    std::optional<int> popupMenu(const std::vector<PopupItem>&, const QPoint&) override {
        return {};
    }
    std::unique_ptr<Progress> progress(const QString&, const QString&, int) override {
        const bool cancels = cancelAt && dialogs_++ == cancelDialog;
        return std::make_unique<BenchProgress>(*this, cancels ? cancelAt : std::nullopt);
    }
    void startAction() {
        dialogs_ = 0;
        canceledAt.invalidate();
    }

    std::optional<QString> savePath;

  private:
    class BenchProgress final : public Progress {
      public:
        BenchProgress(BenchPrompts& owner, std::optional<int> cancelAt)
            : owner_(owner), cancelAt_(cancelAt) {}
        void setValue(int value) override {
            if (cancelAt_ && value >= *cancelAt_ && !canceled_) {
                canceled_ = true;
                owner_.canceledAt.start();
            }
        }
        bool wasCanceled() const override { return canceled_; }

      private:
        BenchPrompts& owner_;
        std::optional<int> cancelAt_;
        bool canceled_ = false;
    };
    int dialogs_ = 0;
};

// The large file open in the window, every sample ticked, the "Save Report" page shown.
struct ReportWindow {
    QTemporaryDir dir;
    BenchPrompts prompts;
    std::unique_ptr<MainWindow> window;

    ReportWindow() {
        const QString path = dir.filePath("large.kv5");
        bench::WriteLargeFile(path.toStdString());
        prompts.pdfPath = dir.filePath("report.pdf");
        window = std::make_unique<MainWindow>(prompts, dir.path());
        window->show();
        window->controller().openPath(path);
        // The report page shows the check boxes.
        window->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(3);
        QAbstractItemModel* list = window->findChild<QTreeView*>("lsvBR")->model();
        for (int i = 0; i < list->rowCount(); ++i) {
            list->setData(list->index(i, 0), Qt::Checked, Qt::CheckStateRole);
        }
    }
    void click(const char* name) {
        QTest::mouseClick(window->findChild<QPushButton*>(name), Qt::LeftButton);
    }
};

ReportWindow& Window() {
    static ReportWindow window;
    return window;
}

void ClosePreviews(ReportWindow& report) {
    for (QDialog* preview : report.window->findChildren<QDialog*>("PrintPreview")) {
        preview->close();
    }
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// "Print Preview" until its first page is on the screen.
void BM_PreviewFirstPage(benchmark::State& state) {
    ReportWindow& report = Window();
    std::size_t pages = 0;
    for (auto _ : state) {
        report.prompts.startAction();
        report.click("buPreviewReport");
        auto* preview = report.window->findChild<ReportPreviewDialog*>("PrintPreview");
        if (preview == nullptr) {
            state.SkipWithError("no preview");
            return;
        }
        benchmark::DoNotOptimize(preview->grab());
        pages = preview->pageCount();
        state.PauseTiming();
        ClosePreviews(report);
        state.ResumeTiming();
    }
    state.counters["pages"] = static_cast<double>(pages);
    state.counters["peak_MB"] = PeakMegabytes();
    state.counters["after_MB"] = ResidentMegabytes();
}
BENCHMARK(BM_PreviewFirstPage)->Unit(benchmark::kMillisecond)->Iterations(3);

// Paging through the preview: the next page drawn.
void BM_PreviewNextPage(benchmark::State& state) {
    ReportWindow& report = Window();
    report.prompts.startAction();
    report.click("buPreviewReport");
    auto* preview = report.window->findChild<ReportPreviewDialog*>("PrintPreview");
    if (preview == nullptr) {
        state.SkipWithError("no preview");
        return;
    }
    std::size_t page = 0;
    for (auto _ : state) {
        page = (page + 1) % preview->pageCount();
        preview->showPage(page);
        benchmark::DoNotOptimize(preview->grab());
    }
    ClosePreviews(report);
}
BENCHMARK(BM_PreviewNextPage)->Unit(benchmark::kMillisecond);

// "Print Report" on a PDF file: every page.
void BM_PrintReportToPdf(benchmark::State& state) {
    ReportWindow& report = Window();
    for (auto _ : state) {
        report.prompts.startAction();
        report.prompts.cancelAt.reset();
        report.click("buPrintReport(0)");
    }
    state.counters["pdf_MB"] = static_cast<double>(QFile(report.prompts.pdfPath).size()) / 1e6;
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_PrintReportToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

// From the Cancel to the end of the action: arg 0 the preview's report, 1 the printed pages
// (cancelled a tenth of the way), 2 the text report file, 3 the template report.
void BM_StopAfterCancel(benchmark::State& state) {
    ReportWindow& report = Window();
    const int job = static_cast<int>(state.range(0));
    const char* buttons[] = {"buPreviewReport", "buPrintReport(0)", "buPrintReport(1)",
                             "buuCreateReport"};
    report.prompts.savePath = report.dir.filePath("cancelled.txt");
    double stopMs = 0;
    for (auto _ : state) {
        report.prompts.startAction();
        report.prompts.cancelDialog = job == 1 ? 1 : 0;
        report.prompts.cancelAt = job == 1 ? 100 : 5000;
        report.click(buttons[job]);
        stopMs = report.prompts.canceledAt.isValid()
                     ? static_cast<double>(report.prompts.canceledAt.nsecsElapsed()) / 1e6
                     : -1;
        ClosePreviews(report);
    }
    report.prompts.cancelAt.reset();
    report.prompts.savePath.reset();
    state.counters["stop_ms"] = stopMs;
}
BENCHMARK(BM_StopAfterCancel)
    ->ArgName("job")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return RunGuiBenchmarks(argc, argv); }
