#pragma once
// How aggressive a tester's bacteria are, rated from the first reaction day against two day bounds
// per tester type and incubation temperature, and the colours the tester grid paints with it.

#include <array>
#include <string_view>

#include "interpret/tester_record.h"
#include "store/tester_types.h"

namespace kolv {

inline constexpr int kHighAggressivity = 1;
inline constexpr int kMediumAggressivity = 2;
inline constexpr int kLowAggressivity = 3;

// The class 1 (high) to 3 (low) of a first reaction day. `type` is compared exactly with the eight
// tester type names; the temperature is the first of "12", "22", "28", "36" found in
// `temperature`, so "22 C" and "22" both work. An unknown type or temperature gives class 3.
int AggClass(std::string_view type, std::string_view temperature, int day);
int AggClass(TesterType type, Temperature temperature, int day);

// "High Aggressivity", "Medium Aggressivity" or "Low Aggressivity".
std::string_view AggText(int aggClass);

// The aggressivity text of a first reaction day.
std::string_view AggTX(std::string_view type, std::string_view temperature, int day);
std::string_view AggTX(TesterType type, Temperature temperature, int day);

struct Rgb {
    int red = 255;
    int green = 255;
    int blue = 255;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kWhite{255, 255, 255};

// The colour of a class; anything but 1 and 2 gets the colour of class 3.
Rgb AggColour(int aggClass);

// The colours of a grid row's ten day cells: days 1 up to the first reaction (the first cell
// whose trimmed caption is longer than one character) in the colour of its class, the rest
// white; all white without a reaction. The type caption is trimmed before it is compared.
std::array<Rgb, kDaysShown> AggLineColours(std::string_view typeCaption,
                                           std::string_view temperature, const DayCells& cells);

}  // namespace kolv
