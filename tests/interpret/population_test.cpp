// The population model, its floors and the written-back lag, the estimate's formatting, and the
// first-day population table.

#include "interpret/population.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr float kFloor5000 = static_cast<float>(5000.0 / 3600.0);
constexpr float kColiformLow = static_cast<float>(40000.0 / 3600.0);
constexpr float kColiformHigh = static_cast<float>(160000.0 / 3600.0);

struct PopCase {
    int temp;
    float hours;
    int type;
    const char* text;
    float lagAfter;  // what the caller's variable holds afterwards
};

void Check(const PopCase& c) {
    SCOPED_TRACE(testing::Message()
                 << "temp " << c.temp << ", " << c.hours << " h, type " << c.type);
    float lag = c.hours;
    EXPECT_EQ(kolv::CalcPop(c.temp, lag, c.type), c.text);
    EXPECT_EQ(lag, c.lagAfter);
    // The vocabulary's form gives the same wherever type and temperature are known.
    const auto type = kolv::PopulationTypeOfCode(c.type);
    const auto temperature = kolv::TemperatureOfIndex1(c.temp);
    if (type && temperature) {
        float same = c.hours;
        EXPECT_EQ(kolv::CalcPop(*temperature, same, *type), c.text);
        EXPECT_EQ(same, c.lagAfter);
    }
}

TEST(CalcPop, WorkedExamples) {
    const PopCase cases[] = {
        {2, 24, 0, " 23.2 M", 24},
        {1, 24, 2, " 118 T", 24},
        {2, 48, 2, " 141 T", 48},
        {2, 24, 2, " 566 T", 24},
        {2, 1, 10, " 1.29 B", kColiformLow},
        {2, 0.5f, 0, " 1.35 B", kFloor5000},
    };
    for (const PopCase& c : cases) Check(c);
}

// One lag in every cell of the model, so that each form and constant is exercised once.
TEST(CalcPop, EveryTypeAndTemperature) {
    const PopCase cases[] = {
        {1, 30, 0, " 841 T", 30},   {2, 30, 0, " 9.07 M", 30},  {3, 30, 0, " 48.9 M", 30},
        {4, 30, 0, " 1.89 M", 30},  {1, 30, 1, " 893 T", 30},   {2, 30, 1, " 4.35 M", 30},
        {3, 30, 1, " 5.13 M", 30},  {4, 30, 1, " 4.73 M", 30},  {1, 30, 2, " 101 T", 30},
        {2, 30, 2, " 400 T", 30},   {3, 30, 2, " 395 T", 30},   {4, 30, 2, " 9.11 M", 30},
        {1, 30, 3, " 168 T", 30},   {2, 30, 3, " 3.32 M", 30},  {3, 30, 3, " 20.2 M", 30},
        {4, 30, 3, " 3.6 M", 30},   {1, 30, 4, " 229 T", 30},   {2, 30, 4, " 2.79 M", 30},
        {3, 30, 4, " 3.02 M", 30},  {4, 30, 4, " 3.28 M", 30},  {1, 30, 5, " 36.6 T", 30},
        {2, 30, 5, " 418 T", 30},   {3, 30, 5, " 1.59 M", 30},  {4, 30, 5, " 6.92 M", 30},
        {1, 30, 6, " 209 T", 30},   {2, 30, 6, " 9.53 M", 30},  {3, 30, 6, " 140 M", 30},
        {4, 30, 6, " 14.1 M", 30},  {1, 30, 7, " 370 T", 30},   {2, 30, 7, " 2.16 M", 30},
        {3, 30, 7, " 3.97 M", 30},  {4, 30, 7, " 7.48 M", 30},  {1, 30, 8, " 1.81 M", 30},
        {2, 30, 8, " 1.79 M", 30},  {3, 30, 8, " 1.33 M", 30},  {4, 30, 8, " 1 M", 30},
        {1, 30, 9, " 370 T", 30},   {2, 30, 9, " 2.16 M", 30},  {3, 30, 9, " 3.97 M", 30},
        {4, 30, 9, " 7.48 M", 30},  {1, 30, 10, " 1.4 T", 30},  {4, 12, 11, " 1.76 M", 12},
        {1, 30, 12, " 1.19 M", 30}, {2, 30, 12, " 256 T", 30},  {3, 30, 12, " 8.69 M", 30},
        {4, 30, 12, " 1.56 M", 30}, {1, 30, 13, " 838 T", 30},  {2, 30, 13, " 3.88 M", 30},
        {3, 30, 13, " 4.27 M", 30}, {4, 30, 13, " 4.07 M", 30},
    };
    for (const PopCase& c : cases) Check(c);
}

TEST(CalcPop, FloorsAndTheWrittenBackLag) {
    const PopCase cases[] = {
        // 3600 seconds lie below the 5000-second floor.
        {2, 1, 0, " 1.35 B", kFloor5000},
        {2, 0.5f, 12, " 838 T", kFloor5000},
        // Negative lags are not refused: the floor lifts them like any short lag.
        {2, -5, 0, " 1.35 B", kFloor5000},
        // Cells without a floor use the lag as it is.
        {4, 0.5f, 2, " 98.7 B", 0.5f},
        {1, 0.5f, 6, " 405 T", 0.5f},
        {1, 0.5f, 8, " 6.83 M", 0.5f},
        {3, 0.5f, 8, " 5.16 M", 0.5f},
        {4, 0.5f, 8, " 4.51 M", 0.5f},
        {4, -5, 2, ">= 100 B", -5},
        // F-COLI and T-COLI hold the lag between 40000 and 160000 seconds, at any temperature.
        {2, 0.5f, 11, " 7.42 M", kColiformLow},
        {2, 50, 10, " 0", kColiformHigh},
        {0, 1, 10, " 1.29 B", kColiformLow},
        {7, 1, 10, " 1.29 B", kColiformLow},
        // LNB reads SLYM an hour later; the floor is tested on the shifted lag and the caller
        // gets the floored value less that hour, or its own lag when no floor applied.
        {2, 0.2f, 13, " 169 M", kFloor5000 - 1.0f},
        {2, 1, 13, " 155 M", 1},
        {2, 2, 1, " 155 M", 2},
        // Lags long enough to leave the range of a double, in either direction.
        {1, 1e6f, 0, ">= 100 B", 1e6f},
        {2, 1e6f, 2, " 0", 1e6f},
        {1, 1e6f, 7, ">= 100 B", 1e6f},
    };
    for (const PopCase& c : cases) Check(c);
}

TEST(CalcPop, NoTypeNoLagAndOutsideTheModel) {
    const PopCase cases[] = {
        {2, 24, -1, "Enter KOLV Type", 24},
        {2, 0, -1, "Enter KOLV Type", 0},
        {2, 0, 0, "No Time Lag", 0},
        {2, -0.0f, 10, "No Time Lag", 0},
        // A temperature index outside 1 to 4 has no cell and no floor.
        {0, 24, 0, " 0", 24},
        {5, 24, 0, " 0", 24},
        {0, 0.5f, 13, " 0", 0.5f},
        {2, 24, 14, " 0", 24},
        {2, 24, -2, " 0", 24},
    };
    for (const PopCase& c : cases) Check(c);

    float notANumber = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(kolv::CalcPop(2, notANumber, 0), " 0");
}

TEST(PopulationText, ThreeTruncatedDigitsAtEveryDigitCount) {
    const struct {
        double pop;
        const char* text;
    } cases[] = {
        {0, " 0"},
        {0.9, " 0"},
        {7, " 7"},
        {999, " 999"},
        {1000, " 1 T"},
        {1009, " 1 T"},
        {1010, " 1.01 T"},
        {2300, " 2.3 T"},
        {9999, " 9.99 T"},
        {10000, " 10 T"},
        {99999, " 99.9 T"},
        {100000, " 100 T"},
        {999999, " 999 T"},
        {1000000, " 1 M"},
        {8450000, " 8.45 M"},
        {99999999, " 99.9 M"},
        {100000000, " 100 M"},
        {999999999, " 999 M"},
        {1000000000, " 1 B"},
        {1299999999, " 1.29 B"},
        {10000000000, " 10 B"},
        {99999999999, " 99.9 B"},
        {100000000000, ">= 100 B"},
        {1e300, ">= 100 B"},
        {std::numeric_limits<double>::infinity(), ">= 100 B"},
        {std::numeric_limits<double>::quiet_NaN(), " 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pop);
        EXPECT_EQ(kolv::PopulationText(c.pop), c.text);
    }
}

TEST(Day2Pop, FirstDayTable) {
    const struct {
        const char* type;
        int day;
        const char* text;
    } cases[] = {
        {"IRB", 1, "540,000 cfu/ml"},
        {"IRB", 8, "25 cfu/ml"},
        {"IRB", 0, "<25 cfu/ml"},
        {"IRB", 9, "<25 cfu/ml"},
        {"IRB", -3, "<25 cfu/ml"},
        {"SRB", 1, "6,800,000 cfu/ml"},
        {"SRB", 6, "1,200 cfu/ml"},
        {"SRB", 10, "<200 cfu/ml"},
        {"SLYM", 3, "66,500 cfu/ml"},
        {"SLYM", 8, "10 cfu/ml"},
        {"HAB", 4, "7,000 cfu/ml"},
        {"HAB", 5, "<7,000 cfu/ml"},
        {"DN", 2, "200,000 cfu/ml"},
        {"DN", 5, "<10,000 cfu/ml"},
        {"APB", 1, ""},
        {"NA1", 1, ""},
        {"irb", 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " day " << c.day);
        EXPECT_EQ(kolv::Day2Pop(c.type, c.day), c.text);
        if (const auto type = kolv::TesterTypeFromName(c.type)) {
            EXPECT_EQ(kolv::Day2Pop(*type, c.day), c.text);
        }
    }
}

TEST(PopulationTypeCode, NamesOfTheCalculator) {
    EXPECT_EQ(kolv::PopulationTypeCode("SRB"), 0);
    EXPECT_EQ(kolv::PopulationTypeCode("F-COLI"), 10);
    EXPECT_EQ(kolv::PopulationTypeCode("LNB"), 13);
    EXPECT_EQ(kolv::PopulationTypeCode("NA1"), std::nullopt);
    EXPECT_EQ(kolv::PopulationTypeCode("srb"), std::nullopt);
    for (std::size_t code = 0; code < kolv::kPopulationTypeCount; ++code) {
        const auto type = kolv::PopulationTypeOfCode(static_cast<int>(code));
        ASSERT_TRUE(type);
        EXPECT_EQ(kolv::PopulationTypeOfName(kolv::PopulationTypeName(*type)), type);
        EXPECT_EQ(kolv::PopulationUnits(*type), code == 10 || code == 11 ? "pacc/100ml" : "cfu/ml");
    }
    EXPECT_EQ(kolv::PopulationTypeName(kolv::PopulationType::TotalColiform), "T-COLI");
    EXPECT_EQ(kolv::PopulationTypeOfCode(14), std::nullopt);
    EXPECT_EQ(kolv::PopulationTypeOfCode(kolv::kNoPopulationType), std::nullopt);
}

}  // namespace
