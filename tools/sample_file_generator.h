#pragma once
// Builds valid .kv5 documents full of made-up samples, for tests and benchmarks. The document is
// assembled with the store's own builders (sample blocks, appended tester records, PutText for the
// reaction codes and comments), so it is the text the program itself would hold after a user had
// entered the same samples by hand. The same options and seed always give the same bytes.

#include <cstdint>
#include <string>
#include <string_view>

namespace kolv::gen {

struct GeneratorOptions {
    int samples = 100;
    int testersPerSample = 8;  // of a normal sample; a ZIP sample gets whole pump-time sets
    double zipShare = 0.2;     // share of ZIP samples, 0 to 1
    double familyShare = 0.1;  // share of family-code samples among the normal ones, 0 to 1
    bool spareTypes = true;    // also give out a few NA1 and NA2 testers
    std::uint64_t seed = 1;
    std::string creationDate = "2006/03/14";  // the DC field of the header
    std::string creationTime = "09:30";       // the TC field of the header
};

// The whole document (header to trailer, without the CR LF that saving adds). Throws
// std::invalid_argument for a negative count, a share outside 0..1, or more testers per sample
// than the tester types can number (99 each).
std::string GenerateDocument(const GeneratorOptions& options);

// The name of the sample at `index` (0-based, in file order); unique within a document.
std::string GeneratedSampleName(int index);

// How many of the types IRB, SRB, SLYM, HAB, DN a ZIP sample with `pumpTimeCount` pump times gets,
// each with one tester per pump time, so that it holds about `testersPerSample` testers: at least
// one type when any tester is asked for, at most five.
int ZipTypeCount(int testersPerSample, int pumpTimeCount);

}  // namespace kolv::gen
