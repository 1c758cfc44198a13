#pragma once
// The population model: a tester type, an incubation temperature and a time lag in hours give an
// estimated population per millilitre, written as a short text with the unit letters T, M and B.
// Also the fixed first-day population table that the text report and the export print.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "store/tester_types.h"

namespace kolv {

// The fourteen types the model knows, in the order of its type codes (the calculator's type
// buttons): the six catalogued tester types first, then eight that samples never hold. The
// underlying value is the type code.
enum class PopulationType {
    SRB,
    SLYM,
    IRB,
    HAB,
    DN,
    APB,
    BRB,
    POOL,
    ALGE,
    FLOR,
    FecalColiform,  // F-COLI
    TotalColiform,  // T-COLI
    MPB,
    LNB,
};

inline constexpr std::size_t kPopulationTypeCount = 14;

// The names of the fourteen types, by type code.
inline constexpr std::array<std::string_view, kPopulationTypeCount> kPopulationTypes = {
    "SRB",  "SLYM", "IRB",  "HAB",    "DN",     "APB", "BRB",
    "POOL", "ALGE", "FLOR", "F-COLI", "T-COLI", "MPB", "LNB",
};
inline constexpr int kNoPopulationType = -1;

constexpr int PopulationTypeCode(PopulationType type) { return static_cast<int>(type); }

inline constexpr int kFecalColiform = PopulationTypeCode(PopulationType::FecalColiform);
inline constexpr int kTotalColiform = PopulationTypeCode(PopulationType::TotalColiform);

constexpr std::string_view PopulationTypeName(PopulationType type) {
    return kPopulationTypes[static_cast<std::size_t>(type)];
}

// The type of a type code 0 to 13, or nothing.
constexpr std::optional<PopulationType> PopulationTypeOfCode(int code) {
    if (code < 0 || code >= static_cast<int>(kPopulationTypeCount)) return std::nullopt;
    return static_cast<PopulationType>(code);
}

// The model's type of a tester type; nothing for the spares.
constexpr std::optional<PopulationType> PopulationTypeOf(TesterType type) {
    const std::optional<int> code = PopulationTypeCodeOf(type);
    if (!code) return std::nullopt;
    return PopulationTypeOfCode(*code);
}

// The tester vocabulary numbers the model's types the same way.
static_assert(PopulationTypeOf(TesterType::SRB) == PopulationType::SRB);
static_assert(PopulationTypeOf(TesterType::SLYM) == PopulationType::SLYM);
static_assert(PopulationTypeOf(TesterType::IRB) == PopulationType::IRB);
static_assert(PopulationTypeOf(TesterType::HAB) == PopulationType::HAB);
static_assert(PopulationTypeOf(TesterType::DN) == PopulationType::DN);
static_assert(PopulationTypeOf(TesterType::APB) == PopulationType::APB);

// The two coliform types, whose estimates count per 100 millilitres.
constexpr bool IsColiform(PopulationType type) {
    return type == PopulationType::FecalColiform || type == PopulationType::TotalColiform;
}

// The unit of a type's estimate: "pacc/100ml" for F-COLI and T-COLI, "cfu/ml" for the others.
constexpr std::string_view PopulationUnits(PopulationType type) {
    return IsColiform(type) ? "pacc/100ml" : "cfu/ml";
}

// The type of a name of the table above (exact comparison), or nothing.
std::optional<PopulationType> PopulationTypeOfName(std::string_view name);

// The type code of a name of the table above (exact comparison), or nothing.
std::optional<int> PopulationTypeCode(std::string_view name);

// The estimate for temperature index `temp` (1 = 12 C, 2 = 22 C, 3 = 28 C, 4 = 36 C), time lag
// `tlHour` in hours and type code `kolvType` (0 to 13, or kNoPopulationType):
//   "Enter KOLV Type" without a type, "No Time Lag" for a time lag of exactly 0, otherwise one
//   blank and three significant digits (truncated, trailing zeros dropped) with " T", " M" or
//   " B" above 999, or ">= 100 B". An unknown type code or temperature gives " 0".
// The time-lag floors are written back into `tlHour`: a lag below 5000 seconds becomes 5000
// seconds where the model has a floor, F-COLI and T-COLI hold it between 40000 and 160000
// seconds, and LNB (evaluated an hour later) gets the floored value less that hour. Negative lags
// are not refused. A time lag that is not a number gives " 0".
std::string CalcPop(int temp, float& tlHour, int kolvType);

// The same for a type and a temperature of the vocabulary.
std::string CalcPop(Temperature temperature, float& tlHour, PopulationType type);

// The text of a whole population count: three significant digits, truncated, with the unit
// letter, as CalcPop writes its estimate.
std::string PopulationText(double population);

// The first-day population text of a tester type (exact name) for a first reaction day, such as
// "540,000 cfu/ml"; a day outside the table gives the type's last entry ("<25 cfu/ml"), a type
// without a table the empty string.
std::string_view Day2Pop(std::string_view type, int day);
std::string_view Day2Pop(TesterType type, int day);

}  // namespace kolv
