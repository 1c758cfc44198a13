#pragma once
// The one vocabulary of testers: the eight tester types in display order, the four incubation
// temperatures, the six day/code reading slots, and the small conversions to the other numberings
// the rules use (the population model's type code, the risk table's column, the 1-based
// temperature index). No other file spells a type or a temperature as a bare number.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kolv {

// ---- Tester types ---------------------------------------------------------------------------

// In display order; the underlying value is the type's index in the grid and its add buttons.
enum class TesterType { IRB, SRB, SLYM, HAB, DN, APB, NA1, NA2 };

inline constexpr std::size_t kTesterTypeCount = 8;

inline constexpr std::array<TesterType, kTesterTypeCount> kAllTesterTypes = {
    TesterType::IRB, TesterType::SRB, TesterType::SLYM, TesterType::HAB,
    TesterType::DN,  TesterType::APB, TesterType::NA1,  TesterType::NA2};

// The six catalogued types, without the two spares.
inline constexpr std::array<TesterType, 6> kMainTesterTypes = {TesterType::IRB,  TesterType::SRB,
                                                               TesterType::SLYM, TesterType::HAB,
                                                               TesterType::DN,   TesterType::APB};

// The five types that a ZIP sample can hold and that the ZIP chart, the text report and the
// export show.
inline constexpr std::array<TesterType, 5> kChartTesterTypes = {
    TesterType::IRB, TesterType::SRB, TesterType::SLYM, TesterType::HAB, TesterType::DN};

// The type names as stored in the data file, in display order.
inline constexpr std::array<std::string_view, kTesterTypeCount> kTesterTypes = {
    "IRB", "SRB", "SLYM", "HAB", "DN", "APB", "NA1", "NA2"};

constexpr std::size_t TypeIndex(TesterType type) { return static_cast<std::size_t>(type); }

constexpr std::string_view TypeName(TesterType type) { return kTesterTypes[TypeIndex(type)]; }

// The type of a stored name (exact, case-sensitive), or nothing.
constexpr std::optional<TesterType> TesterTypeFromName(std::string_view name) {
    for (TesterType type : kAllTesterTypes) {
        if (TypeName(type) == name) return type;
    }
    return std::nullopt;
}

constexpr bool IsSpareType(TesterType type) {
    return type == TesterType::NA1 || type == TesterType::NA2;
}

// The population model's type code (its table of fourteen types starts SRB, SLYM, IRB, HAB, DN,
// APB); nothing for the spares, which the model does not know.
constexpr std::optional<int> PopulationTypeCodeOf(TesterType type) {
    switch (type) {
        case TesterType::SRB:
            return 0;
        case TesterType::SLYM:
            return 1;
        case TesterType::IRB:
            return 2;
        case TesterType::HAB:
            return 3;
        case TesterType::DN:
            return 4;
        case TesterType::APB:
            return 5;
        case TesterType::NA1:
        case TesterType::NA2:
            return std::nullopt;
    }
    return std::nullopt;
}

// The column of the risk score table: 1 IRB, 2 SRB, 3 SLYM, 4 HAB, 5 DN, 6 APB; 0 (scores
// nothing) for the spares.
constexpr int RiskColumn(TesterType type) {
    return IsSpareType(type) ? 0 : static_cast<int>(TypeIndex(type)) + 1;
}

// The type of a risk column 1 to 6, or nothing for any other number.
constexpr std::optional<TesterType> TesterTypeOfRiskColumn(int column) {
    if (column < 1 || column > static_cast<int>(kMainTesterTypes.size())) return std::nullopt;
    return kMainTesterTypes[static_cast<std::size_t>(column - 1)];
}

// ---- Incubation temperatures ----------------------------------------------------------------

enum class Temperature { C12, C22, C28, C36 };

inline constexpr std::size_t kTemperatureCount = 4;

inline constexpr std::array<Temperature, kTemperatureCount> kAllTemperatures = {
    Temperature::C12, Temperature::C22, Temperature::C28, Temperature::C36};

// The stored and shown caption of each temperature.
inline constexpr std::array<std::string_view, kTemperatureCount> kTemperatureCaptions = {
    "12 C", "22 C", "28 C", "36 C"};

// The digits the aggressivity rules look for inside a temperature text.
inline constexpr std::array<std::string_view, kTemperatureCount> kTemperatureDigits = {"12", "22",
                                                                                       "28", "36"};

constexpr std::size_t TemperatureSlot(Temperature t) { return static_cast<std::size_t>(t); }

constexpr std::string_view TemperatureCaption(Temperature t) {
    return kTemperatureCaptions[TemperatureSlot(t)];
}

// The temperature of a slot 0 to 3 (12, 22, 28, 36 C), as option buttons number them, or
// nothing.
constexpr std::optional<Temperature> TemperatureOfSlot(int slot) {
    if (slot < 0 || slot >= static_cast<int>(kTemperatureCount)) return std::nullopt;
    return kAllTemperatures[static_cast<std::size_t>(slot)];
}

// The population model's temperature index: 1 = 12 C ... 4 = 36 C.
constexpr int TemperatureIndex1(Temperature t) { return static_cast<int>(TemperatureSlot(t)) + 1; }

// The temperature of a population-model index 1 to 4, or nothing.
constexpr std::optional<Temperature> TemperatureOfIndex1(int index) {
    if (index < 1 || index > static_cast<int>(kTemperatureCount)) return std::nullopt;
    return kAllTemperatures[static_cast<std::size_t>(index - 1)];
}

// The temperature of a caption compared exactly ("22 C"), or nothing.
constexpr std::optional<Temperature> TemperatureFromCaption(std::string_view caption) {
    for (Temperature t : kAllTemperatures) {
        if (TemperatureCaption(t) == caption) return t;
    }
    return std::nullopt;
}

// The first temperature, in the order 12, 22, 28, 36, whose digits occur in `text` ("22 C" and
// "22" both give 22 C), or nothing.
constexpr std::optional<Temperature> TemperatureInText(std::string_view text) {
    for (Temperature t : kAllTemperatures) {
        if (text.find(kTemperatureDigits[TemperatureSlot(t)]) != std::string_view::npos) return t;
    }
    return std::nullopt;
}

// ---- Reading slots --------------------------------------------------------------------------

// A tester record holds six day/code slots, filled by ascending day.
inline constexpr int kReadingSlots = 6;
inline constexpr std::string_view kFreeSlotDay = "00";
inline constexpr std::string_view kFreeSlotCode = "XX";

// The field codes of slot `slot` (1 to 6): "D1".."D6" and "R1".."R6".
inline std::string SlotDayCode(int slot) {
    return std::string(1, 'D').append(std::to_string(slot));
}
inline std::string SlotCodeCode(int slot) {
    return std::string(1, 'R').append(std::to_string(slot));
}

// The ten day cells of the grid: days 1 to 10.
inline constexpr int kDaysShown = 10;

}  // namespace kolv
