// Speed of the readers on a damaged data file: the large file with its last sample holding
// `records` tester records that lost their count markers (argument: 1,000, 4,000 or 16,000). Each
// benchmark is one user action on that sample. Every read is linear in the size of the file, so
// four times the records must take about four times as long, not sixteen. And the template
// report of the whole file with a template that has no braces.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "bench/large_file.h"
#include "interpret/panel_values.h"
#include "interpret/tester_record.h"
#include "reports/spreadsheet_export.h"
#include "reports/template_report.h"
#include "reports/text_report.h"
#include "store/data_file.h"
#include "store/document.h"

namespace {

constexpr const char* kFileName = "/home/lab/damaged.kv5";

// A template of the usual shape: the header tags, the table marker and one line per tester.
constexpr std::string_view kTemplate =
    "{\\rtf1 <CLIENTNAME> <SAMPLEDESIGNATION> <DIRECTIONOF> <DATERECEIVED> <DATESTARTED> "
    "<UNTILDATE> <DATAFILENAME> <ADDRLINE1> <ADDRLINE2> <PROJECTNAME>\\par\r\n<TABLELINE>\\par\r\n"
    "}\r\n<BEGINLISTER><ACRO>\t<BACCOM>\t<REPAT>\t<POP>\t<SAMDES>\\par\r\n";

struct Damaged {
    std::string document;
    std::size_t position = 0;  // the damaged sample
};

// The large document with `records` copies of the last sample's first IRB record, each without
// its count marker, put in behind that record.
const Damaged& DamagedDocument(int records) {
    static std::map<int, Damaged> made;
    if (const auto found = made.find(records); found != made.end()) return found->second;
    Damaged damaged;
    damaged.document = bench::LargeDocument();
    const std::vector<kolv::SampleListing> samples = kolv::ScanSamples(damaged.document);
    damaged.position = samples.back().position;
    const std::string start = kolv::RecordStartMarker(kolv::TesterType::IRB, 1);
    const std::size_t at = kolv::Find(damaged.document, start, damaged.position);
    const std::size_t end =
        kolv::Find(damaged.document, kolv::CountMarker(kolv::TesterType::IRB, 1), at);
    if (at == kolv::kNotFound || end == kolv::kNotFound) return made[records];
    std::string copies;
    for (int i = 0; i < records; ++i) copies.append(damaged.document, at, end - at);
    damaged.document.insert(end, copies);
    return made[records] = std::move(damaged);
}

void SetCounters(benchmark::State& state, const Damaged& damaged) {
    state.counters["records"] = static_cast<double>(state.range(0));
    state.counters["doc_MB"] = static_cast<double>(damaged.document.size()) / 1e6;
}

// Interpret on the sample's first tester with the risk estimate of the whole sample.
void BM_InterpretWithRisks(benchmark::State& state) {
    const Damaged& damaged = DamagedDocument(static_cast<int>(state.range(0)));
    if (damaged.document.empty()) {
        state.SkipWithError("the generated file has no IRB record in its last sample");
        return;
    }
    const std::optional<std::string_view> record = kolv::FindTesterRecord(
        kolv::SampleRecordsView(damaged.document, damaged.position), kolv::TesterType::IRB, 1);
    const kolv::DayCells cells = kolv::DayCellCaptions(record.value_or(std::string_view{}));
    for (auto _ : state) {
        const kolv::PanelValues values = kolv::InterpretPanelValues(
            "IRB", cells, "22 C", true, damaged.document, damaged.position);
        benchmark::DoNotOptimize(values.health.data());
    }
    SetCounters(state, damaged);
}

// One report of the damaged sample alone, made by `build`.
template <typename Build>
void RunReport(benchmark::State& state, Build&& build) {
    const Damaged& damaged = DamagedDocument(static_cast<int>(state.range(0)));
    if (damaged.document.empty()) {
        state.SkipWithError("the generated file has no IRB record in its last sample");
        return;
    }
    const std::vector<std::size_t> ticked = {damaged.position};
    for (auto _ : state) {
        const std::size_t size = build(damaged.document, ticked);
        benchmark::DoNotOptimize(size);
    }
    SetCounters(state, damaged);
}

void BM_TextReport(benchmark::State& state) {
    RunReport(state, [](const std::string& document, kolv::SamplePositions ticked) {
        return kolv::TextReport(document, kFileName, ticked, true).size();
    });
}

void BM_SpreadsheetExport(benchmark::State& state) {
    RunReport(state, [](const std::string& document, kolv::SamplePositions ticked) {
        return kolv::SpreadsheetExport(document, kFileName, ticked, true).size();
    });
}

void BM_TemplateReport(benchmark::State& state) {
    const kolv::TemplateFields fields{"Acme Water", "J. Smith", "12 Main St.", "Springfield",
                                      "Survey 2006"};
    RunReport(state, [&](const std::string& document, kolv::SamplePositions ticked) {
        return kolv::BuildTemplateReport(document, kFileName, ticked, fields, kTemplate)
            .text.size();
    });
}

// The template report of every sample of the intact large file (no argument), with a template
// that has no braces at all, as a plain text template has: each copy is joined without a search
// of the whole report so far for a brace.
void BM_TemplateReportWithoutBraces(benchmark::State& state) {
    const std::string& document = bench::LargeDocument();
    std::vector<std::size_t> all;
    for (const kolv::SampleListing& sample : kolv::ScanSamples(document)) {
        all.push_back(sample.position);
    }
    const kolv::TemplateFields fields{"Acme Water", "J. Smith", "12 Main St.", "Springfield",
                                      "Survey 2006"};
    constexpr std::string_view kPlain =
        "<CLIENTNAME> <SAMPLEDESIGNATION> <DIRECTIONOF> <DATERECEIVED> <DATESTARTED> "
        "<UNTILDATE> <DATAFILENAME> <ADDRLINE1> <ADDRLINE2> <PROJECTNAME>\r\n<TABLELINE>\r\n"
        "<BEGINLISTER><ACRO>\t<BACCOM>\t<REPAT>\t<POP>\t<SAMDES>\r\n";
    std::size_t size = 0;
    for (auto _ : state) {
        size = kolv::BuildTemplateReport(document, kFileName, all, fields, kPlain).text.size();
        benchmark::DoNotOptimize(size);
    }
    state.counters["report_MB"] = static_cast<double>(size) / 1e6;
}
BENCHMARK(BM_TemplateReportWithoutBraces)->Unit(benchmark::kMillisecond);

void Records(benchmark::internal::Benchmark* b) {
    b->ArgName("records")->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_InterpretWithRisks)->Apply(Records);
BENCHMARK(BM_TextReport)->Apply(Records);
BENCHMARK(BM_SpreadsheetExport)->Apply(Records);
BENCHMARK(BM_TemplateReport)->Apply(Records);

}  // namespace

BENCHMARK_MAIN();
