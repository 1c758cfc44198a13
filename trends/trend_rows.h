#pragma once
// The history of one location: the general and specific locations the samples name, and one row
// per sample of a chosen location in start-date order, with the figures the "Interpret" panel
// gives for the first tester of each type and the sample's risk estimates.
//
// Everything is read from the document inside each sample's own span, so a damaged sample shows
// empty fields, never its neighbour's, and listing a whole file takes time linear in its size.
// Texts are Windows-1252, as in the document.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/date_text.h"
#include "interpret/risks.h"
#include "store/tester_types.h"

namespace kolv {

// ---- Locations -------------------------------------------------------------------------------

// The locations of a document as the location lists show them: trimmed, each text once (equal
// texts are exact, case-sensitive matches), sorted without regard to letter case first, so
// "north field" stands beside "North field".
class TrendLocations {
  public:
    TrendLocations() = default;
    // One pass over the samples of `document`.
    explicit TrendLocations(std::string_view document);

    // The general locations, sorted.
    const std::vector<std::string>& generalLocations() const { return generals_; }
    // The specific locations named together with a general location, sorted; empty for a
    // general location no sample names.
    std::vector<std::string> specificLocations(std::string_view general) const;
    // The start positions of the samples at a general location, and at one of its specific
    // locations unless `specific` is nothing, in file order.
    std::vector<std::size_t> samplePositions(std::string_view general,
                                             std::optional<std::string_view> specific) const;

    std::size_t sampleCount() const { return sampleCount_; }

  private:
    struct Sample {
        std::size_t position;
        std::string specific;
    };
    struct General {
        std::string name;
        std::vector<Sample> samples;  // file order
    };
    const General* find(std::string_view general) const;

    std::vector<std::string> generals_;
    std::vector<General> groups_;  // in the order of generals_
    std::size_t sampleCount_ = 0;
};

// ---- Rows ------------------------------------------------------------------------------------

// The tester types a trend follows: the six the population model and the aggressivity bounds
// know. The spare types have no population estimate.
inline constexpr std::array<TesterType, 6> kTrendTesterTypes = kMainTesterTypes;

// What the first tester of one type in a sample shows.
struct TrendReading {
    bool present = false;        // the sample has a tester of this type
    int firstDay = 0;            // the first reaction day (days 1 to 10); 0 without a reaction
    int aggClass = 0;            // kHighAggressivity .. kLowAggressivity; 0 without a reaction
    std::string population;      // CalcPop's estimate trimmed ("23.2 M"); empty without a reaction
    double populationValue = 0;  // the estimate in cfu/ml as that text reads; 0 without one

    bool reacted() const { return firstDay > 0; }
};

struct TrendRow {
    std::size_t position = 0;      // the sample's "~<START SAMPLE~"
    CalendarDate date;             // CD, the date the program shows as the start date
    int startMinutes = 0;          // CT as minutes after midnight; kNoStartTime when unreadable
    std::string name;              // SN
    std::string specificLocation;  // SL, trimmed
    std::string temperature;       // TP
    std::array<TrendReading, kTrendTesterTypes.size()> readings;  // in kTrendTesterTypes order
    RiskFigures risks;
};

inline constexpr int kNoStartTime = 24 * 60;

struct TrendRows {
    // By start date, then start time (an unreadable time after the readable ones), then file
    // order.
    std::vector<TrendRow> rows;
    // Samples of the location skipped because their start date cannot be read.
    int undated = 0;
    // Whether any row has a tester of each type, in kTrendTesterTypes order.
    std::array<bool, kTrendTesterTypes.size()> typesPresent{};
};

// The row of the sample whose start marker is at `position`, or nothing when its start date
// cannot be read (or no sample starts there).
std::optional<TrendRow> TrendRowAt(std::string_view document, std::size_t position);

// The rows of the samples at these positions.
TrendRows BuildTrendRows(std::string_view document, const std::vector<std::size_t>& positions);

// The population a CalcPop text stands for, in cfu/ml: " 23.2 M" is 23,200,000, " 118 T" is
// 118,000, " 25" is 25, ">= 100 B" is 100,000,000,000. Nothing for any other text
// ("No Time Lag").
std::optional<double> PopulationValue(std::string_view text);

// "High", "Medium" or "Low" for a class 1 to 3; empty for any other.
std::string_view AggClassWord(int aggClass);

// The index of a type in kTrendTesterTypes.
constexpr std::size_t TrendTypeSlot(TesterType type) {
    for (std::size_t i = 0; i < kTrendTesterTypes.size(); ++i) {
        if (kTrendTesterTypes[i] == type) return i;
    }
    return kTrendTesterTypes.size();
}

}  // namespace kolv
