// Speed of the entry rules on a large data file: 10,000 samples with 8 testers each, generated
// once. Each benchmark is one user action without its widgets: the document edit, the sample
// list following it, and the working sample and grid laid out again.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench/large_file.h"
#include "entry/document_edits.h"
#include "entry/sample_rows.h"
#include "entry/sample_setup.h"
#include "entry/tester_grid_model.h"
#include "entry/working_sample.h"

namespace {

using bench::LargeDocument;

kolv::SetupForm Form(std::string name) {
    kolv::SetupForm form;
    form.sampleName = std::move(name);
    form.specificLocation = "Pump house tap";
    form.generalLocation = "North field";
    form.startDate = form.dateReceived = "3/14/2006";
    form.storeUntil = "4/14/2006";
    form.startTime = "09:15";
    return form;
}

// The benchmarks on the first and on the last sample.
std::size_t SampleRow(const kolv::SampleList& samples, benchmark::State& state) {
    return state.range(0) == 0 ? 0 : samples.size() - 1;
}

// Displaying a sample: WorkingSample, then the grid fill.
void BM_WorkingSampleAndGrid(benchmark::State& state) {
    const std::string& document = LargeDocument();
    const kolv::ListedSamples listed = kolv::ListSamples(document);
    const std::size_t position = listed.rows[SampleRow(listed.rows, state)].position;
    kolv::WorkingSampleState working;
    for (auto _ : state) {
        const kolv::WorkingSampleView view = kolv::WorkingSample(document, position, working);
        const kolv::GridLayout layout = kolv::RefreshList(document, working, 0, 0);
        if (layout.testerCount == 0) state.SkipWithError("no testers");
        benchmark::DoNotOptimize(view.name.data());
        benchmark::DoNotOptimize(layout.rows.data());
    }
}
BENCHMARK(BM_WorkingSampleAndGrid)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Creating a normal sample: the checks, the block put before the trailer, the new row, then the
// new sample displayed.
void BM_CreateSample(benchmark::State& state) {
    std::string document = LargeDocument();
    kolv::SampleList samples = kolv::ListSamples(document).rows;
    kolv::WorkingSampleState working;
    int created = 0;
    for (auto _ : state) {
        kolv::CreationResult result =
            kolv::CreateSample(document, Form("Bench " + std::to_string(created++)),
                               kolv::SampleKind::Normal, samples);
        if (result.refusal || !result.edit.Apply(document)) state.SkipWithError("refused");
        samples.Append(std::move(result.row));
        kolv::WorkingSample(document, result.position, working);
        benchmark::DoNotOptimize(kolv::RefreshList(document, working, 0, 0).rows.data());
    }
    state.counters["doc_MB"] = static_cast<double>(document.size()) / 1e6;
}
BENCHMARK(BM_CreateSample)->Unit(benchmark::kMillisecond);

// Adding an SLYM tester to the first or the last sample, the rows following the edit, and the
// grid laid out again. Every 90 adds the testers are deleted again, so the type never fills.
void BM_AddTester(benchmark::State& state) {
    std::string document = LargeDocument();
    kolv::SampleList samples = kolv::ListSamples(document).rows;
    const std::size_t row = SampleRow(samples, state);
    kolv::WorkingSampleState working;
    kolv::WorkingSample(document, samples[row].position, working);
    working.zipSampleFlag = false;
    // The testers added are numbered from one above the type's highest.
    int highest = 0;
    for (const kolv::TesterKey& tester : kolv::ListTesters(document, working.workingPointer)) {
        if (tester.type == kolv::TesterType::SLYM) highest = std::max(highest, tester.number);
    }
    int added = 0;
    for (auto _ : state) {
        const kolv::TextEdit edit = kolv::AddTester(document, working, kolv::TesterType::SLYM);
        if (!edit.Apply(document) || edit.IsNoOp()) state.SkipWithError("nothing added");
        samples.Follow(edit);
        benchmark::DoNotOptimize(kolv::RefreshList(document, working, 0, 0).rows.data());
        if (++added >= 90) {
            state.PauseTiming();
            for (; added > 0; --added) {
                const kolv::TextEdit cut = kolv::DeleteTester(
                    document, working.workingPointer, {kolv::TesterType::SLYM, highest + added});
                cut.Apply(document);
                samples.Follow(cut);
            }
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_AddTester)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Opening's listing: the rows, the name index and the two location lists.
void BM_ListSamples(benchmark::State& state) {
    const std::string& document = LargeDocument();
    for (auto _ : state) {
        const kolv::ListedSamples listed = kolv::ListSamples(document);
        if (listed.rows.size() != bench::kLargeFileSamples)
            state.SkipWithError("wrong number of samples");
        benchmark::DoNotOptimize(listed.rows.PositionOf(bench::kLargeFileSamples - 1));
    }
}
BENCHMARK(BM_ListSamples)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
