/*
 * Rates a first reaction day as high, medium or low aggressivity by comparing it with two day
 * bounds chosen by tester type and temperature, then maps the class to a text and a grid colour.
 * The name-based overloads parse the type and temperature and fall back to low when either is
 * unknown. AggLineColours finds a row's first reaction and paints the cells up to it.
 */
#include "interpret/aggressivity.h"

#include <optional>

#include "store/document.h"
#include "store/tester_types.h"

namespace kolv {

namespace {

// a is the first day rated below high; b is the first day rated low.
struct Bounds {
    int a;
    int b;
};

// Day bounds per tester type (in display order) and temperature (12, 22, 28, 36 C).
constexpr std::array<std::array<Bounds, kTemperatureCount>, kTesterTypeCount> kBounds = {{
    {{{3, 7}, {6, 9}, {4, 6}, {2, 5}}},  // IRB
    {{{3, 7}, {6, 9}, {3, 5}, {2, 4}}},  // SRB
    {{{3, 7}, {4, 7}, {3, 5}, {2, 4}}},  // SLYM
    {{{4, 6}, {3, 5}, {2, 5}, {2, 4}}},  // HAB
    {{{3, 7}, {3, 5}, {3, 5}, {3, 5}}},  // DN
    {{{0, 2}, {2, 3}, {3, 2}, {3, 2}}},  // APB
    {{{3, 7}, {3, 5}, {3, 5}, {3, 5}}},  // NA1
    {{{3, 7}, {3, 5}, {3, 5}, {3, 5}}},  // NA2
}};
// kBounds rows are indexed by TypeIndex, so IRB must map to row 0 and NA2 to row 7.
static_assert(TypeIndex(TesterType::IRB) == 0 && TypeIndex(TesterType::NA2) == 7);

}  // namespace

int AggClass(TesterType type, Temperature temperature, int day) {
    const Bounds bounds = kBounds[TypeIndex(type)][TemperatureSlot(temperature)];
    // Example: SRB at 22 C has bounds 6 and 9, so day 5 is high, days 6 to 8 are medium, and day 9
    // onward is low.
    if (day < bounds.a) return kHighAggressivity;
    if (day < bounds.b) return kMediumAggressivity;
    return kLowAggressivity;
}

int AggClass(std::string_view type, std::string_view temperature, int day) {
    const std::optional<TesterType> t = TesterTypeFromName(type);
    const std::optional<Temperature> c = TemperatureInText(temperature);
    if (!t || !c) return kLowAggressivity;
    return AggClass(*t, *c, day);
}

std::string_view AggText(int aggClass) {
    switch (aggClass) {
        case kHighAggressivity:
            return "High Aggressivity";
        case kMediumAggressivity:
            return "Medium Aggressivity";
        default:
            return "Low Aggressivity";
    }
}

std::string_view AggTX(std::string_view type, std::string_view temperature, int day) {
    return AggText(AggClass(type, temperature, day));
}

std::string_view AggTX(TesterType type, Temperature temperature, int day) {
    return AggText(AggClass(type, temperature, day));
}

Rgb AggColour(int aggClass) {
    switch (aggClass) {
        case kHighAggressivity:
            return {255, 150, 150};
        case kMediumAggressivity:
            return {255, 255, 150};
        default:
            return {150, 255, 150};
    }
}

std::array<Rgb, kDaysShown> AggLineColours(std::string_view typeCaption,
                                           std::string_view temperature, const DayCells& cells) {
    std::array<Rgb, kDaysShown> colours;
    colours.fill(kWhite);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (Trimmed(cells[i]).size() > 1) {
            const int day = static_cast<int>(i) + 1;
            const Rgb colour = AggColour(AggClass(Trimmed(typeCaption), temperature, day));
            // Cells from day 1 through the reaction day take the colour. A reaction in cell 3 (day
            // 4) colours cells 0 to 3 and leaves 4 to 9 white; the break keeps later reactions
            // from repainting.
            for (std::size_t j = 0; j <= i; ++j) colours[j] = colour;
            break;
        }
    }
    return colours;
}

}  // namespace kolv
