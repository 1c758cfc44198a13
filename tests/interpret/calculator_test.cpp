// The calculator: validation of the typed lag, unit conversion, echo texts, temperature rules.

#include "interpret/calculator.h"

#include <gtest/gtest.h>

namespace {

using kolv::CalculatorMessage;

// These are the unit argument's values, and they decide the echoed suffix: "sec.", "hr." or
// "days".
constexpr int kSeconds = 0, kHours = 1, kDays = 2;

// Each case passes the typed text, a temperature index, a population type code and a unit. The
// temperature index counts differently from CalcPop's: index 1 here echoes "22 C" and matches
// CalcPop's 2. So "1" day of IRB becomes 24 hours, and the estimate " 566 T" is the one CalcPop
// gives for {2, 24, 2}. Type codes follow PopulationTypeCode: 0 SRB, 2 IRB, 3 HAB, 8 ALGE, 10
// F-COLI, 13 LNB.
TEST(Calculate, ResultsAndMessages) {
    const struct {
        const char* text;
        int temperature, type, unit;
        CalculatorMessage message;
        bool calculated;
        // The five strings are empty whenever calculated is false.
        const char *timeLag, *typeName, *temperatureName, *estimate, *units;
    } cases[] = {
        // 3600 seconds are one hour, which the model raises to its 5000-second floor.
        {"3600", 1, 0, kSeconds, CalculatorMessage::None, true, " 3600 sec.", "SRB", "22 C",
         " 1.35 B", "cfu/ml"},
        {"1", 1, 2, kDays, CalculatorMessage::None, true, " 1 days", "IRB", "22 C", " 566 T",
         "cfu/ml"},
        {"2.50", 1, 3, kHours, CalculatorMessage::None, true, " 2.5 hr.", "HAB", "22 C", " 127 M",
         "cfu/ml"},
        {"  24  ", 3, 10, kHours, CalculatorMessage::None, true, " 24 hr.", "F-COLI", "36 C",
         " 109 T", "pacc/100ml"},
        {"1", 3, 13, kDays, CalculatorMessage::None, true, " 1 days", "LNB", "36 C", " 10.1 M",
         "cfu/ml"},
        {"1e3", 1, 0, kSeconds, CalculatorMessage::None, true, " 1000 sec.", "SRB", "22 C",
         " 1.35 B", "cfu/ml"},
        // Ten characters are accepted, eleven refused even when they are digits.
        {"1234567890", 1, 0, kSeconds, CalculatorMessage::None, true, " 1234567890 sec.", "SRB",
         "22 C", " 1", "cfu/ml"},
        {"12345678901", 1, 0, kSeconds, CalculatorMessage::TooLong, false, "", "", "", "", ""},
        // Zero is a lag without an estimate; text that is no number is reported and taken as 0.
        {"0", 1, 0, kHours, CalculatorMessage::None, true, " 0 hr.", "SRB", "22 C", "No Time Lag",
         "cfu/ml"},
        {"-0", 1, 0, kHours, CalculatorMessage::None, true, " 0 hr.", "SRB", "22 C", "No Time Lag",
         "cfu/ml"},
        {"abc", 1, 0, kSeconds, CalculatorMessage::NotANumber, true, " 0 sec.", "SRB", "22 C",
         "No Time Lag", "cfu/ml"},
        {"", 2, 8, kDays, CalculatorMessage::NotANumber, true, " 0 days", "ALGE", "28 C",
         "No Time Lag", "cfu/ml"},
        {"-5", 1, 0, kSeconds, CalculatorMessage::Negative, false, "", "", "", "", ""},
        {"-0.001", 1, 0, kSeconds, CalculatorMessage::Negative, false, "", "", "", "", ""},
        // A lag of more hours than the model can hold is refused as too large, not estimated;
        // the same number of seconds is fewer hours and fits.
        {"1e39", 1, 0, kHours, CalculatorMessage::TooLarge, false, "", "", "", "", ""},
        {"1e99", 1, 0, kDays, CalculatorMessage::TooLarge, false, "", "", "", "", ""},
        {"1e400", 1, 0, kSeconds, CalculatorMessage::TooLarge, false, "", "", "", "", ""},
        {"1e39", 1, 0, kSeconds, CalculatorMessage::None, true, " 1e+39 sec.", "SRB", "22 C", " 1",
         "cfu/ml"},
        {"1e-400", 1, 0, kSeconds, CalculatorMessage::None, true, " 0 sec.", "SRB", "22 C",
         "No Time Lag", "cfu/ml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.text << "' unit " << c.unit);
        // The braced input holds text, temperature, type and unit, in that order.
        const kolv::CalculatorResult r = kolv::Calculate({c.text, c.temperature, c.type, c.unit});
        // NotANumber still leaves calculated true, with the lag taken as 0. TooLong, Negative and
        // TooLarge leave it false.
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.calculated, c.calculated);
        EXPECT_EQ(r.timeLag, c.timeLag);
        EXPECT_EQ(r.type, c.typeName);
        EXPECT_EQ(r.temperature, c.temperatureName);
        EXPECT_EQ(r.estimate, c.estimate);
        EXPECT_EQ(r.units, c.units);
    }
}

// "é" takes two bytes in UTF-8, so counting bytes would give 20 and TooLong. Getting NotANumber
// shows the check counted ten characters.
TEST(Calculate, LengthCountsCharactersNotBytes) {
    // Ten letters of two bytes each: not too long, but not a number either.
    const auto r = kolv::Calculate({"éééééééééé", 1, 0, kSeconds});
    EXPECT_EQ(r.message, CalculatorMessage::NotANumber);
}

// Optional signs, a fractional part with a digit on at least one side and an exponent with digits
// all parse. Surrounding spaces are allowed, but a tab, commas, inner spaces, hex, nan and inf
// give nullopt.
TEST(ParseTimeLag, WhatCountsAsANumber) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"42", 42},
        {" 42 ", 42},
        {"+3", 3},
        {"-3", -3},
        {"1.", 1},
        {".5", 0.5},
        {"2.5e2", 250},
        {"2E-1", 0.2},
        {"007", 7},
        {"", std::nullopt},
        {" ", std::nullopt},
        {".", std::nullopt},
        {"1e", std::nullopt},
        {"e5", std::nullopt},
        {"1,5", std::nullopt},
        {"1 2", std::nullopt},
        {"--1", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"0x10", std::nullopt},
        {"1.2.3", std::nullopt},
        {"\t1", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(kolv::ParseTimeLag(c.text), c.value);
    }
}

// The texts must match exactly, including the double spaces after full stops.
TEST(CalculatorMessageText, ExactTexts) {
    EXPECT_EQ(kolv::CalculatorMessageText(CalculatorMessage::TooLong),
              "The time lag that you entered is too long.  Time lags must consist of numeric "
              "characters only, and must be ten characters or less in length");
    EXPECT_EQ(kolv::CalculatorMessageText(CalculatorMessage::NotANumber),
              "The time lag that you have entered is not a number.  Please use numeric characters "
              "only when entering a time lag.");
    EXPECT_EQ(kolv::CalculatorMessageText(CalculatorMessage::Negative),
              "You have entered a negative time lag.  Time lags must be greater than zero seconds");
    EXPECT_EQ(kolv::CalculatorMessageText(CalculatorMessage::TooLarge),
              "The time lag that you entered is too large.  Please enter a smaller number.");
    EXPECT_EQ(kolv::CalculatorMessageText(CalculatorMessage::None), "");
}

// Enabled lists 12, 22, 28 and 36 C in that order. Select names the temperature that is chosen
// with the type; HAB enables two and selects none.
TEST(TemperaturesForType, EnabledTemperaturesAndSelection) {
    using Enabled = std::array<bool, 4>;  // 12, 22, 28, 36 C
    using kolv::PopulationType;
    using kolv::Temperature;
    const struct {
        PopulationType type;
        Enabled enabled;
        std::optional<Temperature> select;
    } cases[] = {
        {PopulationType::FecalColiform, {false, false, false, true}, Temperature::C36},
        {PopulationType::TotalColiform, {false, false, false, true}, Temperature::C36},
        {PopulationType::ALGE, {false, true, false, false}, Temperature::C22},
        {PopulationType::HAB, {false, true, true, false}, std::nullopt},
        {PopulationType::SRB, {false, true, false, false}, Temperature::C22},
        {PopulationType::LNB, {false, true, false, false}, Temperature::C22},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(kolv::PopulationTypeName(c.type));
        const kolv::TemperatureChoice choice = kolv::TemperaturesForType(c.type);
        EXPECT_EQ(choice.enabled, c.enabled);
        EXPECT_EQ(choice.select, c.select);
        // The page passes its button's id, the type code.
        EXPECT_EQ(kolv::TemperaturesForType(kolv::PopulationTypeCode(c.type)).enabled, c.enabled);
    }
}

}  // namespace
