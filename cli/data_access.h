#pragma once
// Reading data files for the commands: the whole file, a sample by its stored name, and text
// made fit for one line of UTF-8 output.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "store/data_file.h"

namespace kolv::cli {

// The file's bytes, or nothing after telling `err` why it cannot be read.
std::optional<std::string> LoadDataFile(const std::string& path, std::ostream& err);

// The first sample whose stored name is `nameUtf8`, or nothing.
std::optional<SampleListing> FindSample(std::string_view document, std::string_view nameUtf8);

// Stored Windows-1252 text as UTF-8 on one line: line breaks and tabs become blanks.
std::string OutputField(std::string_view cp1252);

}  // namespace kolv::cli
