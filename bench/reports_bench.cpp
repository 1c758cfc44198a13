// Speed of the report builders on a large data file: 10,000 samples with 8 testers each, every
// sample ticked. The text report and the export must each stay well under a second.

#include <benchmark/benchmark.h>

#include <QFile>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/large_file.h"
#include "reports/spreadsheet_export.h"
#include "reports/template_report.h"
#include "reports/text_report.h"
#include "reports/workbook.h"
#include "reports/xlsx_writer.h"
#include "store/data_file.h"

namespace {

constexpr const char* kFileName = "/home/lab/large.kv5";

// The generated document and the positions of all its samples, in file order.
class LargeDocument {
  public:
    static const LargeDocument& Get() {
        static const LargeDocument document;
        return document;
    }
    const std::string& text() const { return text_; }
    const std::vector<std::size_t>& all() const { return all_; }

  private:
    LargeDocument() {
        text_ = bench::LargeDocument();
        for (const kolv::SampleListing& sample : kolv::ScanSamples(text_)) {
            all_.push_back(sample.position);
        }
    }

    std::string text_;
    std::vector<std::size_t> all_;
};

void BM_TextReportAllSamples(benchmark::State& state) {
    const LargeDocument& document = LargeDocument::Get();
    const bool interpretations = state.range(0) != 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string report =
            kolv::TextReport(document.text(), kFileName, document.all(), interpretations);
        bytes = report.size();
        benchmark::DoNotOptimize(report.data());
    }
    state.counters["samples"] = static_cast<double>(document.all().size());
    state.counters["report_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_TextReportAllSamples)
    ->ArgName("interpretations")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

void BM_SpreadsheetExportAllSamples(benchmark::State& state) {
    const LargeDocument& document = LargeDocument::Get();
    const bool interpretations = state.range(0) != 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string report =
            kolv::SpreadsheetExport(document.text(), kFileName, document.all(), interpretations);
        bytes = report.size();
        benchmark::DoNotOptimize(report.data());
    }
    state.counters["samples"] = static_cast<double>(document.all().size());
    state.counters["export_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_SpreadsheetExportAllSamples)
    ->ArgName("interpretations")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// The template report of every sample with the template the program ships.
void BM_TemplateReportAllSamples(benchmark::State& state) {
    const LargeDocument& document = LargeDocument::Get();
    QFile file(QStringLiteral(":/templates/standard template.kvl"));
    if (!file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("the standard template is not among the resources");
        return;
    }
    const QByteArray bytes = file.readAll();
    const std::string templateText(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    const kolv::TemplateFields fields{"Acme Water", "J. Smith", "12 Main St.", "Springfield",
                                      "Survey 2006"};
    std::size_t size = 0;
    for (auto _ : state) {
        const kolv::TemplateReportResult result = kolv::BuildTemplateReport(
            document.text(), kFileName, document.all(), fields, templateText);
        size = result.text.size();
        benchmark::DoNotOptimize(result.text.data());
    }
    state.counters["report_MB"] = static_cast<double>(size) / 1e6;
}
BENCHMARK(BM_TemplateReportAllSamples)->Unit(benchmark::kMillisecond);

// "Save as Spreadsheet Workbook" with every sample ticked: the cells laid out and the .xlsx file
// written, as the button and `report xlsx` do it.
void BM_WorkbookAllSamples(benchmark::State& state) {
    const LargeDocument& document = LargeDocument::Get();
    const std::string path =
        (std::filesystem::temp_directory_path() / "kolv-bench-workbook.xlsx").string();
    for (auto _ : state) {
        const kolv::Workbook book =
            kolv::SpreadsheetWorkbook(document.text(), kFileName, document.all(), true);
        const std::optional<std::string> failure = kolv::WriteXlsx(book, path);
        if (failure) state.SkipWithError(failure->c_str());
    }
    std::error_code ec;
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path, ec)) / 1e6;
    std::filesystem::remove(path, ec);
}
BENCHMARK(BM_WorkbookAllSamples)->Unit(benchmark::kMillisecond);

// The cells alone, without the file: how much of the above is the layout.
void BM_WorkbookCellsAllSamples(benchmark::State& state) {
    const LargeDocument& document = LargeDocument::Get();
    for (auto _ : state) {
        const kolv::Workbook book =
            kolv::SpreadsheetWorkbook(document.text(), kFileName, document.all(), true);
        benchmark::DoNotOptimize(book.testers.rows.data());
    }
}
BENCHMARK(BM_WorkbookCellsAllSamples)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
