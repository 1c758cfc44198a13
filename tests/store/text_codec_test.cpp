#include "store/text_codec.h"

#include <gtest/gtest.h>

namespace kolv {
namespace {

TEST(TextCodec, EveryByteSurvivesARoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    bool lossless = false;
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all), &lossless), all);
    EXPECT_TRUE(lossless);
}

TEST(TextCodec, MapsTheWindowsCharacters) {
    struct Case {
        std::string cp1252, utf8;
    };
    const Case cases[] = {
        {"\x80", "\u20ac"},
        {"\x93Well\x94", "\u201cWell\u201d"},
        {"\xe9t\xe9", "\u00e9t\u00e9"},
        {"\x9f", "\u0178"},
        {"plain", "plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8);
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252);
    }
}

TEST(TextCodec, DropsWhatWindows1252CannotHold) {
    bool lossless = true;
    EXPECT_EQ(Utf8ToCp1252("Brunnen \u6c34 1", &lossless), "Brunnen  1");
    EXPECT_FALSE(lossless);
    EXPECT_FALSE(FitsCp1252("\xf0\x9f\x92\xa7"));  // a drop of water
    EXPECT_TRUE(FitsCp1252("\u20ac 5"));
    EXPECT_FALSE(FitsCp1252("\xc3"));  // cut-off sequence
}

}  // namespace
}  // namespace kolv
