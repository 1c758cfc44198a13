#pragma once
// Reads a document through every reader of an opened data file, as the fuzz target and its
// regression test do.

#include <string_view>

namespace kolv::fuzz {

// Returns a number that depends on everything read, so nothing is optimised away.
std::size_t ReadEverything(std::string_view document);

}  // namespace kolv::fuzz
