#pragma once
// The structure check of a data file: the header and its creation date and time, every sample's
// markers and fields in their order, every tester record with its count marker, the count-marker
// chain of each type block, the numeric fields and the dates, and the trailer. It reads the
// document once from start to end, so it takes time linear in its size, and changes nothing.
//
// After a problem that breaks a sample's structure the check goes on at the next sample's start
// marker (or the trailer), so one damage is reported once and every later sample still counts.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kolv {

struct FileProblem {
    std::size_t offset = 0;  // byte offset in the document where the problem was found
    std::string sample;      // the sample's name from its start marker; empty outside samples
    std::string message;     // what is wrong, in plain words
};

struct FileCheck {
    std::vector<FileProblem> problems;  // in document order
    std::size_t sampleCount = 0;        // start markers found
    // The names of the damaged samples, once each, in document order.
    std::vector<std::string> damagedSamples;
    bool sound() const { return problems.empty(); }
};

FileCheck CheckDataFile(std::string_view document);

// One line for a problem: "offset 1234, sample Well 4: the field SN is missing" (the sample part
// is left out for problems outside samples). The sample name is given as stored.
std::string ProblemLine(const FileProblem& problem);

}  // namespace kolv
