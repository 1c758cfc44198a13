#pragma once
// The data file the report tests share, tests/data/reports.kv5, and the positions of its samples:
//   "Well 4"          standard sample at 22 C, a comment with blanks around it;
//                     IRB-01 BC day 2, WB day 4, BC day 5, note "Tap"; IRB-02 without reaction;
//                     SRB-01 BB day 3, a free slot 2, BT day 6; HAB-01 UP day 5; APB-01 DY day 2
//   "Brunnen Zürich"  ZIP sample at 36 C, pump times 30 and 60, Windows-1252 name;
//                     IRB-01 RC day 1, IRB-02 BC day 2 and GC day 3, SLYM-01 CL day 1 and PB
//                     day 5, NA1-01 QP day 2
//   "Empty"           standard sample at 12 C without testers

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/data_file.h"

namespace kolv::testing {

inline constexpr const char* kWell4 = "Well 4";
inline constexpr const char* kBrunnen = "Brunnen Z\xFCrich";
inline constexpr const char* kEmpty = "Empty";

class ReportFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::optional<std::string> file = ReadWholeFile(KOLV_TEST_DATA_DIR "/reports.kv5");
        ASSERT_TRUE(file.has_value());
        document = *file;
    }

    // The positions of the named samples, in the order given.
    std::vector<std::size_t> ticked(const std::vector<std::string>& names) const {
        std::vector<std::size_t> positions;
        for (const std::string& name : names) {
            for (const SampleListing& sample : ScanSamples(document)) {
                if (sample.name == name) positions.push_back(sample.position);
            }
        }
        EXPECT_EQ(positions.size(), names.size());
        return positions;
    }

    std::string document;
};

}  // namespace kolv::testing
