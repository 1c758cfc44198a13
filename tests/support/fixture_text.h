#pragma once
// A fixture file of tests/data (KOLV_TEST_DATA_DIR) read whole, for the tests without Qt.

#include <gtest/gtest.h>

#include <string>

#include "store/data_file.h"

namespace kolv::testing {

// The file's bytes; a file that cannot be read fails the test and gives an empty text.
inline std::string FixtureText(const char* name) {
    const std::optional<std::string> content =
        ReadWholeFile(std::string(KOLV_TEST_DATA_DIR) + "/" + name);
    EXPECT_TRUE(content.has_value()) << name;
    return content.value_or("");
}

}  // namespace kolv::testing
