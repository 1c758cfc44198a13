#include "fuzz/open_document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "store/data_file.h"

namespace kolv {
namespace {

// Every seed and every input the fuzzer once found a fault with (tests/data/fuzz) is read through
// every reader without a crash; the sanitizer build turns any memory error into a failure.
TEST(OpenDocument, EverySeedAndEveryFoundInputIsReadWhole) {
    int files = 0;
    for (const char* folder : {KOLV_FUZZ_CORPUS_DIR, KOLV_TEST_DATA_DIR "/fuzz"}) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            SCOPED_TRACE(entry.path().string());
            const std::optional<std::string> bytes = ReadWholeFile(entry.path().string());
            ASSERT_TRUE(bytes.has_value());
            fuzz::ReadEverything(*bytes);
            ++files;
        }
    }
    EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace kolv
