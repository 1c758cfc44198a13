// The report builders told of their progress: the same bytes as without it, one report per
// ticked sample, and nothing at all once the progress function says stop.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "reports/spreadsheet_export.h"
#include "reports/template_report.h"
#include "reports/text_report.h"
#include "store/data_file.h"
#include "tests/reports/report_fixture.h"

namespace kolv {
namespace {

using testing::kBrunnen;
using testing::kEmpty;
using testing::kWell4;

// Reuses the shared fixture, which loads the document and finds sample positions through ticked().
class ReportProgressTest : public testing::ReportFixture {};

TEST_F(ReportProgressTest, BuildersReportEverySampleAndGiveNothingWhenStopped) {
    // Well 4, Brunnen and Empty, in that order. Empty has no testers, yet it still counts, so
    // every builder must report a total of 3.
    const std::vector<std::size_t> positions = ticked({kWell4, kBrunnen, kEmpty});
    const std::string templateText =
        ReadWholeFile(KOLV_SOURCE_DIR "/reports/templates/standard template.kvl").value();
    const TemplateFields fields{"Acme", "J. Smith", "12 Main St.", "Springfield", "Survey"};

    // Each builder with a progress function, and what it builds without one.
    using Build = std::function<std::optional<std::string>(const ReportProgress&)>;
    // Each builder is wrapped to return an optional. The template report's status is checked
    // first, and only its text is passed on; a missing result turns into nullopt.
    const std::vector<std::pair<const char*, Build>> builders = {
        {"text report",
         [&](const ReportProgress& progress) {
             return TextReport(document, "/data/wells.kv5", positions, true, progress);
         }},
        {"export",
         [&](const ReportProgress& progress) {
             return SpreadsheetExport(document, "/data/wells.kv5", positions, true, progress);
         }},
        {"template report",
         [&](const ReportProgress& progress) -> std::optional<std::string> {
             const auto result = BuildTemplateReport(document, "/data/wells.kv5", positions, fields,
                                                     templateText, progress);
             if (!result) return std::nullopt;
             EXPECT_EQ(result->status, TemplateReportStatus::Ok);
             return result->text;
         }},
    };
    // These are the outputs of the same three builders called without a progress function, kept in
    // the same order so that plain[i] matches builders[i].
    const std::vector<std::string> plain = {
        TextReport(document, "/data/wells.kv5", positions, true),
        SpreadsheetExport(document, "/data/wells.kv5", positions, true),
        BuildTemplateReport(document, "/data/wells.kv5", positions, fields, templateText).text,
    };

    for (std::size_t i = 0; i < builders.size(); ++i) {
        SCOPED_TRACE(builders[i].first);
        std::vector<std::pair<std::size_t, std::size_t>> told;
        const std::optional<std::string> built =
            builders[i].second([&](std::size_t done, std::size_t total) {
                told.emplace_back(done, total);
                return true;
            });
        ASSERT_TRUE(built.has_value());
        // With progress on, the output must be byte for byte the same as the plain build.
        EXPECT_EQ(*built, plain[i]);
        // One call per ticked sample, made after each sample, with done counting up to the total.
        const std::vector<std::pair<std::size_t, std::size_t>> each = {{1, 3}, {2, 3}, {3, 3}};
        EXPECT_EQ(told, each);

        // Stopped after the first sample: nothing, and nothing more asked.
        int calls = 0;
        // Returning false at the first call stops the build: the builder gives nullopt and never
        // calls the progress function again, so calls stays 1.
        EXPECT_FALSE(builders[i].second([&](std::size_t, std::size_t) {
            ++calls;
            return false;
        }));
        EXPECT_EQ(calls, 1);
    }
}

}  // namespace
}  // namespace kolv
