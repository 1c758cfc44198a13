// Numbers written in the one number-to-text form, and read back as the numeric value of a text.

#include "store/number_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace kolv {
namespace {

TEST(NumberText, OneBlankInFrontOfANonNegativeNumber) {
    EXPECT_EQ(NumberText(30), " 30");
    EXPECT_EQ(NumberText(-5), "-5");
    EXPECT_EQ(NumberText(12.5), " 12.5");
    EXPECT_EQ(NumberText(-0.0), " 0");
    EXPECT_EQ(TwoDigits(3), "03");
}

// Every reader of a field goes through ReadLeadingNumber; these rows pin what it takes.
TEST(NumericValue, LeadingBlanksASignDigitsAndOnePoint) {
    const double kInf = std::numeric_limits<double>::infinity();
    const std::string longDigits(400, '9');
    const struct {
        const char* text;
        double value;
        std::size_t length;  // 0: no number
        bool numericText;    // the whole text, blanks around it aside, is the number
        bool exact;          // nothing but the number
    } cases[] = {
        {"30", 30, 2, true, true},
        {" 30: 60:", 30, 3, false, false},
        {"\t 7", 7, 3, true, false},
        {" 30 ", 30, 3, true, false},
        {"-2.5", -2.5, 4, true, true},
        {"+7", 7, 2, true, true},
        {"0.3", 0.3, 3, true, true},
        {"5.", 5, 2, true, true},
        {".5", 0.5, 2, true, true},
        {"007", 7, 3, true, true},
        {"30 min.", 30, 2, false, false},
        {"1.2.3", 1.2, 3, false, false},
        {"3x4", 3, 1, false, false},
        {"1e3", 1, 1, false, false},
        {" 1 0", 1, 2, false, false},
        {"", 0, 0, false, false},
        {"  ", 0, 0, false, false},
        {".", 0, 0, false, false},
        {"-", 0, 0, false, false},
        {"XX", 0, 0, false, false},
        {"- 5", 0, 0, false, false},
        {"99999999999999999999", 1e20, 20, true, true},
        {"123456789012345678901234567890", 123456789012345678901234567890.0, 30, true, true},
        {longDigits.c_str(), kInf, 400, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text).substr(0, 40));
        const LeadingNumber number = ReadLeadingNumber(c.text);
        EXPECT_EQ(number.value, c.value);
        EXPECT_EQ(number.length, c.length);
        EXPECT_EQ(NumericValue(c.text), c.value);
        EXPECT_EQ(IsNumericText(c.text), c.numericText);
        EXPECT_EQ(ExactNumber(c.text), c.exact ? std::optional<double>(c.value) : std::nullopt);
    }
    // A fraction too small for a double reads as 0.
    EXPECT_EQ(NumericValue("0." + std::string(400, '0') + "1"), 0.0);
}

TEST(NumericValue, IntegersRoundHalfToEven) {
    const std::pair<const char*, int> cases[] = {
        {"1", 1},
        {" 2", 2},
        {"2.5", 2},
        {"3.5", 4},
        {"-1", -1},
        {"x", 0},
        {"", 0},
        {"12abc", 12},
        {"+7", 7},
        {"-2.5", -2},
        {"0.6", 1},
        {"99999999999999", INT_MAX},
        {"-99999999999999", INT_MIN},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(RoundHalfEven(NumericValue(text)), expected);
    }
}

}  // namespace
}  // namespace kolv
