// kolvware-cli trend: the history of one location as the "Trends" page shows it, written as the
// chart with its table (a PNG picture or a PDF of vector graphics) or as the table alone in a CSV
// file. No window is opened: the drawing runs on Qt's offscreen platform.

#include <QFile>
#include <QGuiApplication>
#include <memory>

#include "cli/command.h"
#include "cli/data_access.h"
#include "cli/gui_session.h"
#include "store/file_write.h"
#include "store/text_codec.h"
#include "trends/trend_chart.h"
#include "trends/trend_paint.h"
#include "trends/trend_rows.h"
#include "trends/trend_table.h"

namespace kolv::cli {

namespace {

// Holds the options the command-line parser fills in through define, for run to read afterwards.
class TrendCommand final : public Command {
  public:
    // FILE, --location and -o are required. Leaving out --specific leaves specific_ empty, and run
    // then takes every sample of the general location.
    void define(CLI::App& command) override {
        command.add_option("FILE", path_, "Data file (.kv5)")->required();
        command.add_option("--location", general_, "General location as stored")->required();
        command.add_option("--specific", specific_,
                           "Specific location as stored (default: all of the general location)");
        command.add_option("-o,--output", output_, "File to write: .png, .pdf or .csv")->required();
        command.add_flag("--risks", risks_, "Add the corrosion, plugging and health risks");
        command.footer(
            "Writes the trend of a location: its samples in start-date order with the population "
            "and aggressivity of the first tester of each type, as a PNG picture or a PDF of "
            "the chart with the table under it, or the table alone as CSV (RFC 4180, UTF-8).\n"
            "Example: kolvware-cli trend wells.kv5 --location \"North field\" --specific "
            "\"Well head\" -o well-head.pdf");
    }

    // The output kind is checked before the data file is read, so a wrong extension ends with
    // kExitUsage and nothing is loaded. Every later failure returns kExitFailure, and the output
    // file is only written once all the bytes exist.
    int run(std::ostream& out, std::ostream& err) override {
        (void)out;
        const TrendFileKind kind = TrendFileKindOf(output_);
        if (kind == TrendFileKind::Unknown) {
            err << "kolvware-cli: " << output_
                << ": the output must be a .png, .pdf or .csv file\n";
            return kExitUsage;
        }
        // An empty result ends the run. No message of its own is added here.
        const std::optional<std::string> document = LoadDataFile(path_, err);
        if (!document) return kExitFailure;

        // A location with a character no data file can hold names no sample.
        const std::optional<std::string> general = Utf8ToCp1252Strict(general_);
        // Without --specific this stays empty, which at the search means the whole general
        // location.
        const std::optional<std::string> specific =
            specific_ ? Utf8ToCp1252Strict(*specific_) : std::nullopt;
        std::vector<std::size_t> positions;
        // The search runs only when the general location converted and, if --specific was given,
        // that converted too. A given but unconvertible specific location leaves positions empty,
        // so it is reported as no sample found.
        if (general && (!specific_ || specific)) {
            positions = TrendLocations(*document).samplePositions(
                *general, specific ? std::optional<std::string_view>(*specific) : std::nullopt);
        }
        if (positions.empty()) {
            // Quotes the user's own UTF-8 text, not the converted form.
            err << "kolvware-cli: " << path_ << " holds no sample at \"" << general_ << '"';
            if (specific_) err << ", \"" << *specific_ << '"';
            err << '\n';
            return kExitFailure;
        }

        const TrendRows rows = BuildTrendRows(*document, positions);
        // Samples without a date only earn a warning; the run goes on with the rest.
        if (rows.undated > 0) err << "kolvware-cli: " << UndatedNote(rows.undated) << '\n';
        // One table serves both the CSV text and the table drawn under the chart.
        const TrendTable table = MakeTrendTable(rows, risks_);
        std::string bytes;
        if (kind == TrendFileKind::Csv) {
            bytes = TrendCsv(table);
        } else {
            // The session lives until the end of this branch, so the chart is built and drawn
            // while it exists; the CSV path never creates one.
            GuiSession session;
            const TrendChart chart = BuildTrendChart(
                rows,
                TrendTitle(*general,
                           specific ? std::optional<std::string_view>(*specific) : std::nullopt,
                           rows),
                risks_);
            QString problem;
            const QByteArray drawn =
                kind == TrendFileKind::Png
                    ? TrendPngBytes(chart, table, &problem)
                    : TrendPdfBytes(chart, table, DefaultTrendPageLayout(), &problem);
            // An empty byte array counts as failure, and problem carries the reason.
            if (drawn.isEmpty()) {
                err << "kolvware-cli: cannot write " << output_ << ": " << problem.toStdString()
                    << '\n';
                return kExitFailure;
            }
            bytes.assign(drawn.constData(), static_cast<std::size_t>(drawn.size()));
        }
        // An empty optional means success. Otherwise it carries the reason the file could not be
        // written.
        if (const std::optional<std::string> failure = WriteFileSafely(output_, bytes)) {
            err << "kolvware-cli: cannot write " << output_ << ": " << *failure << '\n';
            return kExitFailure;
        }
        return kExitOk;
    }

  private:
    std::string path_;
    std::string general_;
    // Being optional tells an absent --specific apart from an empty one.
    std::optional<std::string> specific_;
    std::string output_;
    bool risks_ = false;
};

}  // namespace

std::unique_ptr<Command> MakeTrendCommand() { return std::make_unique<TrendCommand>(); }

}  // namespace kolv::cli
