// The Interpret button of the main window on a 10,000-sample file, offscreen: the selected row
// laid out from the document, interpreted, and the risks of the whole working sample.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/document_controller.h"
#include "app/main_window.h"
#include "app/prompts.h"
#include "bench/gui_bench_support.h"
#include "bench/large_file.h"
#include "entry/sample_rows.h"

namespace {

// Interpret with risks on the first tester of the first (argument 0) or the last sample.
void BM_InterpretButtonWithRisks(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("large.kv5");
    bench::WriteLargeFile(path.toStdString());

    SilentPrompts prompts;
    MainWindow window(prompts, dir.path());
    DocumentController& controller = window.controller();
    controller.openPath(path);
    const kolv::ListedSamples listed = kolv::ListSamples(controller.document());
    const std::size_t row = state.range(0) == 0 ? 0 : listed.rows.size() - 1;
    controller.setWorkingSample(listed.rows[row].position);
    controller.setSelectedTester(0);
    window.findChild<QCheckBox*>("ckRisks")->setChecked(true);
    auto* button = window.findChild<QPushButton*>("buInterpret");
    auto* health = window.findChild<QLineEdit*>("txHeal");

    for (auto _ : state) {
        button->click();
        benchmark::DoNotOptimize(health->text().size());
    }
    if (health->text().isEmpty()) state.SkipWithError("no risk figures shown");
    state.SetLabel(row == 0 ? "first sample" : "last sample");
}
BENCHMARK(BM_InterpretButtonWithRisks)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunGuiBenchmarks(argc, argv); }
