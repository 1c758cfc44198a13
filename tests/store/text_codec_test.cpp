#include "store/text_codec.h"

#include <gtest/gtest.h>

#include <optional>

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
    // Typed input is measured in characters, not bytes.
    EXPECT_EQ(Utf8CharacterCount("\u20ac 5"), 3u);
    EXPECT_EQ(Utf8CharacterCount("\xf0\x9f\x92\xa7"), 1u);
}

TEST(TextCodec, StrictFormsRefuseAndNameWhatWindows1252CannotHold) {
    const struct {
        const char* what;
        std::string utf8;
        std::u16string utf16;
        std::optional<std::string> cp1252;
        std::u32string refused;
    } cases[] = {
        {"plain", "Well 4", u"Well 4", "Well 4", U""},
        {"Windows characters", "\u201cZ\u00fcrich\u201d \u20ac", u"\u201cZ\u00fcrich\u201d \u20ac",
         "\x93Z\xfcrich\x94 \x80", U""},
        {"empty", "", u"", "", U""},
        // Each refused character once, in the order it first occurs.
        {"foreign letters", "\u6c34 \u0101 \u6c34", u"\u6c34 \u0101 \u6c34", std::nullopt,
         U"\u6c34\u0101"},
        {"beyond the basic plane", "\xf0\x9f\x92\xa7", u"\U0001F4A7", std::nullopt, U"\U0001F4A7"},
        // Bytes 0x80 to 0x9F that Windows-1252 leaves undefined keep their C1 characters; the
        // other C1 characters have no byte.
        {"C1 characters", "\u0081\u0080", u"\u0081\u0080", std::nullopt, U"\u0080"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::u32string refused = U"left over";
        EXPECT_EQ(Utf8ToCp1252Strict(c.utf8, &refused), c.cp1252);
        EXPECT_EQ(refused, c.refused);
        refused = U"left over";
        EXPECT_EQ(Utf16ToCp1252Strict(c.utf16, &refused), c.cp1252);
        EXPECT_EQ(refused, c.refused);
        EXPECT_EQ(Utf16ToCp1252(c.utf16), Utf8ToCp1252(c.utf8));
    }
    EXPECT_EQ(CodePointsToUtf8(U"\u6c34\u0101\U0001F4A7"), "\u6c34\u0101\xf0\x9f\x92\xa7");
}

TEST(TextCodec, MalformedInputIsNeverReadAsACharacter) {
    // Overlong forms of '<' and '~', a surrogate written in UTF-8, a value beyond U+10FFFF, a
    // stray continuation byte and a cut-off sequence: none may become a character.
    const std::string malformed[] = {"\xc0\xbc",         "\xe0\x81\xbe", "\xed\xa0\x80",
                                     "\xf4\x90\x80\x80", "\x80",         "\xe2\x82"};
    for (const std::string& text : malformed) {
        SCOPED_TRACE(testing::PrintToString(text));
        std::u32string refused;
        EXPECT_EQ(Utf8ToCp1252Strict("a" + text + "b", &refused), std::nullopt);
        EXPECT_EQ(refused, U"\uFFFD");
        EXPECT_EQ(Utf8ToCp1252("a" + text + "b"), "ab");
    }
    // Unpaired surrogates in UTF-16.
    const char16_t high = 0xD800, low = 0xDC00;
    for (const std::u16string& text : {std::u16string{high}, std::u16string{low},
                                       std::u16string{high, u'a'}, std::u16string{low, high}}) {
        SCOPED_TRACE(text.size());
        std::u32string refused;
        EXPECT_EQ(Utf16ToCp1252Strict(text, &refused), std::nullopt);
        EXPECT_EQ(refused, U"\uFFFD");
    }
}

}  // namespace
}  // namespace kolv
