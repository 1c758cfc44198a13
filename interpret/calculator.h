#pragma once
// The time-lag population calculator: checks a typed time lag, converts it to hours and runs the
// population model for any of its fourteen type codes, with the texts its result labels show.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "interpret/population.h"
#include "store/tester_types.h"

namespace kolv {

// The temperature captions of the calculator's buttons, 12 C to 36 C.
inline constexpr const auto& kCalculatorTemperatures = kTemperatureCaptions;

enum class TimeLagUnit { Seconds = 0, Hours = 1, Days = 2 };

// TooLarge: a number that fits in ten characters but is more hours than the model can hold.
enum class CalculatorMessage { None, TooLong, NotANumber, Negative, TooLarge };

// The English text of a message (empty for None).
std::string_view CalculatorMessageText(CalculatorMessage message);

// The value of a time-lag text: optional blanks around an optional sign, digits with at most one
// decimal point, and an optional exponent. Nothing for any other text, the empty text included.
// A value beyond the range of a double reads as infinite; one too small to hold reads as 0.
std::optional<double> ParseTimeLag(std::string_view text);

struct CalculatorRequest {
    std::string timeLag;  // as typed, UTF-8
    int temperature = 0;  // a Temperature's slot 0 to 3 (12, 22, 28, 36 C)
    int type = 0;         // population type code 0 to 13
    int unit = 0;         // a TimeLagUnit
};

struct CalculatorResult {
    CalculatorMessage message = CalculatorMessage::None;
    // False when the message stops the calculation; the result labels then keep their texts.
    bool calculated = false;
    std::string timeLag;      // lbTL: " 3600 sec.", " 2 hr.", " 1 days"
    std::string type;         // lbBT
    std::string temperature;  // lbQPTemp
    std::string estimate;     // lbPopEst
    std::string units;        // lbUnits: "cfu/ml", or "pacc/100ml" for F-COLI and T-COLI
};

// Runs the calculation: a trimmed text of more than ten characters is refused as too long, a
// text that is not a number is reported and taken as 0, a negative lag is refused, and so is a
// lag of more hours than the model can hold (reported as too large).
CalculatorResult Calculate(const CalculatorRequest& request);

// Which temperatures a type leaves enabled (by TemperatureSlot: 12, 22, 28, 36 C) and which one it
// selects, if any: F-COLI and T-COLI only 36 C, HAB 22 and 28 C keeping the current choice, every
// other type only 22 C.
struct TemperatureChoice {
    std::array<bool, kTemperatureCount> enabled{};
    std::optional<Temperature> select;
};
TemperatureChoice TemperaturesForType(PopulationType type);
// The same for a type code; a code outside 0 to 13 is treated as any other type.
TemperatureChoice TemperaturesForType(int type);

}  // namespace kolv
