#include "store/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "store/document.h"

namespace kolv {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Digits of a whole number that a double holds exactly; longer runs go through from_chars.
constexpr std::size_t kExactDigits = 15;

// The value of unsigned decimal text (digits with at most one point, at least one digit).
double DecimalValue(std::string_view digits, bool hasPoint) {
    if (!hasPoint && digits.size() <= kExactDigits) {
        std::uint64_t whole = 0;
        for (const char c : digits) whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
        return static_cast<double>(whole);
    }
    // from_chars wants a digit in front of the point.
    std::string text(1, '0');
    text.append(digits);
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        // Without an exponent only a long run of digits in front of the point overflows; a tiny
        // fraction underflows to 0.
        const std::string_view whole = digits.substr(0, digits.find('.'));
        return whole.find_first_not_of('0') == std::string_view::npos
                   ? 0.0
                   : std::numeric_limits<double>::infinity();
    }
    return value;
}

}  // namespace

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

LeadingNumber ReadLeadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    const std::size_t begin = i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    bool hasPoint = false;
    if (i < text.size() && text[i] == '.') {
        std::size_t j = i + 1;
        while (j < text.size() && IsDigit(text[j])) ++j, ++digits;
        if (digits > 0) {
            hasPoint = true;
            i = j;
        }
    }
    if (digits == 0) return {};
    const double value = DecimalValue(text.substr(begin, i - begin), hasPoint);
    return {negative ? -value : value, i};
}

double NumericValue(std::string_view text) { return ReadLeadingNumber(text).value; }

bool IsNumericText(std::string_view text) {
    const std::string_view trimmed = Trimmed(text);
    const LeadingNumber number = ReadLeadingNumber(trimmed);
    return number.length != 0 && number.length == trimmed.size();
}

std::optional<double> ExactNumber(std::string_view text) {
    if (text.empty() || IsBlank(text.front())) return std::nullopt;
    const LeadingNumber number = ReadLeadingNumber(text);
    if (number.length == 0 || number.length != text.size()) return std::nullopt;
    return number.value;
}

int RoundHalfEven(double value) {
    double whole = std::floor(value);
    const double fraction = value - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    if (whole >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (whole <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(whole);
}

}  // namespace kolv
