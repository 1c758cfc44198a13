// What the reports share: the sample-type cell with its pump-time list.

#include "reports/report_samples.h"

#include <gtest/gtest.h>

namespace kolv {
namespace {

// Only a ZIP value read as 1 (" 1" counts too) makes a ZIP sample. Pump times are entries
// separated by colons, each printed in short numeric form and followed by ", ". At most six are
// listed, and the list stops at the first entry that is not a number, as "abc" shows.
TEST(SampleTypeTextTest, PumpTimesUpToTheFirstEntryThatIsNoNumber) {
    const struct {
        const char* zip;
        const char* pumpTimes;
        const char* text;
    } cases[] = {
        {"0", " 30: 60: 0: 0: 0: 0:", "Standard Sample"},
        {"", "", "Standard Sample"},
        {"1", " 30: 60: 0: 0: 0: 0:", "ZIP Sample, Pump Times: 30, 60, 0, 0, 0, 0, "},
        {"1", " 15:abc: 30: 0: 0: 0:", "ZIP Sample, Pump Times: 15, "},
        {"1", " 1: 2: 3: 4: 5: 6: 7:", "ZIP Sample, Pump Times: 1, 2, 3, 4, 5, 6, "},
        {"1", "2.50:-5:007", "ZIP Sample, Pump Times: 2.5, -5, 7, "},
        {"1", "", "ZIP Sample, Pump Times: "},
        {" 1", ":", "ZIP Sample, Pump Times: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zip) + " | " + c.pumpTimes);
        // A minimal sample header in the stored tag form, one field per line ending in a carriage
        // return.
        const std::string header = std::string("~<START SAMPLE~S>\r~<ZI~") + c.zip +
                                   ">EZI~\r~<PT~" + c.pumpTimes + ">EPT~\r";
        EXPECT_EQ(SampleTypeText(header), c.text);
    }
}

}  // namespace
}  // namespace kolv
