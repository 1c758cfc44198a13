// The locations of a document and the trend rows of one location.

#include "trends/trend_rows.h"

#include <gtest/gtest.h>

#include "interpret/aggressivity.h"
#include "interpret/interpretation.h"
#include "tests/trends/trend_fixture.h"

namespace {

using kolv::TesterType;
using kolv::TrendTypeSlot;

// Collects each row's name in the order BuildTrendRows left them, so a test can compare the whole
// date order in one check.
std::vector<std::string> Names(const kolv::TrendRows& rows) {
    std::vector<std::string> names;
    for (const kolv::TrendRow& row : rows.rows) names.push_back(row.name);
    return names;
}

// TrendLocations is built straight from the document text, and the same object answers the
// general, specific and position queries below.
TEST(TrendLocations, ListedAsTheLocationListsAre) {
    const std::string document = kolv::testing::WellHistory().document;
    const kolv::TrendLocations locations(document);
    // All ten samples the fixture adds are counted, including "Well 4 lost" with its unreadable
    // date and "Tap 2" with its damaged records section.
    EXPECT_EQ(locations.sampleCount(), 10u);
    // Without regard to case first; texts that differ in case stay two entries.
    EXPECT_EQ(locations.generalLocations(),
              (std::vector<std::string>{"North field", "north field", "South field"}));
    // "Well 4" appears once although five samples carry it. It sorts after "Pump house" even
    // though "Well 4 March" comes first in the file.
    EXPECT_EQ(locations.specificLocations("North field"),
              (std::vector<std::string>{"Pump house", "Well 4"}));
    // An unknown general location gives an empty list rather than an error.
    EXPECT_EQ(locations.specificLocations("nowhere"), std::vector<std::string>{});

    // All five "Well 4" samples are returned, the undated one too; dates are only checked later by
    // BuildTrendRows.
    EXPECT_EQ(locations.samplePositions("North field", "Well 4").size(), 5u);
    // Without a specific location, the five "Well 4" samples and "Pump house 1" match. The
    // lower-case "north field" sample is not among them, so matching keeps letter case.
    EXPECT_EQ(locations.samplePositions("North field", std::nullopt).size(), 6u);
    EXPECT_EQ(locations.samplePositions("north field", std::nullopt).size(), 1u);
    EXPECT_EQ(locations.samplePositions("North field", "well 4").size(), 0u);
    // Text without the data file's structure yields no locations and no failure.
    EXPECT_TRUE(kolv::TrendLocations("no data file").generalLocations().empty());
}

TEST(TrendRows, OneLocationInDateOrderWithTheFirstTesterOfEachType) {
    const std::string document = kolv::testing::WellHistory().document;
    const kolv::TrendLocations locations(document);
    const kolv::TrendRows rows =
        kolv::BuildTrendRows(document, locations.samplePositions("North field", "Well 4"));

    // Date order; two samples on one date by start time; the unreadable date skipped, counted.
    EXPECT_EQ(Names(rows), (std::vector<std::string>{"Well 4 Jan", "Well 4 Feb am", "Well 4 Feb pm",
                                                     "Well 4 March"}));
    // The one skipped row, "Well 4 lost", is counted here so the chart can report it.
    EXPECT_EQ(rows.undated, 1);
    EXPECT_EQ(rows.rows[0].date, (kolv::CalendarDate{2006, 1, 10}));
    // The temperature stays as the caption text; it is parsed only where aggressivity is
    // recomputed below.
    EXPECT_EQ(rows.rows[0].temperature, "28 C");
    EXPECT_EQ(rows.rows[0].specificLocation, "Well 4");
    // Three of the six type slots are set, one each for the IRB, SRB and SLYM testers in the "Well
    // 4" samples; DN and the rest stay false.
    EXPECT_EQ(rows.typesPresent, (std::array<bool, 6>{true, true, true, false, false, false}));

    // Index 3 is the latest date after sorting, though "Well 4 March" is the first of these
    // samples in the file.
    const kolv::TrendRow& march = rows.rows[3];
    const kolv::TrendReading& irb = march.readings[TrendTypeSlot(TesterType::IRB)];
    // IRB-01 reacted on day 2; IRB-02's day 1 is not the first tester's.
    EXPECT_TRUE(irb.present);
    EXPECT_EQ(irb.firstDay, 2);
    EXPECT_EQ(irb.aggClass, kolv::kHighAggressivity);
    // "141 T" reads back as 141000: the letter T scales by a thousand, as " 118 T" does in
    // PopulationTextsReadBack.
    EXPECT_EQ(irb.population, "141 T");
    EXPECT_DOUBLE_EQ(irb.populationValue, 141000);
    const kolv::TrendReading& srb = march.readings[TrendTypeSlot(TesterType::SRB)];
    EXPECT_TRUE(srb.present);
    // The SRB tester exists but never reacted, so it is present with no reaction and an empty
    // population text.
    EXPECT_FALSE(srb.reacted());
    EXPECT_EQ(srb.population, "");
    // No HAB tester was added to this sample, so that slot is absent rather than unreacted.
    EXPECT_FALSE(march.readings[TrendTypeSlot(TesterType::HAB)].present);
    // The risks take every tester, as the panel's estimate does: IRB-02's BC on day 1.
    EXPECT_FLOAT_EQ(march.risks.corrosion, 2.0f);
    EXPECT_FLOAT_EQ(march.risks.plugging, 9.0f);

    // Every figure is the one the "Interpret" panel shows for the same tester.
    for (const kolv::TrendRow& row : rows.rows) {
        // Only readings that reacted are compared, because the panel has no population or
        // aggressivity to match for the others.
        for (const TesterType type : kolv::kTrendTesterTypes) {
            const kolv::TrendReading& reading = row.readings[TrendTypeSlot(type)];
            if (!reading.reacted()) continue;
            SCOPED_TRACE(row.name + " " + std::string(kolv::TypeName(type)));
            // Tester number 1 is asked for because the row's reading takes the first tester of
            // each type.
            const auto panel = kolv::InterpretTester(document, row.position, type, 1);
            ASSERT_TRUE(panel.has_value());
            // The panel's text has a leading space and a " cfu/ml" suffix; the row keeps only the
            // number and its unit letter.
            EXPECT_EQ(" " + reading.population + " cfu/ml", panel->population);
            // Aggressivity is recomputed from the row's own temperature caption and first day, so
            // row and panel must agree on both inputs.
            EXPECT_EQ(
                kolv::AggTX(type, *kolv::TemperatureFromCaption(row.temperature), reading.firstDay),
                panel->aggressivity);
        }
    }
}

TEST(TrendRows, ADamagedSampleNeverShowsItsNeighboursTesters) {
    const std::string document = kolv::testing::WellHistory().document;
    const kolv::TrendLocations locations(document);
    const kolv::TrendRows rows =
        kolv::BuildTrendRows(document, locations.samplePositions("South field", std::nullopt));
    // "Tap 2" still gets a row in date order even though its records section is damaged.
    ASSERT_EQ(Names(rows), (std::vector<std::string>{"Tap 1", "Tap 2", "Tap 3"}));
    const std::size_t dn = TrendTypeSlot(TesterType::DN);
    EXPECT_FALSE(rows.rows[1].readings[dn].present);  // its records section has no end
    // The risks also stop at the damaged sample, so Tap 3's DN reaction adds nothing to Tap 2's
    // corrosion.
    EXPECT_EQ(rows.rows[1].risks.corrosion, 0.0f);
    // Tap 3 still reads its own DN tester, so the damage stays confined to Tap 2.
    EXPECT_TRUE(rows.rows[2].readings[dn].reacted());
    // A position where no sample starts gives no row.
    EXPECT_FALSE(kolv::TrendRowAt(document, rows.rows[2].position + 1));
}

TEST(TrendRows, PopulationTextsReadBack) {
    // Each text is paired with the value it should read back as, or nullopt when it must be
    // refused: no number, an unknown unit letter or a negative number.
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {" 23.2 M", 23.2e6},
        {" 118 T", 118e3},
        {" 1.29 B", 1.29e9},
        {" 25", 25},
        {" 0", 0},
        {">= 100 B", 1e11},
        {"No Time Lag", std::nullopt},
        {"", std::nullopt},
        {" 5 X", std::nullopt},
        {" -3", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<double> value = kolv::PopulationValue(c.text);
        // Presence is asserted before the value is dereferenced, so a mismatch ends the case
        // instead of reading an empty optional.
        ASSERT_EQ(value.has_value(), c.value.has_value());
        if (value) {
            EXPECT_DOUBLE_EQ(*value, *c.value);
        }
    }
}

}  // namespace
