#pragma once
// The commands of kolvware-cli. Each command declares its arguments on its own CLI11 subcommand
// and runs once they are parsed; the table in commands.cpp lists them all, so a new command is a
// new class and one line there.

#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>
#include <string_view>
#include <vector>

namespace kolv::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // a file that cannot be read, a missing sample or tester
inline constexpr int kExitUsage = 2;    // wrong arguments
inline constexpr int kExitDamaged = 3;  // a damaged data file (check, and list after listing it)

class Command {
  public:
    virtual ~Command() = default;
    // Declares the command's options and arguments.
    virtual void define(CLI::App& command) = 0;
    // Runs the parsed command: results to `out`, messages to `err`; returns the exit code.
    virtual int run(std::ostream& out, std::ostream& err) = 0;
};

struct CommandEntry {
    std::string_view name;
    std::string_view summary;
    std::unique_ptr<Command> (*make)();
};

// Every command, in the order --help lists them.
const std::vector<CommandEntry>& Commands();

std::unique_ptr<Command> MakeListCommand();
std::unique_ptr<Command> MakeCheckCommand();
std::unique_ptr<Command> MakeCalcCommand();
std::unique_ptr<Command> MakeInterpretCommand();
std::unique_ptr<Command> MakeChartCommand();
std::unique_ptr<Command> MakeReportCommand();
std::unique_ptr<Command> MakeTrendCommand();

// Parses the arguments and runs the chosen command; returns the exit code.
int Main(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace kolv::cli
