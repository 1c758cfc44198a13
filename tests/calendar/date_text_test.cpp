#include "calendar/date_text.h"

#include <gtest/gtest.h>

namespace kolv {
namespace {

TEST(DateText, DatesAreStoredMonthFirstWithoutLeadingZeros) {
    EXPECT_EQ(DateText({2006, 3, 14}), "3/14/2006");
    EXPECT_EQ(DateText({2026, 12, 1}), "12/1/2026");
}

TEST(DateText, ReadsTheStoredFormAndYearFirstForms) {
    struct Case {
        const char* text;
        std::optional<CalendarDate> expected;
    };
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
        EXPECT_EQ(ParseDateText(DateText(date)), date);
    }
}

}  // namespace
}  // namespace kolv
