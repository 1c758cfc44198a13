// A tester's day cells from its record, and its interpretation from the grid's captions.

#include "interpret/interpretation.h"

#include <gtest/gtest.h>

#include "interpret/aggressivity.h"
#include "interpret/population.h"
#include "interpret/tester_record.h"
#include "tests/interpret/sample_fixture.h"
#include "tests/support/day_cells.h"

namespace {

using kolv::DayCells;
using kolv::testing::Cells;
using kolv::testing::SampleFixture;

TEST(DayCellCaptions, FilledAsTheGridFillsARow) {
    SampleFixture f;
    f.addSample("Well 4");
    f.addTester("IRB", {{"03", "BC"}, {"03", "FO"}, {"05", "BL"}});
    f.addTester("IRB", {{"02", "BC"}, {"00", "XX"}, {"04", "RC"}});  // a free slot ends it
    f.addTester("IRB", {{"11", "BC"}, {" 7", " GC "}});              // no cell for day 11
    f.addTester("SRB");

    const std::string_view records = kolv::RecordsSection(f.document, "Well 4");
    auto cells = [&](kolv::TesterType type, int number) {
        return kolv::DayCellCaptions(kolv::FindTesterRecord(records, type, number).value_or(""));
    };
    EXPECT_EQ(cells(kolv::TesterType::IRB, 1), Cells({{3, "BC FO"}, {5, "BL"}}));
    EXPECT_EQ(cells(kolv::TesterType::IRB, 2), Cells({{2, "BC"}}));
    EXPECT_EQ(cells(kolv::TesterType::IRB, 3), Cells({{7, "GC"}}));
    EXPECT_EQ(cells(kolv::TesterType::SRB, 1), DayCells{});
}

// A day is the numeric value of its field, cut to a whole number; no reaction reads 0.
TEST(DayValue, TheNumericValueAsAWholeDay) {
    const std::pair<const char*, int> cases[] = {
        {"05", 5},  {" 7", 7},   {"3x4", 3},
        {"3.9", 3}, {" 1 0", 1}, {"XX", 0},
        {"", 0},    {"-3", 0},   {"99999999999999999999", kolv::kDayValueLimit},
    };
    for (const auto& [text, day] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(kolv::DayValue(text), day);
    }
}

std::string Population(int temp, float hours, int type) {
    return kolv::CalcPop(temp, hours, type) + " cfu/ml";
}

TEST(Interpret, Examples) {
    const struct {
        const char* name;
        const char* type;
        DayCells cells;
        const char* temperature;
        const char* aggressivity;
        std::string population;
        const char* familyCode;
        const char* reactions;
    } cases[] = {
        {"two codes on one day", "IRB", Cells({{2, "BC"}, {4, "BC RC"}}), "22 C",
         "High Aggressivity", Population(2, 48, 2), "BC BC RC ",
         "BC - Brown Cloudy - Iron oxidizing bacteria;\r\n"
         "BC - Brown Cloudy - Iron oxidizing bacteria;\r\n"
         "RC - Red Cloudy - Enteric bacteria most active;\r\n"},
        {"one character is no reaction", "IRB", Cells({{1, "B"}, {3, " DG "}}), "36 C",
         "Medium Aggressivity", Population(4, 72, 2), "DG ",
         "DG - Dense Dark Green Gel - Iron reducing bacteria active;\r\n"},
        {"a code of another type", "IRB", Cells({{2, "DY"}}), "22 C", "High Aggressivity",
         Population(2, 48, 2), "DY ", "IRB not detected"},
        {"no reaction", "SRB", DayCells{}, "22 C", "", "No Time Lag", "", "SRB not detected"},
        {"spare type", "NA1", Cells({{1, "QP"}}), "22 C", "", "No Time Lag", "", ""},
        {"no tester", "", DayCells{}, "", "", "No Time Lag", "", ""},
        {"slime codes", "SLYM", Cells({{5, "CL"}, {8, "PB GY"}}), "28 C", "Low Aggressivity",
         Population(3, 120, 1), "CL PB GY ",
         "CL - Clouded Growth - Slime forming bacteria active;\r\n"
         "PB - Pale Blue Glow in U.V. light - Pseudomonas aeruginosa present;\r\n"
         "GY - Greenish Yellow Glow in U.V. light - Pseudomonas fluorescens present;\r\n"},
        // Types are found by substring; the temperature falls back to 12 C for the model.
        {"caption around the type", " APB ", Cells({{1, "DY"}}), "", "Low Aggressivity",
         Population(1, 24, 5), "DY ",
         "DY - Dirty Yellow Colour - Acid producing bacteria (anaerobic fermenters) are "
         "dominant;\r\n"},
        {"HAB before SLYM", "HAB", Cells({{3, "UP"}}), "12 C", "High Aggressivity",
         Population(1, 72, 3), "UP ",
         "UP - Blue color bleaches from the bottom up - Aerobic bacteria actively degrading "
         "organics;\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const kolv::Interpretation r = kolv::Interpret(c.type, c.cells, c.temperature);
        EXPECT_EQ(r.aggressivity, c.aggressivity);
        EXPECT_EQ(r.population, c.population);
        EXPECT_EQ(r.familyCode, c.familyCode);
        EXPECT_EQ(r.reactions, c.reactions);
    }
    // The population of the first example as the panel shows it.
    EXPECT_EQ(kolv::Interpret("IRB", Cells({{2, "BC"}}), "22 C").population, " 141 T cfu/ml");
}

// One tester read from the document: what the panel shows once the grid holds that tester, read
// only inside its own sample.
TEST(InterpretTester, ReadsTheTesterAndTheTemperatureOfItsOwnSample) {
    SampleFixture f;
    f.addSample("Well 4", "22 C");
    f.addTester("IRB", {{"02", "BC"}, {"04", "BC"}, {"04", "RC"}});
    f.addTester("SLYM");
    f.addSample("Tap 2", "36 C");
    f.addTester("IRB", {{"01", "GC"}});
    f.addTester("IRB", {{"03", "BL"}});
    f.addTester("DN", {{"05", "FO"}});
    std::string doc = f.document;
    const std::size_t well4 = doc.find(kolv::SampleStartMarker("Well 4"));
    const std::size_t tap2 = doc.find(kolv::SampleStartMarker("Tap 2"));

    auto interpreted = [&doc](std::size_t at, kolv::TesterType type, int number) {
        return kolv::InterpretTester(doc, at, type, number);
    };
    std::optional<kolv::Interpretation> r = interpreted(well4, kolv::TesterType::IRB, 1);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->aggressivity, "High Aggressivity");
    EXPECT_EQ(r->population, " 141 T cfu/ml");
    EXPECT_EQ(r->familyCode, "BC BC RC ");
    r = interpreted(tap2, kolv::TesterType::DN, 1);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->aggressivity, kolv::AggTX("DN", "36 C", 5));
    EXPECT_EQ(r->population, Population(4, 120, 4));
    EXPECT_EQ(r->reactions,
              "FO - Foam collar around the KOLV ball - Nitrate reducing bacteria active "
              "(denitrifiers);\r\n");
    r = interpreted(well4, kolv::TesterType::SLYM, 1);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->reactions, "SLYM not detected");

    // Testers another sample has, or no sample has, are not this sample's.
    EXPECT_FALSE(interpreted(well4, kolv::TesterType::IRB, 2));
    EXPECT_FALSE(interpreted(well4, kolv::TesterType::DN, 1));
    EXPECT_FALSE(interpreted(tap2, kolv::TesterType::SLYM, 1));
    EXPECT_FALSE(interpreted(doc.size(), kolv::TesterType::IRB, 1));

    // A sample that lost its temperature does not take the next sample's 36 C.
    doc.erase(doc.find("~<TP~22 C>ETP~"), std::string_view("~<TP~22 C>ETP~").size());
    r = interpreted(well4, kolv::TesterType::IRB, 1);
    ASSERT_TRUE(r);
    const kolv::Interpretation noTemperature =
        kolv::Interpret("IRB", Cells({{2, "BC"}, {4, "BC RC"}}), "");
    EXPECT_EQ(r->aggressivity, noTemperature.aggressivity);
    EXPECT_EQ(r->population, noTemperature.population);

    // A record without its count marker is not a tester to interpret. (The erase above moved
    // Tap 2, and a position where no sample starts has no testers.)
    EXPECT_FALSE(interpreted(tap2, kolv::TesterType::IRB, 1));
    const std::size_t movedTap2 = doc.find(kolv::SampleStartMarker("Tap 2"));
    doc.erase(doc.find(kolv::CountMarker("IRB", 2)), kolv::CountMarker("IRB", 2).size());
    EXPECT_FALSE(interpreted(movedTap2, kolv::TesterType::IRB, 2));
    EXPECT_TRUE(interpreted(movedTap2, kolv::TesterType::IRB, 1));
}

}  // namespace
