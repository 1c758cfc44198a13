#pragma once
// The data file the benchmarks run on: 10,000 generated samples, the size at which every user
// action must still feel instant. Each benchmark program generates it once.

#include <fstream>
#include <stdexcept>
#include <string>

#include "store/data_file.h"
#include "tools/sample_file_generator.h"

namespace bench {

inline constexpr int kLargeFileSamples = 10000;

// The generator's settings: 10,000 samples with `testersPerSample` testers each (8, unless a
// benchmark needs ZIP samples with several types of six pump times), a fifth of them ZIP
// samples, always the same seed.
inline kolv::gen::GeneratorOptions LargeFileOptions(int testersPerSample = 8) {
    kolv::gen::GeneratorOptions options;
    options.samples = kLargeFileSamples;
    options.testersPerSample = testersPerSample;
    options.zipShare = 0.2;
    options.seed = 2006;
    return options;
}

// The document of the large file with 8 testers per sample, as the program holds it in memory.
inline const std::string& LargeDocument() {
    static const std::string document = kolv::gen::GenerateDocument(LargeFileOptions());
    return document;
}

// Writes `document` to `path` as the program saves it (followed by CR LF). Throws
// std::runtime_error when it cannot.
inline void WriteSavedFile(const std::string& path, const std::string& document) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << document << kolv::kSaveSuffix;
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path);
}

// The large file on disk: LargeDocument(), or the document generated with `options`.
inline void WriteLargeFile(const std::string& path) { WriteSavedFile(path, LargeDocument()); }
inline void WriteLargeFile(const std::string& path, const kolv::gen::GeneratorOptions& options) {
    WriteSavedFile(path, kolv::gen::GenerateDocument(options));
}

}  // namespace bench
