// kolv-generate: writes a data file full of made-up samples, as the program saves it.

#include <CLI/CLI.hpp>

#include <iostream>

#include "store/data_file.h"
#include "store/file_write.h"
#include "tools/sample_file_generator.h"

int main(int argc, char** argv) {
    CLI::App app{"Writes a valid .kv5 data file with made-up samples, testers and reaction codes."};
    kolv::gen::GeneratorOptions options;
    std::string output;
    bool noSpareTypes = false;
    // Negative counts are refused while parsing; GenerateDocument checks them again.
    app.add_option("--samples", options.samples, "Number of samples")
        ->capture_default_str()
        ->check(CLI::NonNegativeNumber);
    app.add_option("--testers", options.testersPerSample,
                   "Testers per normal sample (a ZIP sample gets one tester per pump time for "
                   "each of its types, about as many in all)")
        ->capture_default_str()
        ->check(CLI::NonNegativeNumber);
    app.add_option("--zip-share", options.zipShare, "Share of ZIP samples, 0 to 1")
        ->capture_default_str()
        ->check(CLI::Range(0.0, 1.0));
    app.add_option("--family-share", options.familyShare,
                   "Share of family-code samples among the normal ones, 0 to 1")
        ->capture_default_str()
        ->check(CLI::Range(0.0, 1.0));
    // The flag is stored inverted, so spare types stay on unless it is given.
    app.add_flag("--no-spare-types", noSpareTypes, "Use only the six main tester types");
    app.add_option("--seed", options.seed, "Seed; the same seed gives the same file")
        ->capture_default_str();
    app.add_option("-o,--output", output, "File to write")->required();
    // On --help or a bad option the macro returns from main with CLI11's exit code.
    CLI11_PARSE(app, argc, argv);
    options.spareTypes = !noSpareTypes;

    std::string document;
    try {
        // GenerateDocument throws on options it cannot meet, such as more testers per sample than
        // the types can number; that exits with 2, kept apart from the write failure's 1.
        document = kolv::gen::GenerateDocument(options);
    } catch (const std::exception& e) {
        std::cerr << "kolv-generate: " << e.what() << "\n";
        return 2;
    }
    // WriteFileSafely returns a failure text only when writing failed; the save suffix is written
    // after the document.
    if (const auto failure = kolv::WriteFileSafely(output, {document, kolv::kSaveSuffix})) {
        std::cerr << "kolv-generate: cannot write " << output << ": " << *failure << "\n";
        return 1;
    }
    // The byte count includes the suffix, so it is the file's size.
    std::cout << "Wrote " << options.samples << " samples ("
              << document.size() + kolv::kSaveSuffix.size() << " bytes) to " << output << "\n";
    return 0;
}
