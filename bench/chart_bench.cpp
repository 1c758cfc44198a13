// The ZIP chart on a 10,000-sample file: ZIPUpDate runs after every grid fill and code entry, so
// computing the chart of any sample, and showing it, must stay well under 2 ms.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <string>
#include <vector>

#include "bench/gui_bench_support.h"
#include "bench/large_file.h"
#include "store/data_file.h"
#include "store/document.h"
#include "tools/sample_file_generator.h"
#include "zipchart/chart_model.h"
#include "zipchart/chart_view.h"
#include "zipchart/output_page.h"

namespace {

struct LargeFile {
    std::string document;
    std::vector<std::size_t> zipSamples;  // positions of the ZIP samples, in file order
    LargeFile() {
        // ZIP samples with several types of six pump times.
        document = kolv::gen::GenerateDocument(bench::LargeFileOptions(30));
        for (const kolv::SampleListing& s : kolv::ScanSamples(document)) {
            const std::string_view header = kolv::SampleHeaderView(document, s.position);
            if (kolv::IsZipSample(header)) zipSamples.push_back(s.position);
        }
    }
};

const LargeFile& Large() {
    static const LargeFile file;
    return file;
}

// Position of the ZIP sample at the given share of the file: 0 first, 1 last.
std::size_t ZipSampleAt(double share) {
    const auto& samples = Large().zipSamples;
    return samples[static_cast<std::size_t>(share * double(samples.size() - 1))];
}

void BM_ZipChartModel(benchmark::State& state) {
    const std::size_t at = ZipSampleAt(double(state.range(0)) / 100.0);
    for (auto _ : state) benchmark::DoNotOptimize(kolv::ZipChartModel(Large().document, at));
    state.SetLabel("ZIP sample at " + std::to_string(state.range(0)) + "% of 10,000 samples");
}
BENCHMARK(BM_ZipChartModel)->Arg(0)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_ZipChartModelOfNormalSample(benchmark::State& state) {
    const std::vector<kolv::SampleListing> samples = kolv::ScanSamples(Large().document);
    std::size_t at = samples.back().position;
    for (auto it = samples.rbegin(); it != samples.rend(); ++it) {
        if (!kolv::IsZipSample(kolv::SampleHeaderView(Large().document, it->position))) {
            at = it->position;
            break;
        }
    }
    for (auto _ : state) benchmark::DoNotOptimize(kolv::ZipChartModel(Large().document, at));
    state.SetLabel("normal sample near the end of 10,000 samples");
}
BENCHMARK(BM_ZipChartModelOfNormalSample)->Unit(benchmark::kMicrosecond);

// The whole ZIPUpDate: the model computed, handed to the chart view and painted.
void BM_ZipUpdateAndPaint(benchmark::State& state) {
    const std::size_t at = ZipSampleAt(1.0);
    ChartView view;
    QImage target(view.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        view.setModel(kolv::ZipChartModel(Large().document, at));
        QPainter painter(&target);
        PaintChart(painter, view.model(), QRectF(target.rect()), false);
    }
    state.SetLabel("last ZIP sample of 10,000: model, view and a full paint");
}
BENCHMARK(BM_ZipUpdateAndPaint)->Unit(benchmark::kMillisecond);

void BM_RenderPageForJpeg(benchmark::State& state) {
    const kolv::ChartModel page =
        kolv::PageModel(kolv::ZipChartModel(Large().document, ZipSampleAt(0.5)), false);
    for (auto _ : state) benchmark::DoNotOptimize(RenderPage(page, 96));
    state.SetLabel("output page at 96 dpi (713 x 497)");
}
BENCHMARK(BM_RenderPageForJpeg)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunGuiBenchmarks(argc, argv); }
