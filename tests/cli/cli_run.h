#pragma once
// Running the built kolvware-cli from a test: its exit code, standard output and error, read back
// from files in a folder of the test's.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kolv::testing {

struct CliOutcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// `arg` quoted for the shell, whatever it holds.
inline std::string ShellQuoted(const std::string& arg) {
    std::string quoted = "'";
    for (const char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs kolvware-cli with `args`; its output goes through the files "out" and "err" in `folder`.
inline CliOutcome RunCli(const std::vector<std::string>& args,
                         const std::filesystem::path& folder) {
    std::string command = ShellQuoted(KOLV_BIN_DIR "/kolvware-cli");
    for (const std::string& arg : args) command += ' ' + ShellQuoted(arg);
    command += " >" + ShellQuoted((folder / "out").string()) + " 2>" +
               ShellQuoted((folder / "err").string());
    const int status = std::system(command.c_str());
    CliOutcome result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadAll(folder / "out");
    result.err = ReadAll(folder / "err");
    return result;
}

}  // namespace kolv::testing
