// kolvware-cli check FILE: the structure of a data file, one line per problem.

#include "cli/command.h"
#include "cli/data_access.h"
#include "store/data_file_check.h"

namespace kolv::cli {

namespace {

class CheckCommand final : public Command {
  public:
    void define(CLI::App& command) override {
        command.add_option("FILE", path_, "Data file (.kv5)")->required();
        command.footer(
            "Checks the header, the trailer, every sample's markers and fields, every tester "
            "record, the count markers, the numbers and the dates. Prints one line per problem "
            "with its byte offset and sample name, then a summary. Never changes the file.\n"
            "Exit codes: 0 the file is sound, 3 it is damaged, 1 it cannot be read.\n"
            "Example: kolvware-cli check wells.kv5");
    }

    int run(std::ostream& out, std::ostream& err) override {
        std::string reason;
        // Reads the file whole without the header test of LoadDataFile, so even a file with a
        // wrong header reaches CheckDataFile and gets its problems named.
        const std::optional<std::string> document = ReadWholeFile(path_, &reason);
        if (!document) {
            err << "kolvware-cli: cannot read " << path_ << ": " << reason << '\n';
            return kExitFailure;
        }
        const FileCheck check = CheckDataFile(*document);
        for (const FileProblem& problem : check.problems) {
            // Each problem goes through OutputField, so a damaged name cannot break the
            // one-line-per-problem layout or reach the terminal as control characters.
            out << OutputField(ProblemLine(problem)) << '\n';
        }
        // The summary is printed even when nothing is wrong, for example "12 samples, 0 damaged, 0
        // problems".
        out << check.sampleCount << " samples, " << check.damagedSamples.size() << " damaged, "
            << check.problems.size() << " problems\n";
        // Only the check's verdict chooses between 0 and 3; a file that could not be read already
        // left with 1.
        return check.sound() ? kExitOk : kExitDamaged;
    }

  private:
    std::string path_;
};

}  // namespace

std::unique_ptr<Command> MakeCheckCommand() { return std::make_unique<CheckCommand>(); }

}  // namespace kolv::cli
