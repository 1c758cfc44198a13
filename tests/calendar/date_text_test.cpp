/*
 * Checks the date text helpers on CalendarDate: writing a date as month/day/year text, moving a
 * date by whole months, and reading text back into a date. Text must be written in one form and
 * read in that form or year-first forms, while bad dates or shapes are refused. Month moves keep
 * the day unless the target month is shorter, and they stay inside years 1 to 9999.
 */
#include "calendar/date_text.h"

#include <gtest/gtest.h>

namespace kolv {
namespace {

TEST(DateText, DatesAreStoredMonthFirstWithoutLeadingZeros) {
    // Neither month nor day gets a leading zero, so March 14 is written "3/14", not "03/14".
    EXPECT_EQ(DateText({2006, 3, 14}), "3/14/2006");
    EXPECT_EQ(DateText({2026, 12, 1}), "12/1/2026");
}

TEST(DateText, MonthMovesKeepTheDayWhereTheMonthHasIt) {
    struct Case {
        CalendarDate from;
        int months;
        CalendarDate expected;
    };
    // A day that the target month lacks drops to that month's last day, and leap years count:
    // 2026-08-31 minus 30 months is 2024-02, which has 29 days, so the 31st becomes the 29th.
    // Moves past the ends of the range stop at 1/1/1 and 12/31/9999.
    const Case cases[] = {
        {{2026, 1, 31}, 1, {2026, 2, 28}},   {{2024, 1, 31}, 1, {2024, 2, 29}},
        {{2024, 2, 29}, -12, {2023, 2, 28}}, {{2024, 2, 29}, 48, {2028, 2, 29}},
        {{2026, 12, 15}, 1, {2027, 1, 15}},  {{2027, 1, 15}, -1, {2026, 12, 15}},
        {{2026, 3, 31}, -1, {2026, 2, 28}},  {{2026, 5, 31}, 0, {2026, 5, 31}},
        {{2026, 8, 31}, -30, {2024, 2, 29}}, {{1, 1, 31}, -1, {1, 1, 1}},
        {{9999, 12, 1}, 1, {9999, 12, 31}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(DateText(c.from) + " + " + std::to_string(c.months));
        EXPECT_EQ(AddMonths(c.from, c.months), c.expected);
    }
}

TEST(DateText, ReadsTheStoredFormAndYearFirstForms) {
    struct Case {
        const char* text;
        std::optional<CalendarDate> expected;
    };
    // 1900 is not a leap year and 2000 is, by the century rule. Leading zeros and surrounding
    // spaces are accepted, but two-digit years, mixed separators, dashes in month-first order,
    // trailing text and a three-digit month are refused.
    const Case cases[] = {
        {"3/14/2006", CalendarDate{2006, 3, 14}},
        {" 03/04/2006 ", CalendarDate{2006, 3, 4}},
        {"2006-03-14", CalendarDate{2006, 3, 14}},
        {"2006/3/4", CalendarDate{2006, 3, 4}},
        {"2/29/2004", CalendarDate{2004, 2, 29}},
        {"2/29/2000", CalendarDate{2000, 2, 29}},
        {"2/29/1900", std::nullopt},
        {"2/30/2006", std::nullopt},
        {"13/1/2006", std::nullopt},
        {"0/1/2006", std::nullopt},
        {"3/14/06", std::nullopt},
        {"2006-03/14", std::nullopt},
        {"3-14-2006", std::nullopt},
        {"3/14/2006x", std::nullopt},
        {"123/1/2006", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseDateText(c.text), c.expected);
    }
    // What is written is read back.
    for (const CalendarDate date : {CalendarDate{1, 1, 1}, CalendarDate{9999, 12, 31}}) {
        // The two ends of the range survive a round trip through DateText and ParseDateText.
        EXPECT_EQ(ParseDateText(DateText(date)), date);
    }
}

}  // namespace
}  // namespace kolv
