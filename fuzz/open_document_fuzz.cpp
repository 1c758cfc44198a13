// Arbitrary bytes as an opened data file, through everything that reads one: the scan of Open,
// every field of every sample, the working sample and its grid, the interpretation and the risks
// of every tester, the ZIP chart model, the three reports and the structure check. Any crash, hang
// or sanitizer report is a fault; the inputs it finds stay in tests/data/fuzz as regression cases.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/open_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kolv::fuzz::ReadEverything(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
