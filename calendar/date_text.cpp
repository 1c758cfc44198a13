/*
 * Converts calendar dates to and from month/day/year text and moves dates by whole months, keeping
 * years within 1 to 9999. ParseDateText reads digits with TakeNumber and separators with
 * TakeSeparator, then checks the result with IsValidDate, which relies on DaysInMonth returning 0
 * for a month outside 1 to 12.
 */
#include "calendar/date_text.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "store/document.h"

namespace kolv {
namespace {

// Reads 1 to `maxDigits` digits from the front of `text` and drops them; nothing when there are
// none or more than `maxDigits`.
std::optional<int> TakeNumber(std::string_view& text, std::size_t maxDigits) {
    std::size_t n = 0;
    while (n < text.size() && text[n] >= '0' && text[n] <= '9') ++n;
    // A run longer than maxDigits is rejected without consuming anything, so "123" with maxDigits
    // 2 fails rather than reading "12".
    if (n == 0 || n > maxDigits) return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < n; ++i) value = value * 10 + (text[i] - '0');
    text.remove_prefix(n);
    return value;
}

bool TakeSeparator(std::string_view& text, char separator) {
    if (text.empty() || text.front() != separator) return false;
    text.remove_prefix(1);
    return true;
}

}  // namespace

int DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> kLengths = {31, 28, 31, 30, 31, 30,
                                                     31, 31, 30, 31, 30, 31};
    // Returning 0 here makes every day fail IsValidDate when the month is out of range.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kLengths[static_cast<std::size_t>(month - 1)];
}

CalendarDate AddMonths(const CalendarDate& date, int months) {
    constexpr long long kFirst = 1LL * 12;  // January of year 1, counted in months
    constexpr long long kLast = 9999LL * 12 + 11;
    // Months counted from year 0: 31 January 2024 plus 1 gives 2024*12+1, which is February 2024,
    // and the day is then cut to 29.
    const long long target = date.year * 12LL + (date.month - 1) + months;
    // Results before January of year 1 or after December 9999 clamp to the first or last valid
    // day.
    if (target < kFirst) return {1, 1, 1};
    if (target > kLast) return {9999, 12, 31};
    CalendarDate moved;
    moved.year = static_cast<int>(target / 12);
    moved.month = static_cast<int>(target % 12) + 1;
    moved.day = std::min(date.day, DaysInMonth(moved.year, moved.month));
    return moved;
}

bool IsValidDate(const CalendarDate& date) {
    return date.year >= 1 && date.year <= 9999 && date.day >= 1 &&
           date.day <= DaysInMonth(date.year, date.month);
}

std::string DateText(const CalendarDate& date) {
    char buffer[32];
    // The year is padded to four digits: 5 January 999 gives "1/5/0999", which ParseDateText reads
    // back as year first is not triggered.
    std::snprintf(buffer, sizeof buffer, "%d/%d/%04d", date.month, date.day, date.year);
    return buffer;
}

std::optional<CalendarDate> ParseDateText(std::string_view text) {
    text = Trimmed(text);
    std::size_t leading = 0;
    while (leading < text.size() && text[leading] >= '0' && text[leading] <= '9') ++leading;
    std::optional<int> a, b, c;
    CalendarDate date;
    // Four leading digits mean year first: "2024-2-9" and "2024/02/09" parse, but a mix of '-' and
    // '/' does not.
    if (leading == 4) {  // year first, with '-' or '/' throughout
        const char separator = text.size() > 4 ? text[4] : '\0';
        if (separator != '-' && separator != '/') return std::nullopt;
        a = TakeNumber(text, 4);
        if (!TakeSeparator(text, separator) || !(b = TakeNumber(text, 2)) ||
            !TakeSeparator(text, separator) || !(c = TakeNumber(text, 2)))
            return std::nullopt;
        date = {*a, *b, *c};
    } else {
        a = TakeNumber(text, 2);
        // The size check demands exactly four characters after the second slash, so "1/5/24" is
        // rejected.
        if (!a || !TakeSeparator(text, '/') || !(b = TakeNumber(text, 2)) ||
            !TakeSeparator(text, '/') || text.size() != 4 || !(c = TakeNumber(text, 4)))
            return std::nullopt;
        date = {*c, *a, *b};
    }
    // Leftover characters, or an impossible day such as 2024-02-30, make the parse fail.
    if (!text.empty() || !IsValidDate(date)) return std::nullopt;
    return date;
}

}  // namespace kolv
