// Speed of the text store on a large data file: 10,000 samples with 8 testers each, generated
// once and written to a temporary file as the program saves it.
//
//   store_bench                      runs the benchmarks
//   store_bench --peak-memory FILE   reads FILE whole, scans its samples and prints the file
//                                    size, the sample count and the peak resident memory before
//                                    and after; the PeakMemory benchmark runs this in a fresh
//                                    process of its own.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "bench/large_file.h"
#include "store/data_file.h"
#include "store/data_file_check.h"
#include "store/document.h"
#include "tools/sample_file_generator.h"

extern char** environ;

namespace {

// The generated file on disk and the document as opening it gives it.
class LargeFile {
  public:
    static LargeFile& Get() {
        static LargeFile file;
        return file;
    }
    const std::string& path() const { return path_; }
    const std::string& document() const { return document_; }

    ~LargeFile() {
        std::error_code ec;
        std::filesystem::remove(path_, ec);
    }

  private:
    LargeFile() {
        char name[] = "/tmp/kolv-store-bench-XXXXXX.kv5";
        const int fd = mkstemps(name, 4);
        if (fd < 0) throw std::runtime_error("cannot create a temporary file");
        close(fd);
        path_ = name;
        bench::WriteLargeFile(path_);
        document_ = kolv::ReadWholeFile(path_).value();
    }

    std::string path_;
    std::string document_;
};

// The peak resident size of this process so far. getrusage's ru_maxrss is no use here: it carries
// over across exec from the parent that spawned us, which holds the whole generated file. VmHWM
// belongs to the process's own address space and starts afresh with exec.
long PeakResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:")) return std::stol(line.substr(6)) * 1024L;  // in kB
    }
    return -1;
}

int PeakMemoryMode(const char* path) {
    const long before = PeakResidentBytes();
    const auto document = kolv::ReadWholeFile(path);
    if (!document) return 1;
    const auto samples = kolv::ScanSamples(*document);
    benchmark::DoNotOptimize(samples.data());
    const long after = PeakResidentBytes();
    std::cout << document->size() << " " << samples.size() << " " << before << " " << after << "\n";
    return 0;
}

// Runs this program with --peak-memory in a fresh process and returns what it printed.
std::string RunPeakMemoryProbe(const std::string& path) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    char flag[] = "--peak-memory";
    char* argv[] = {self.data(), flag, const_cast<char*>(path.c_str()), nullptr};
    pid_t child = 0;
    const int failed = posix_spawn(&child, self.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string output;
    char buffer[256];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, n);
    close(pipeEnds[0]);
    int status = 0;
    if (failed == 0) waitpid(child, &status, 0);
    return failed == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? output : std::string();
}

// Writing a comment into the first sample: a splice near the front of the whole document. Two
// comments of different lengths alternate so the document grows and shrinks back.
void BM_PutTextCommentFirstSample(benchmark::State& state) {
    std::string document = LargeFile::Get().document();
    const auto first = kolv::ScanSamples(document).front();
    const std::string anchor = "~<SN~" + std::string(first.name) + ">ESN~";
    const std::size_t workingPointer = first.position;
    const std::string comments[2] = {
        "Strong odour of hydrogen sulphide at the tap, slime on the aerator.", "Recheck."};
    int turn = 0;
    for (auto _ : state) {
        const bool put =
            kolv::PutText(document, workingPointer, anchor, "~<CO~", ">ECO~", comments[turn]);
        if (!put) state.SkipWithError("comment field not found");
        turn ^= 1;
    }
    state.counters["doc_MB"] = static_cast<double>(document.size()) / 1e6;
}
BENCHMARK(BM_PutTextCommentFirstSample)->Unit(benchmark::kMillisecond);

// Reading fields of the last sample from its start, as the program does with its working
// pointer: a header field, and a reaction code of its last tester through the record's marker.
void BM_GetTextLastSample(benchmark::State& state) {
    const std::string& document = LargeFile::Get().document();
    const auto samples = kolv::ScanSamples(document);
    const auto last = samples.back();
    const std::string name(last.name);
    std::string marker;
    for (kolv::TesterType type : kolv::kAllTesterTypes) {
        const int highest = kolv::HighestTesterNumber(document, last.position, type, name);
        if (highest > 0) marker = kolv::RecordStartMarker(type, highest);
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string temperature = kolv::GetText(document, last.position, "~<TP~", ">ETP~");
        const std::size_t record = kolv::Find(document, marker, last.position);
        const std::string code = kolv::GetText(document, record, "~<R1~", ">ER1~");
        bytes += temperature.size() + code.size();
        if (temperature.empty() || code.empty()) state.SkipWithError("field not found");
    }
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_GetTextLastSample)->Unit(benchmark::kMicrosecond);

// The records section of the last sample, which the tester grid reads on every fill.
void BM_RecordsSectionLastSample(benchmark::State& state) {
    const std::string& document = LargeFile::Get().document();
    const std::string name(kolv::ScanSamples(document).back().name);
    for (auto _ : state) {
        const std::string_view records = kolv::RecordsSection(document, name);
        if (records.empty()) state.SkipWithError("records section not found");
        benchmark::DoNotOptimize(records.data());
    }
}
BENCHMARK(BM_RecordsSectionLastSample)->Unit(benchmark::kMillisecond);

// Opening: the file read whole, then every sample listed.
void BM_ReadWholeFileAndScanSamples(benchmark::State& state) {
    const std::string& path = LargeFile::Get().path();
    for (auto _ : state) {
        const auto document = kolv::ReadWholeFile(path);
        if (!document) {
            state.SkipWithError("cannot read the file");
            break;
        }
        const auto samples = kolv::ScanSamples(*document);
        if (samples.size() != bench::kLargeFileSamples)
            state.SkipWithError("wrong number of samples");
        benchmark::DoNotOptimize(samples.data());
    }
    state.counters["file_MB"] = static_cast<double>(LargeFile::Get().document().size()) / 1e6;
}
BENCHMARK(BM_ReadWholeFileAndScanSamples)->Unit(benchmark::kMillisecond);

// Listing the samples of documents already in memory: the intact generated file, and two damaged
// ones that unbounded searches used to make quadratic. Each damaged one must list within three
// times the intact one's time.
enum class Damage { None, RepeatedStartMarkers, NoStartTimeEnd };

const std::string& DocumentWith(Damage damage) {
    static const std::string repeated = [] {
        std::string text;
        while (text.size() + kolv::kStartSample.size() <= 256 * 1024) text += kolv::kStartSample;
        return text;
    }();
    // Every start time's close tag removed.
    static const std::string noStartTimeEnd = [] {
        const std::string_view intact = LargeFile::Get().document();
        const std::string_view gone = ">ECT~";
        std::string text;
        text.reserve(intact.size());
        std::size_t from = 0;
        for (std::size_t at; (at = intact.find(gone, from)) != std::string_view::npos;
             from = at + gone.size()) {
            text.append(intact.substr(from, at - from));
        }
        text.append(intact.substr(from));
        return text;
    }();
    switch (damage) {
        case Damage::RepeatedStartMarkers:
            return repeated;
        case Damage::NoStartTimeEnd:
            return noStartTimeEnd;
        case Damage::None:
            break;
    }
    return LargeFile::Get().document();
}

void BM_ScanSamples(benchmark::State& state) {
    const std::string& document = DocumentWith(static_cast<Damage>(state.range(0)));
    std::size_t listed = 0;
    for (auto _ : state) {
        const auto samples = kolv::ScanSamples(document);
        listed = samples.size();
        benchmark::DoNotOptimize(samples.data());
    }
    state.counters["samples"] = static_cast<double>(listed);
    state.counters["doc_MB"] = static_cast<double>(document.size()) / 1e6;
}
BENCHMARK(BM_ScanSamples)
    ->ArgName("damage")
    ->Arg(static_cast<int>(Damage::None))
    ->Arg(static_cast<int>(Damage::RepeatedStartMarkers))
    ->Arg(static_cast<int>(Damage::NoStartTimeEnd))
    ->Unit(benchmark::kMillisecond);

// The structure check that Open and `kolvware-cli check` run over the whole file.
void BM_CheckDataFile(benchmark::State& state) {
    const std::string& document = DocumentWith(static_cast<Damage>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(kolv::CheckDataFile(document));
    state.counters["doc_MB"] = static_cast<double>(document.size()) / 1e6;
}
BENCHMARK(BM_CheckDataFile)
    ->ArgName("damage")
    ->Arg(static_cast<int>(Damage::None))
    ->Arg(static_cast<int>(Damage::RepeatedStartMarkers))
    ->Unit(benchmark::kMillisecond);

// Peak resident memory that reading and scanning add, measured in a fresh process, against the
// file's size.
void BM_PeakMemoryOfReadAndScan(benchmark::State& state) {
    const std::string& path = LargeFile::Get().path();
    std::istringstream result;
    for (auto _ : state) result.str(RunPeakMemoryProbe(path));
    double fileBytes = 0, samples = 0, before = 0, after = 0;
    if (!(result >> fileBytes >> samples >> before >> after) ||
        samples != bench::kLargeFileSamples || before <= 0) {
        state.SkipWithError("the peak memory probe failed");
        return;
    }
    state.counters["file_bytes"] = fileBytes;
    state.counters["added_peak_bytes"] = after - before;
    state.counters["peak_bytes"] = after;
    state.counters["added_per_file_size"] = (after - before) / fileBytes;
    state.counters["peak_per_file_size"] = after / fileBytes;
}
BENCHMARK(BM_PeakMemoryOfReadAndScan)->Iterations(1)->Unit(benchmark::kMillisecond);

// Generating the file itself, for the record.
void BM_GenerateLargeDocument(benchmark::State& state) {
    const kolv::gen::GeneratorOptions options = bench::LargeFileOptions();
    for (auto _ : state) benchmark::DoNotOptimize(kolv::gen::GenerateDocument(options).size());
}
BENCHMARK(BM_GenerateLargeDocument)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--peak-memory") return PeakMemoryMode(argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
