/*
 * Estimates a population from a type, a temperature and a time lag. CellOf picks the curve cell
 * for the type and the temperature slot. ApplyFloor clamps the lag as that cell demands. Exponent
 * evaluates the decimal logarithm, and Estimate raises ten to it, floors it and formats it with
 * PopulationText. Day2Pop is a separate fixed lookup that does not use the curves.
 */
#include "interpret/population.h"

#include <cmath>
#include <vector>

#include "store/number_text.h"

namespace kolv {

namespace {

// Each form yields the decimal log of the population for lag t in hours; Fecal, Total and Methane
// work on seconds, 3600 t.
enum class Form {
    Quadratic,    // x = a t^2 - b t + c
    Exponential,  // x = a e^(-b t)
    Linear,       // x = c - b t
    Fecal,        // x = (3600 t - 143870) / -11400
    Total,        // x = (3600 t - 75186) / -5121
    Methane,      // x = a 3600 t + c
};

// The clamp applied to the lag before the curve is evaluated.
enum class Floor { Seconds5000, None, Coliform };

// The meaning of a, b and c depends on form, and unused ones stay 0. A cell that names no floor
// gets the 5000-second floor.
struct Cell {
    Form form;
    double a = 0;
    double b = 0;
    double c = 0;
    Floor floor = Floor::Seconds5000;
};

// Multiplies only the b terms of HAB's cells to form BRB's.
constexpr double kBrbScale = 0.714;

// The cell of a type at a temperature (LNB is evaluated with SLYM's cells). The two coliform
// types have one cell for every temperature; the others have none without a temperature.
std::optional<Cell> CellOf(PopulationType type, std::optional<Temperature> temperature) {
    using enum Form;
    // The coliform cells ignore temperature, so they are returned before the temperature is
    // required.
    if (type == PopulationType::FecalColiform) return Cell{Fecal, 0, 0, 0, Floor::Coliform};
    if (type == PopulationType::TotalColiform) return Cell{Total, 0, 0, 0, Floor::Coliform};
    if (!temperature) return std::nullopt;
    // The slot picks one of the four cells in each type's array below.
    const std::size_t i = TemperatureSlot(*temperature);
    switch (type) {
        case PopulationType::SRB: {
            // Example with the second cell, lag 48: 9.2525 e^(-0.456) is about 5.864, so the
            // population is about 731,000, shown as 731 T.
            constexpr std::array<Cell, 4> cells = {{{Quadratic, 0.00004, 0.0346, 6.9269},
                                                    {Exponential, 9.2525, 0.0095},
                                                    {Exponential, 10.195, 0.0094},
                                                    {Exponential, 8.3976, 0.0097}}};
            return cells[i];
        }
        case PopulationType::SLYM:
        case PopulationType::LNB: {
            constexpr std::array<Cell, 4> cells = {{{Quadratic, -0.000003, 0.0274, 6.776},
                                                    {Exponential, 8.3147, 0.0075},
                                                    {Exponential, 9.59, 0.0119},
                                                    {Exponential, 8.9296, 0.0097}}};
            return cells[i];
        }
        case PopulationType::IRB: {
            constexpr std::array<Cell, 4> cells = {{{Quadratic, -0.00007, 0.0079, 5.3046},
                                                    {Linear, 0, 0.0251, 6.3553},
                                                    {Linear, 0, 0.0281, 6.4397},
                                                    {Exponential, 11.08, 0.0155, 0, Floor::None}}};
            return cells[i];
        }
        case PopulationType::HAB: {
            constexpr std::array<Cell, 4> cells = {{{Quadratic, -0.00006, 0.011, 5.6116},
                                                    {Exponential, 8.2661, 0.0079},
                                                    {Exponential, 10.695, 0.0127},
                                                    {Exponential, 8.8774, 0.0101}}};
            return cells[i];
        }
        case PopulationType::DN: {
            constexpr std::array<Cell, 4> cells = {{{Quadratic, -0.00002, 0.0216, 6.0269},
                                                    {Exponential, 8.702, 0.01},
                                                    {Exponential, 9.3456, 0.0122},
                                                    {Exponential, 10.037, 0.0144}}};
            return cells[i];
        }
        case PopulationType::APB: {
            constexpr std::array<Cell, 4> cells = {{{Quadratic, -0.00003, 0.0142, 5.0167},
                                                    {Exponential, 7.2333, 0.0084},
                                                    {Exponential, 8.7304, 0.0114},
                                                    {Exponential, 10.537, 0.0144}}};
            return cells[i];
        }
        // Unlike HAB, BRB's quadratic cell has no lag floor; a and c are unchanged.
        case PopulationType::BRB: {  // HAB with its linear and exponential time terms scaled
            constexpr std::array<Cell, 4> cells = {
                {{Quadratic, -0.00006, 0.011 * kBrbScale, 5.6116, Floor::None},
                 {Exponential, 8.2661, 0.0079 * kBrbScale},
                 {Exponential, 10.695, 0.0127 * kBrbScale},
                 {Exponential, 8.8774, 0.0101 * kBrbScale}}};
            return cells[i];
        }
        case PopulationType::POOL:
        case PopulationType::FLOR: {
            constexpr std::array<Cell, 4> cells = {{{Quadratic, 0.00008, 0.0354, 6.5589},
                                                    {Exponential, 8.2489, 0.0088},
                                                    {Exponential, 9.4301, 0.0119},
                                                    {Exponential, 10.781, 0.015}}};
            return cells[i];
        }
        case PopulationType::ALGE: {
            // ALGE has no floor in three of its four cells.
            constexpr std::array<Cell, 4> cells = {
                {{Quadratic, 0.00002, 0.0201, 6.8446, Floor::None},
                 {Exponential, 6.7819, 0.0027},
                 {Exponential, 6.7239, 0.0031, 0, Floor::None},
                 {Exponential, 6.6664, 0.0035, 0, Floor::None}}};
            return cells[i];
        }
        case PopulationType::MPB: {
            // b is unused here; a is negative, so the log falls linearly with the lag in seconds.
            constexpr std::array<Cell, 4> cells = {{{Methane, -0.000006, 0, 6.7254},
                                                    {Methane, -0.000005, 0, 5.9483},
                                                    {Methane, -0.000007, 0, 7.6951},
                                                    {Methane, -0.000006, 0, 6.8413}}};
            return cells[i];
        }
        case PopulationType::FecalColiform:
        case PopulationType::TotalColiform:
            // Already answered above; falls through to nothing.
            break;
    }
    return std::nullopt;
}

// Applies the floor of a cell to a time lag held in single precision, as the model holds it.
// Returns whether the lag was changed.
bool ApplyFloor(Floor floor, float& t) {
    // Compared in single precision, as the lag is held.
    const float seconds = 3600.0f * t;
    switch (floor) {
        case Floor::None:
            return false;
        case Floor::Seconds5000:
            // Example: a lag of 1 hour is 3600 s, below 5000, so it becomes about 1.389 hours.
            if (seconds < 5000.0f) {
                t = static_cast<float>(5000.0 / 3600.0);
                return true;
            }
            return false;
        case Floor::Coliform:
            if (seconds < 40000.0f) {
                t = static_cast<float>(40000.0 / 3600.0);
                return true;
            }
            // Example: 48 hours is 172800 s, above 160000, so it becomes about 44.44 hours.
            if (seconds > 160000.0f) {
                t = static_cast<float>(160000.0 / 3600.0);
                return true;
            }
            return false;
    }
    return false;
}

// The decimal logarithm of the population; constants in double, the lag widened from single.
double Exponent(const Cell& cell, float lag) {
    const double t = lag;
    switch (cell.form) {
        case Form::Quadratic:
            return cell.a * t * t - cell.b * t + cell.c;
        case Form::Exponential:
            return cell.a * std::exp(-cell.b * t);
        case Form::Linear:
            return cell.c - cell.b * t;
        case Form::Fecal:
            // At the 40000-second floor this gives about 9.11, near 1.3e9; at the 160000-second
            // cap it is about -1.41, below one count, so the text is 0.
            return (3600 * t - 143870) / -11400.0;
        case Form::Total:
            return (3600 * t - 75186) / -5121.0;
        case Form::Methane:
            return cell.a * 3600 * t + cell.c;
    }
    return 0;
}

// The estimate of a type at a temperature (nothing when unknown) for a lag that is not 0; writes
// the floored lag back.
std::string Estimate(PopulationType type, std::optional<Temperature> temperature, float& tlHour) {
    double population = 0;
    if (const std::optional<Cell> cell = CellOf(type, temperature)) {
        // Example: lag 0.2 becomes 1.2 hours, 4320 s. The floor raises it to about 1.389, and the
        // caller's lag becomes about 0.389.
        if (type == PopulationType::LNB) {
            // LNB reads SLYM's curve one hour later.
            float shifted = tlHour + 1.0f;
            // The caller's lag is written back only when the floor changed the shifted value.
            if (ApplyFloor(cell->floor, shifted)) tlHour = shifted - 1.0f;
            population = std::floor(std::pow(10.0, Exponent(*cell, shifted)));
        } else {
            ApplyFloor(cell->floor, tlHour);
            population = std::floor(std::pow(10.0, Exponent(*cell, tlHour)));
        }
    }
    // Without a cell the population stays 0 and the text is the zero text.
    return PopulationText(population);
}

}  // namespace

std::optional<PopulationType> PopulationTypeOfName(std::string_view name) {
    for (std::size_t i = 0; i < kPopulationTypes.size(); ++i) {
        // The enum follows the name table, so the index is the type.
        if (kPopulationTypes[i] == name) return static_cast<PopulationType>(i);
    }
    return std::nullopt;
}

std::optional<int> PopulationTypeCode(std::string_view name) {
    const std::optional<PopulationType> type = PopulationTypeOfName(name);
    if (!type) return std::nullopt;
    return PopulationTypeCode(*type);
}

std::string CalcPop(int temp, float& tlHour, int kolvType) {
    // A missing type is reported before a zero lag.
    if (kolvType == kNoPopulationType) return "Enter KOLV Type";
    // Only an exact 0; any small positive lag is floored instead.
    if (tlHour == 0) return "No Time Lag";
    const std::optional<PopulationType> type = PopulationTypeOfCode(kolvType);
    if (!type) return PopulationText(0);
    // A temperature index outside the table gives no temperature, and then only the coliform types
    // find a cell.
    return Estimate(*type, TemperatureOfIndex1(temp), tlHour);
}

std::string CalcPop(Temperature temperature, float& tlHour, PopulationType type) {
    if (tlHour == 0) return "No Time Lag";
    return Estimate(type, temperature, tlHour);
}

std::string PopulationText(double population) {
    // Not a number (a lag that was not one) and anything below one count as nothing.
    if (!(population >= 1)) return NumberText(0);
    const double pop = std::floor(population);
    // Dividing and flooring keeps three significant digits, truncated; dividing by `shown` places
    // the decimal point. For example, 1,234,567 becomes 123 / 100 = 1.23 M, and 45,678 becomes 456
    // / 10 = 45.6 T.
    auto scaled = [pop](double divisor, double shown) {
        return NumberText(std::floor(pop / divisor) / shown);
    };
    if (pop >= 1e11) return ">= 100 B";
    if (pop >= 1e10) return scaled(1e8, 10) + " B";
    if (pop >= 1e9) return scaled(1e7, 100) + " B";
    if (pop >= 1e8) return scaled(1e6, 1) + " M";
    if (pop >= 1e7) return scaled(1e5, 10) + " M";
    if (pop >= 1e6) return scaled(1e4, 100) + " M";
    if (pop >= 1e5) return scaled(1e3, 1) + " T";
    if (pop >= 1e4) return scaled(1e2, 10) + " T";
    if (pop >= 1e3) return scaled(1e1, 100) + " T";
    // Below 1000 the whole count is shown as it is.
    return NumberText(pop);
}

std::string_view Day2Pop(std::string_view type, int day) {
    const std::optional<TesterType> known = TesterTypeFromName(type);
    // A name that is no tester type gives the empty view.
    return known ? Day2Pop(*known, day) : std::string_view();
}

std::string_view Day2Pop(TesterType type, int day) {
    struct Row {
        TesterType type;
        std::vector<std::string_view> byDay;  // days 1, 2, ...; the last entry is for any other
    };
    // The views refer to string literals, so the returned view stays valid after the call.
    static const std::array<Row, 5> kTable = {{
        {TesterType::IRB,
         {"540,000 cfu/ml", "140,000 cfu/ml", "35,000 cfu/ml", "9,000 cfu/ml", "2,300 cfu/ml",
          "500 cfu/ml", "150 cfu/ml", "25 cfu/ml", "<25 cfu/ml"}},
        {TesterType::SRB,
         {"6,800,000 cfu/ml", "700,000 cfu/ml", "100,000 cfu/ml", "18,000 cfu/ml", "5,000 cfu/ml",
          "1,200 cfu/ml", "500 cfu/ml", "200 cfu/ml", "<200 cfu/ml"}},
        {TesterType::SLYM,
         {"1,800,000 cfu/ml", "350,000 cfu/ml", "66,500 cfu/ml", "12,500 cfu/ml", "2,500 cfu/ml",
          "500 cfu/ml", "100 cfu/ml", "10 cfu/ml", "<10 cfu/ml"}},
        {TesterType::HAB,
         {"7,000,000 cfu/ml", "500,000 cfu/ml", "50,000 cfu/ml", "7,000 cfu/ml", "<7,000 cfu/ml"}},
        {TesterType::DN,
         {"1,000,000 cfu/ml", "200,000 cfu/ml", "50,000 cfu/ml", "10,000 cfu/ml",
          "<10,000 cfu/ml"}},
    }};
    for (const Row& row : kTable) {
        if (row.type != type) continue;
        // The last entry is the catch-all. IRB's nine entries cover days 1 to 8, so day 0 or day 9
        // gives "<25 cfu/ml".
        const int days = static_cast<int>(row.byDay.size()) - 1;
        return (day >= 1 && day <= days) ? row.byDay[day - 1] : row.byDay.back();
    }
    // Types without a row, such as APB, give the empty view.
    return {};
}

}  // namespace kolv
