#pragma once
// Calendar dates as the data file stores them: month/day/year without leading zeros, "3/14/2006",
// whatever the locale. Readers also take year-first dates, "2006-03-14" and "2006/03/14".

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace kolv {

struct CalendarDate {
    int year = 2000;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to the month's length
    friend constexpr auto operator<=>(const CalendarDate&, const CalendarDate&) = default;
};

constexpr bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The length of a month (1 to 12) in days; 0 for a month outside 1 to 12.
int DaysInMonth(int year, int month);

// Years 1 to 9999, months 1 to 12, days within the month.
bool IsValidDate(const CalendarDate& date);

// `date` moved by whole months (back when `months` is negative), keeping its day where the new
// month has it and taking the month's last day where it does not: 31 January + 1 is 28 or 29
// February. A move past year 1 or year 9999 stops at the first or last day of that range.
CalendarDate AddMonths(const CalendarDate& date, int months);

// The stored form: "3/14/2006", the year always with four digits.
std::string DateText(const CalendarDate& date);

// A stored date read back: M/D/YYYY, YYYY-MM-DD or YYYY/MM/DD, blanks around it ignored, one or
// two digits for month and day, four for the year. Nothing for any other text or an impossible
// date (2/30/2006).
std::optional<CalendarDate> ParseDateText(std::string_view text);

}  // namespace kolv
