#include "interpret/aggressivity.h"

#include <optional>

#include "store/document.h"

namespace kolv {

namespace {

struct Bounds {
    int a;
    int b;
};

// Day bounds per tester type (in the fixed type order) and temperature (12, 22, 28, 36 C).
constexpr std::array<std::array<Bounds, 4>, 8> kBounds = {{
    {{{3, 7}, {6, 9}, {4, 6}, {2, 5}}},  // IRB
    {{{3, 7}, {6, 9}, {3, 5}, {2, 4}}},  // SRB
    {{{3, 7}, {4, 7}, {3, 5}, {2, 4}}},  // SLYM
    {{{4, 6}, {3, 5}, {2, 5}, {2, 4}}},  // HAB
    {{{3, 7}, {3, 5}, {3, 5}, {3, 5}}},  // DN
    {{{0, 2}, {2, 3}, {3, 2}, {3, 2}}},  // APB
    {{{3, 7}, {3, 5}, {3, 5}, {3, 5}}},  // NA1
    {{{3, 7}, {3, 5}, {3, 5}, {3, 5}}},  // NA2
}};

constexpr std::array<std::string_view, 8> kTypes = {"IRB", "SRB", "SLYM", "HAB",
                                                    "DN",  "APB", "NA1",  "NA2"};

std::optional<std::size_t> TypeIndex(std::string_view type) {
    for (std::size_t i = 0; i < kTypes.size(); ++i) {
        if (kTypes[i] == type) return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> TemperatureIndex(std::string_view temperature) {
    static constexpr std::array<std::string_view, 4> kDegrees = {"12", "22", "28", "36"};
    for (std::size_t i = 0; i < kDegrees.size(); ++i) {
        if (Contains(temperature, kDegrees[i])) return i;
    }
    return std::nullopt;
}

}  // namespace

int AggClass(std::string_view type, std::string_view temperature, int day) {
    const auto t = TypeIndex(type);
    const auto c = TemperatureIndex(temperature);
    if (!t || !c) return kLowAggressivity;
    const Bounds bounds = kBounds[*t][*c];
    if (day < bounds.a) return kHighAggressivity;
    if (day < bounds.b) return kMediumAggressivity;
    return kLowAggressivity;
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

std::array<Rgb, 10> AggLineColours(std::string_view typeCaption, std::string_view temperature,
                                   const DayCells& cells) {
    std::array<Rgb, 10> colours;
    colours.fill(kWhite);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (Trimmed(cells[i]).size() > 1) {
            const int day = static_cast<int>(i) + 1;
            const Rgb colour = AggColour(AggClass(Trimmed(typeCaption), temperature, day));
            for (std::size_t j = 0; j <= i; ++j) colours[j] = colour;
            break;
        }
    }
    return colours;
}

}  // namespace kolv
