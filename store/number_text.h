#pragma once
// The number-to-text form used wherever the program shows or stores a number: one blank in front
// of a non-negative value (the place of the sign), a minus sign in front of a negative one, at most
// `significantDigits` significant digits, no trailing zeros and no exponent for everyday values.

#include <string>

namespace kolv {

std::string NumberText(double value, int significantDigits = 15);

// A number with exactly two digits, as tester numbers and days are written inside tags ("03").
std::string TwoDigits(int value);

}  // namespace kolv
