#pragma once
// Reading data files for the commands: the whole file, samples by their stored names, and text
// made fit for one line of UTF-8 output. The commands report a file that cannot be read and a
// sample that is missing through these, in the same words.

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "store/data_file.h"

namespace kolv::cli {

// The file's bytes, or nothing after telling `err` why it cannot be read.
std::optional<std::string> LoadDataFile(const std::string& path, std::ostream& err);

// The positions of the samples stored under the names `namesUtf8`, every sample of each name, in
// file order; or nothing after telling `err` of each name that the file at `path` does not hold.
// A name with a character no data file can hold names no sample.
std::optional<std::vector<std::size_t>> FindSamples(std::string_view document,
                                                    const std::vector<std::string>& namesUtf8,
                                                    const std::string& path, std::ostream& err);

// A data file read whole and the position of one of its samples.
struct LoadedSample {
    std::string document;
    std::size_t position = 0;  // of the sample's "~<START SAMPLE~"
};

// Reads the file at `path` and finds the first sample stored under `nameUtf8`; nothing after
// telling `err` that the file cannot be read or holds no such sample.
std::optional<LoadedSample> LoadSample(const std::string& path, const std::string& nameUtf8,
                                       std::ostream& err);

// Stored Windows-1252 text as UTF-8 on one line: line breaks and tabs become blanks, and every
// other control character (C0, DEL and C1) is written visibly as "\x1b", so a damaged name never
// reaches a terminal as an escape sequence.
std::string OutputField(std::string_view cp1252);

// Bytes for a terminal: every control byte but CR, LF and TAB, DEL and the bytes 0x80 to 0x9F
// (which a terminal may take for C1 controls) written visibly as "\x9b".
std::string VisibleBytes(std::string_view bytes);

// Tells `err` that the data file at `path` is damaged, how many of its samples and the first few
// by name, when `document` is; returns whether it is.
bool ReportDamage(std::string_view document, const std::string& path, std::ostream& err);

}  // namespace kolv::cli
