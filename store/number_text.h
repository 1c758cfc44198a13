#pragma once
// Numbers as the program writes and reads them.
//
// Writing: the number-to-text form used wherever the program shows or stores a number: one blank
// in front of a non-negative value (the place of the sign), a minus sign in front of a negative
// one, at most `significantDigits` significant digits, no trailing zeros and no exponent for
// everyday values.
//
// Reading: the numeric value of a text, the one way every number is read back from a field, a
// pump-time box or the calculator: blanks in front are skipped, then an optional sign and digits
// with at most one decimal point; reading stops at the first other character, so "30 min." is 30
// and a text that starts with no number is 0.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kolv {

std::string NumberText(double value, int significantDigits = 15);

// A number with exactly two digits, as tester numbers and days are written inside tags ("03").
std::string TwoDigits(int value);

// The number at the start of a text and how far it reaches.
struct LeadingNumber {
    double value = 0.0;      // 0 without a number; infinite beyond the range of a double
    std::size_t length = 0;  // characters read, the blanks in front included; 0 without a number
};

// Reads the number a text starts with. Blanks are spaces and tabs; a decimal point counts as part
// of the number only when a digit stands before or after it ("5." and ".5" are numbers, "." is
// not). The value is the nearest double to the decimal text.
LeadingNumber ReadLeadingNumber(std::string_view text);

// The numeric value of a text: NumericValue(" 12.5 min.") is 12.5, NumericValue("XX") is 0.
double NumericValue(std::string_view text);

// Whether the whole text is one number, blanks around it aside (" 30 " is, "30 min." and "" are
// not).
bool IsNumericText(std::string_view text);

// The value of a text that is one number and nothing else, not even a blank ("-2.5", "5.", ".5";
// not " 5", "5 ", "1e3" or ""). Typed input is checked with it once its blanks are trimmed.
std::optional<double> ExactNumber(std::string_view text);

// `value` rounded to an integer, halves to the even neighbour (12.5 gives 12, 13.5 gives 14);
// held within the range of int.
int RoundHalfEven(double value);

}  // namespace kolv
