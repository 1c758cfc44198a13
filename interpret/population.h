#pragma once
// The population model: a tester type, an incubation temperature and a time lag in hours give an
// estimated population per millilitre, written as a short text with the unit letters T, M and B.
// Also the fixed first-day population table that the text report and the export print.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kolv {

// The fourteen type codes of the model, in code order (the calculator's type buttons).
inline constexpr std::array<std::string_view, 14> kPopulationTypes = {
    "SRB",  "SLYM", "IRB",  "HAB",    "DN",     "APB", "BRB",
    "POOL", "ALGE", "FLOR", "F-COLI", "T-COLI", "MPB", "LNB",
};
inline constexpr int kNoPopulationType = -1;
inline constexpr int kFecalColiform = 10;
inline constexpr int kTotalColiform = 11;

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

// The text of a whole population count: three significant digits, truncated, with the unit
// letter, as CalcPop writes its estimate.
std::string PopulationText(double population);

// The first-day population text of a tester type (exact name) for a first reaction day, such as
// "540,000 cfu/ml"; a day outside the table gives the type's last entry ("<25 cfu/ml"), a type
// without a table the empty string.
std::string_view Day2Pop(std::string_view type, int day);

}  // namespace kolv
