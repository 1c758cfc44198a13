// The "Trends" page on a 10,000-sample file. Choosing a location of 100 samples must draw in
// under 50 ms, and the location lists must fill in under 50 ms after Open.

#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "app/document_controller.h"
#include "bench/gui_bench_support.h"
#include "store/data_file.h"
#include "store/document.h"
#include "tools/sample_file_generator.h"
#include "trends/trend_chart.h"
#include "trends/trend_chart_view.h"
#include "trends/trend_paint.h"
#include "trends/trend_rows.h"
#include "trends/trend_table.h"
#include "trends/trends_page.h"

namespace {

constexpr const char* kWatchedGeneral = "Benchmark wells";
constexpr const char* kWatchedSpecific = "Well 100";
constexpr int kWatchedSamples = 100;

// The generated file with every hundredth sample moved to one location of its own: a well
// sampled 100 times across the file's years.
struct LargeFile {
    QTemporaryDir dir;
    QString path;
    std::string document;
    LargeFile() {
        kolv::gen::GeneratorOptions options;
        options.samples = 10000;
        options.testersPerSample = 8;
        document = kolv::gen::GenerateDocument(options);
        const std::vector<kolv::SampleListing> samples = kolv::ScanSamples(document);
        std::vector<std::size_t> watched;
        for (std::size_t i = 0; i < samples.size(); i += samples.size() / kWatchedSamples) {
            watched.push_back(samples[i].position);
        }
        // From the back, so the positions ahead stay where they are.
        for (auto it = watched.rbegin(); it != watched.rend(); ++it) {
            kolv::PutText(document, *it, kolv::kStartSample, kolv::OpenTag("SL"),
                          kolv::CloseTag("SL"), kWatchedSpecific);
            kolv::PutText(document, *it, kolv::kStartSample, kolv::OpenTag("GL"),
                          kolv::CloseTag("GL"), kWatchedGeneral);
        }
        path = dir.filePath("large.kv5");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(document.data(), static_cast<qint64>(document.size()));
        file.write("\r\n");
    }
};

const LargeFile& Large() {
    static const LargeFile file;
    return file;
}

// The pure part of choosing the location: its rows, chart and table.
void BM_TrendOfLocation(benchmark::State& state) {
    const std::string& document = Large().document;
    const kolv::TrendLocations locations(document);
    const std::vector<std::size_t> positions =
        locations.samplePositions(kWatchedGeneral, std::string_view(kWatchedSpecific));
    for (auto _ : state) {
        const kolv::TrendRows rows = kolv::BuildTrendRows(document, positions);
        benchmark::DoNotOptimize(kolv::BuildTrendChart(rows, "title", true));
        benchmark::DoNotOptimize(kolv::MakeTrendTable(rows, true));
    }
    state.SetLabel(std::to_string(positions.size()) + " samples of 10,000");
}
BENCHMARK(BM_TrendOfLocation)->Unit(benchmark::kMillisecond);

// The location lists of the whole file.
void BM_TrendLocations(benchmark::State& state) {
    const std::string& document = Large().document;
    for (auto _ : state) {
        const kolv::TrendLocations locations(document);
        benchmark::DoNotOptimize(locations.specificLocations(locations.generalLocations().front()));
    }
    state.SetLabel("10,000 samples");
}
BENCHMARK(BM_TrendLocations)->Unit(benchmark::kMillisecond);

// The page: choosing the location (its specific location, then all of its specific locations,
// both the same 100 samples) fills the table and paints the chart.
void BM_TrendsPageChooseLocation(benchmark::State& state) {
    SilentPrompts prompts;
    DocumentController controller(prompts);
    controller.openPath(Large().path);
    QPrinter printer;
    TrendsPage page(controller, prompts, printer);
    page.resize(620, 900);
    page.show();
    auto* general = page.findChild<QComboBox*>("cbTrendGenLoc");
    auto* specific = page.findChild<QComboBox*>("cbTrendSpecLoc");
    general->setCurrentIndex(general->findText(kWatchedGeneral));
    const int watched = specific->findText(kWatchedSpecific);
    bool all = false;
    for (auto _ : state) {
        specific->setCurrentIndex(all ? 0 : watched);
        page.chartView().repaint();
        all = !all;
    }
    state.SetLabel(std::to_string(page.rows().rows.size()) + " samples of 10,000, painted");
}
BENCHMARK(BM_TrendsPageChooseLocation)->Unit(benchmark::kMillisecond);

// What the page does when it is shown after Open: the location lists, the working sample's
// location chosen, its rows in the table and the chart.
void BM_TrendsPageAfterOpen(benchmark::State& state) {
    SilentPrompts prompts;
    DocumentController controller(prompts);
    controller.openPath(Large().path);
    QPrinter printer;
    TrendsPage page(controller, prompts, printer);
    page.resize(620, 900);
    for (auto _ : state) page.refresh();
    state.SetLabel(std::to_string(page.rows().rows.size()) +
                   " samples at the first sample's location, 10,000 in the file");
}
BENCHMARK(BM_TrendsPageAfterOpen)->Unit(benchmark::kMillisecond);

// The whole picture of the location's chart and table, as Save as Image writes it.
void BM_TrendPicture(benchmark::State& state) {
    const std::string& document = Large().document;
    const kolv::TrendLocations locations(document);
    const kolv::TrendRows rows = kolv::BuildTrendRows(
        document, locations.samplePositions(kWatchedGeneral, std::string_view(kWatchedSpecific)));
    const kolv::TrendChart chart = kolv::BuildTrendChart(rows, "title", true);
    const kolv::TrendTable table = kolv::MakeTrendTable(rows, true);
    for (auto _ : state) benchmark::DoNotOptimize(RenderTrendPicture(chart, table));
    state.SetLabel("100 samples with risks");
}
BENCHMARK(BM_TrendPicture)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunGuiBenchmarks(argc, argv); }
