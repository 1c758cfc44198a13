// The tester vocabulary and its conversions to the numberings the rules use.

#include "store/tester_types.h"

#include <gtest/gtest.h>

namespace kolv {
namespace {

// Each row gives a type's name, its population code and its risk column. NA1 and NA2 have no
// population code and share risk column 0.
TEST(TesterTypes, EveryNumberingOfEveryType) {
    const struct {
        TesterType type;
        const char* name;
        std::optional<int> populationCode;
        int riskColumn;
    } cases[] = {
        {TesterType::IRB, "IRB", 2, 1},
        {TesterType::SRB, "SRB", 0, 2},
        {TesterType::SLYM, "SLYM", 1, 3},
        {TesterType::HAB, "HAB", 3, 4},
        {TesterType::DN, "DN", 4, 5},
        {TesterType::APB, "APB", 5, 6},
        {TesterType::NA1, "NA1", std::nullopt, 0},
        {TesterType::NA2, "NA2", std::nullopt, 0},
    };
    // A type added to kAllTesterTypes without a row here fails at this check.
    ASSERT_EQ(std::size(cases), kAllTesterTypes.size());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kAllTesterTypes[i], c.type);  // display order
        EXPECT_EQ(TypeName(c.type), c.name);
        EXPECT_EQ(TesterTypeFromName(c.name), c.type);
        EXPECT_EQ(PopulationTypeCodeOf(c.type), c.populationCode);
        EXPECT_EQ(RiskColumn(c.type), c.riskColumn);
        // Column 0 belongs to both NA1 and NA2, so the reverse lookup is only checked for positive
        // columns.
        if (c.riskColumn > 0) {
            EXPECT_EQ(TesterTypeOfRiskColumn(c.riskColumn), c.type);
        }
    }
    // Name lookup is exact: case, a trailing blank and unknown names all give nothing.
    for (const char* name : {"", "irb", "IRB ", "NA3", "F-COLI"}) {
        EXPECT_EQ(TesterTypeFromName(name), std::nullopt) << name;
    }
    // Only columns 1 to 6 name a type.
    for (int column : {-1, 0, 7}) {
        EXPECT_EQ(TesterTypeOfRiskColumn(column), std::nullopt) << column;
    }
}

TEST(TesterTypes, TemperaturesByCaptionTextAndIndex) {
    const struct {
        Temperature temperature;
        const char* caption;
        int index1;
    } cases[] = {{Temperature::C12, "12 C", 1},
                 {Temperature::C22, "22 C", 2},
                 {Temperature::C28, "28 C", 3},
                 {Temperature::C36, "36 C", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(TemperatureCaption(c.temperature), c.caption);
        EXPECT_EQ(TemperatureFromCaption(c.caption), c.temperature);
        EXPECT_EQ(TemperatureInText(c.caption), c.temperature);
        EXPECT_EQ(TemperatureIndex1(c.temperature), c.index1);
        EXPECT_EQ(TemperatureOfIndex1(c.index1), c.temperature);
        // Slots count from 0 and Index1 counts from 1, so slot = index1 - 1. For example, C28 is
        // index 3 and slot 2.
        EXPECT_EQ(TemperatureOfSlot(c.index1 - 1), c.temperature);
    }
    // Inside a text the digits decide, the first of 12, 22, 28, 36 that occurs.
    EXPECT_EQ(TemperatureInText("22"), Temperature::C22);
    EXPECT_EQ(TemperatureInText("36 and 12"), Temperature::C12);
    // "20" holds none of the four digit pairs.
    EXPECT_EQ(TemperatureInText("20 C"), std::nullopt);
    // A caption must match in full, so the bare digits that TemperatureInText accepts are refused
    // here.
    EXPECT_EQ(TemperatureFromCaption("22"), std::nullopt);
    EXPECT_EQ(TemperatureOfIndex1(0), std::nullopt);
    EXPECT_EQ(TemperatureOfIndex1(5), std::nullopt);
    EXPECT_EQ(TemperatureOfSlot(-1), std::nullopt);
    EXPECT_EQ(TemperatureOfSlot(4), std::nullopt);
}

}  // namespace
}  // namespace kolv
