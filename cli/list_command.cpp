// kolvware-cli list FILE: one line per sample in file order.

#include "cli/command.h"
#include "cli/data_access.h"

namespace kolv::cli {

namespace {

class ListCommand final : public Command {
  public:
    void define(CLI::App& command) override {
        command.add_option("FILE", path_, "Data file (.kv5)")->required();
        command.footer(
            "Prints one line per sample in file order, with four TAB-separated fields: name, "
            "specific location, general location, and the date received and start time joined "
            "by one blank. A damaged file is listed as far as it can be read, said so on standard "
            "error, and exits with 3.\n"
            "Example: kolvware-cli list wells.kv5");
    }

    int run(std::ostream& out, std::ostream& err) override {
        const std::optional<std::string> document = LoadDataFile(path_, err);
        if (!document) return kExitFailure;
        // Every field passes through OutputField, which turns tabs and line breaks into blanks, so
        // each sample stays on one line with exactly four TAB-separated fields.
        for (const SampleListing& sample : ScanSamples(*document)) {
            out << OutputField(sample.name) << '\t' << OutputField(sample.specificLocation) << '\t'
                << OutputField(sample.generalLocation) << '\t' << OutputField(sample.dateReceived)
                << ' ' << OutputField(sample.startTime) << '\n';
        }
        // The damage check runs after listing, so standard output already holds every sample that
        // could be read before the message reaches standard error and the exit code becomes 3.
        return ReportDamage(*document, path_, err) ? kExitDamaged : kExitOk;
    }

  private:
    std::string path_;
};

}  // namespace

std::unique_ptr<Command> MakeListCommand() { return std::make_unique<ListCommand>(); }

}  // namespace kolv::cli
