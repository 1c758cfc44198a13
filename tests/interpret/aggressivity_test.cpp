// Aggressivity classes from the day bounds, the grid row colours, and the code catalogue.

#include "interpret/aggressivity.h"

#include <gtest/gtest.h>

#include "interpret/catalogue.h"

namespace {

// Each case gives a type name, a temperature caption and a day, and AggTX must return the class as
// text. For IRB at 22 C the EveryBound table gives the bounds {6, 9}, so day 5 reads high, day 6
// medium and day 9 low. The bare caption "22" still gives high on day 2. A lower-case, padded or
// unlisted type, and a caption of "30 C" or an empty one, all fall to low.
TEST(AggTX, Examples) {
    const struct {
        const char* type;
        const char* temperature;
        int day;
        const char* text;
    } cases[] = {
        {"IRB", "22 C", 5, "High Aggressivity"},
        {"IRB", "22 C", 6, "Medium Aggressivity"},
        {"IRB", "22 C", 9, "Low Aggressivity"},
        {"IRB", "22", 2, "High Aggressivity"},
        {"APB", "12 C", 1, "Medium Aggressivity"},
        {"APB", "12 C", 2, "Low Aggressivity"},
        {"APB", "36 C", 2, "High Aggressivity"},
        {"APB", "36 C", 3, "Low Aggressivity"},
        {"APB", "28 C", 1, "High Aggressivity"},
        // Unknown type or temperature: low. Type names are compared exactly.
        {"irb", "22 C", 1, "Low Aggressivity"},
        {"IRB ", "22 C", 1, "Low Aggressivity"},
        {"F-COLI", "22 C", 1, "Low Aggressivity"},
        {"IRB", "30 C", 1, "Low Aggressivity"},
        {"IRB", "", 1, "Low Aggressivity"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " at " << c.temperature << ", day " << c.day);
        EXPECT_EQ(kolv::AggTX(c.type, c.temperature, c.day), c.text);
    }
}

// Each bound of every type and temperature: the day below a is high, a up to b - 1 medium, b low.
TEST(AggClass, EveryBound) {
    // The loop indexes this array and kAllTesterTypes with the same t, and the temperature arrays
    // with the same c, so both pairs must list their entries in the same order for the check below
    // to compare like with like.
    const char* types[] = {"IRB", "SRB", "SLYM", "HAB", "DN", "APB", "NA1", "NA2"};
    const char* temperatures[] = {"12 C", "22 C", "28 C", "36 C"};
    // Each entry bounds[t][c] is {a, b}. For SRB at 28 C, {3, 5} makes day 2 high, days 3 and 4
    // medium and day 5 low. For APB at 12 C, {0, 2} makes day -1 high and day 1 medium, which
    // matches the AggTX example.
    const int bounds[8][4][2] = {
        {{3, 7}, {6, 9}, {4, 6}, {2, 5}}, {{3, 7}, {6, 9}, {3, 5}, {2, 4}},
        {{3, 7}, {4, 7}, {3, 5}, {2, 4}}, {{4, 6}, {3, 5}, {2, 5}, {2, 4}},
        {{3, 7}, {3, 5}, {3, 5}, {3, 5}}, {{0, 2}, {2, 3}, {3, 2}, {3, 2}},
        {{3, 7}, {3, 5}, {3, 5}, {3, 5}}, {{3, 7}, {3, 5}, {3, 5}, {3, 5}},
    };
    for (int t = 0; t < 8; ++t) {
        for (int c = 0; c < 4; ++c) {
            SCOPED_TRACE(testing::Message() << types[t] << " at " << temperatures[c]);
            const int a = bounds[t][c][0];
            const int b = bounds[t][c][1];
            // The day a - 1 must always be high, so APB at 12 C also checks a negative day.
            EXPECT_EQ(kolv::AggClass(types[t], temperatures[c], a - 1), kolv::kHighAggressivity);
            if (a < b) {
                EXPECT_EQ(kolv::AggClass(types[t], temperatures[c], a), kolv::kMediumAggressivity);
                EXPECT_EQ(kolv::AggClass(types[t], temperatures[c], b - 1),
                          kolv::kMediumAggressivity);
                EXPECT_EQ(kolv::AggClass(types[t], temperatures[c], b), kolv::kLowAggressivity);
            } else {
                // b below a: never medium, low from a on.
                EXPECT_EQ(kolv::AggClass(types[t], temperatures[c], a), kolv::kLowAggressivity);
            }
            // Every b in the table is at most 9, so day 10 must be low in every cell.
            EXPECT_EQ(kolv::AggClass(types[t], temperatures[c], 10), kolv::kLowAggressivity);
            // The overload taking the catalogue's type and temperature values must agree with the
            // string overload on each probed day.
            for (int day : {a - 1, a, b - 1, b, 10}) {
                EXPECT_EQ(kolv::AggClass(kolv::kAllTesterTypes[t], kolv::kAllTemperatures[c], day),
                          kolv::AggClass(types[t], temperatures[c], day))
                    << day;
            }
        }
    }
}

// The days up to and including the first reaction take the row's class colour: red when high,
// yellow when medium, green when low. Later days, and every day of a row without a reaction, stay
// white.
TEST(AggLineColours, PaintsUpToTheFirstReaction) {
    const kolv::Rgb red{255, 150, 150};
    const kolv::Rgb yellow{255, 255, 150};
    const kolv::Rgb green{150, 255, 150};
    const kolv::Rgb white = kolv::kWhite;

    // Day 2 holds one character, which is no reaction; the first reaction is on day 7.
    kolv::DayCells cells{"", "B", "", "", "", "", "BC", "", "RC", ""};
    // Unlike AggTX, this call still finds the padded " IRB ". Day 7 falls within IRB's 22 C bounds
    // {6, 9}, so the colour is medium yellow.
    auto colours = kolv::AggLineColours(" IRB ", "22 C", cells);  // day 7 at 22 C: medium
    for (int day = 1; day <= 10; ++day) {
        SCOPED_TRACE(day);
        EXPECT_EQ(colours[day - 1], day <= 7 ? yellow : white);
    }

    // The first reaction is on day 2, and SRB at 28 C has bounds {3, 5}. Day 2 lies below 3, so it
    // is high: red through day 2, white from day 3.
    cells = {"", "BB BT"};
    colours = kolv::AggLineColours("SRB", "28 C", cells);
    EXPECT_EQ(colours[0], red);
    EXPECT_EQ(colours[1], red);
    EXPECT_EQ(colours[2], white);

    // An unknown type classes as low and paints green up to the reaction day.
    colours = kolv::AggLineColours("XYZ", "28 C", cells);
    EXPECT_EQ(colours[1], green);

    colours = kolv::AggLineColours("SRB", "36 C", kolv::DayCells{});
    for (const kolv::Rgb& colour : colours) EXPECT_EQ(colour, white);
}

// Lookups match type and code exactly, and one code can read differently per type: CL for IRB and
// SLYM, FO for IRB and DN.
TEST(RC2Text, CatalogueLookup) {
    const struct {
        const char* type;
        const char* code;
        const char* text;
    } cases[] = {
        {"IRB", "BC", "BC - Brown Cloudy - Iron oxidizing bacteria;"},
        {"IRB", "DG", "DG - Dense Dark Green Gel - Iron reducing bacteria active;"},
        {"IRB", "CL", "CL - Clouded Growth - Aerobic bacteria present;"},
        {"SLYM", "CL", "CL - Clouded Growth - Slime forming bacteria active;"},
        {"IRB", "FO", "FO - Foam around KOLV ball - Anaerobic bacteria present;"},
        {"DN", "FO",
         "FO - Foam collar around the KOLV ball - Nitrate reducing bacteria active "
         "(denitrifiers);"},
        {"SRB", "BT",
         "BT - Black Top around KOLV ball - SRB are active anaerobically within deeply set "
         "aerobic bacterial growths;"},
        {"APB", "DY",
         "DY - Dirty Yellow Colour - Acid producing bacteria (anaerobic fermenters) are "
         "dominant;"},
        // A code of another type, the spare types' placeholders, case and unknown types.
        {"IRB", "DY", ""},
        {"NA1", "QP", ""},
        {"NA2", "QQ", ""},
        {"IRB", "bc", ""},
        {"irb", "BC", ""},
        {"IRB", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.code);
        EXPECT_EQ(kolv::RC2Text(c.type, c.code), c.text);
    }
    // A catalogued type gets "<type> not detected"; the spare type NA1 gets an empty string.
    EXPECT_EQ(kolv::NotDetectedText("SLYM"), "SLYM not detected");
    EXPECT_EQ(kolv::NotDetectedText("APB"), "APB not detected");
    EXPECT_EQ(kolv::NotDetectedText("NA1"), "");
}

TEST(CodeMeaning, TheWordsBetweenTheCodeAndTheExplanation) {
    struct Case {
        const char* type;
        const char* code;
        const char* meaning;
    };
    const Case cases[] = {
        {"IRB", "BC", "Brown Cloudy"},
        {"DN", "FO", "Foam collar around the KOLV ball"},
        {"APB", "DY", "Dirty Yellow Colour"},
        {"SRB", "BC", ""},  // a code of another type
        {"NA1", "QP", ""},  // the spare types are not catalogued
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.code);
        EXPECT_EQ(kolv::CodeMeaning(c.type, c.code), c.meaning);
    }
    // Every catalogued code has a short meaning of its own.
    for (const kolv::CatalogueEntry& entry : kolv::kCatalogue) {
        const std::string_view meaning = kolv::CodeMeaning(entry.type, entry.code);
        EXPECT_FALSE(meaning.empty()) << entry.code;
        // For example, the entry "BC - Brown Cloudy - Iron oxidizing bacteria;" has 44 characters
        // with a code of 2. Its meaning "Brown Cloudy" has 12, which is below 42.
        EXPECT_LT(meaning.size(), entry.text.size() - entry.code.size()) << entry.code;
    }
}

}  // namespace
