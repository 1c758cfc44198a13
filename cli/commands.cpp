/*
 * Holds the table of subcommands and the entry point that turns it into a CLI11 application. Each
 * table entry gets a subcommand, and a fresh Command object declares its options on it. The
 * arguments are parsed once, and the one subcommand that was parsed runs. The Command objects must
 * outlive parsing, because their define methods bind options to their own fields, which parse then
 * fills. Parse errors, --help and --version end before any command runs.
 */
#include <exception>
#include <new>

#include "cli/command.h"

namespace kolv::cli {

// Built on first use and kept for the program's life; the order of this vector is the order of the
// subcommands in --help.
const std::vector<CommandEntry>& Commands() {
    static const std::vector<CommandEntry> kCommands = {
        {"list", "List the samples of a data file", MakeListCommand},
        {"check", "Check the structure of a data file and name every problem", MakeCheckCommand},
        {"calc", "Estimate a population from a time lag, as the Population Calculator does",
         MakeCalcCommand},
        {"interpret", "Interpret one tester of a sample, as the interpretation panel does",
         MakeInterpretCommand},
        {"chart", "Draw the ZIP chart of a sample to a PNG, JPEG or PDF file, as it is printed",
         MakeChartCommand},
        {"report", "Write the text report, the export or the template report of chosen samples",
         MakeReportCommand},
        {"trend", "Write the trend of a location as a PNG or PDF chart, or its table as CSV",
         MakeTrendCommand},
    };
    return kCommands;
}

int Main(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App app{"kolvware-cli: figures from KOLVWARE data files (.kv5), without a window.",
                 "kolvware-cli"};
    app.require_subcommand(1);
    app.set_version_flag("--version", "kolvware-cli " KOLV_VERSION);

    // Each Command stays paired with its subcommand, so that after parsing the one whose
    // subcommand was parsed can be found and run.
    std::vector<std::pair<CLI::App*, std::unique_ptr<Command>>> commands;
    for (const CommandEntry& entry : Commands()) {
        CLI::App* sub = app.add_subcommand(std::string(entry.name), std::string(entry.summary));
        std::unique_ptr<Command> command = entry.make();
        command->define(*sub);
        commands.emplace_back(sub, std::move(command));
    }

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        app.exit(e, out, err);
        // --help and --version arrive as parse errors whose exit code is 0 and end with kExitOk;
        // every other parse error becomes kExitUsage.
        return e.get_exit_code() == 0 ? kExitOk : kExitUsage;
    }

    try {
        for (auto& [sub, command] : commands) {
            // One subcommand is required, so the first parsed one found is the command to run.
            if (sub->parsed()) return command->run(out, err);
        }
    } catch (const std::bad_alloc&) {
        err << "kolvware-cli: not enough memory\n";
        return kExitFailure;
    } catch (const std::exception& e) {
        err << "kolvware-cli: " << e.what() << '\n';
        return kExitFailure;
    }
    // Reached only when no subcommand reports being parsed.
    return kExitUsage;
}

}  // namespace kolv::cli
