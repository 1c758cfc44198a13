#include "store/number_text.h"

#include <cmath>
#include <cstdio>

namespace kolv {

std::string NumberText(double value, int significantDigits) {
    if (value == 0.0 || std::isnan(value)) return " 0";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*g", significantDigits, value);
    std::string text(buffer);
    // %g drops trailing zeros of the fraction already; only the sign place remains.
    if (text.front() != '-') text.insert(text.begin(), ' ');
    return text;
}

std::string TwoDigits(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

}  // namespace kolv
