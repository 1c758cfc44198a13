/*
 * Backs the population calculator. It checks and reads a typed time lag, converts it to hours, and
 * asks CalcPop for an estimate at the chosen temperature and population type, filling in the texts
 * the page echoes. ParseTimeLag accepts a plain number or one with an exponent. Calculate turns
 * length, parse, sign and range failures into one of four messages. TemperaturesForType says which
 * temperature choices a type allows.
 */
#include "interpret/calculator.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "interpret/population.h"
#include "store/document.h"
#include "store/number_text.h"
#include "store/text_codec.h"

namespace kolv {

namespace {

constexpr std::size_t kMaxTimeLagCharacters = 10;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of an exponent at the start of `text` ("e5", "E-1"), or 0 when none stands there.
std::size_t ExponentLength(std::string_view text) {
    // The length counts the e and any sign only when at least one digit follows: "e+" gives 0,
    // "E-12" gives 4.
    std::size_t i = 0;
    if (i >= text.size() || (text[i] != 'e' && text[i] != 'E')) return 0;
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t digits = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i == digits ? 0 : i;
}

}  // namespace

std::string_view CalculatorMessageText(CalculatorMessage message) {
    switch (message) {
        case CalculatorMessage::TooLong:
            return "The time lag that you entered is too long.  Time lags must consist of numeric "
                   "characters only, and must be ten characters or less in length";
        case CalculatorMessage::NotANumber:
            return "The time lag that you have entered is not a number.  Please use numeric "
                   "characters only when entering a time lag.";
        case CalculatorMessage::Negative:
            return "You have entered a negative time lag.  Time lags must be greater than zero "
                   "seconds";
        case CalculatorMessage::TooLarge:
            return "The time lag that you entered is too large.  Please enter a smaller number.";
        case CalculatorMessage::None:
            break;
    }
    return {};
}

std::optional<double> ParseTimeLag(std::string_view text) {
    const std::string_view s = Trimmed(text);
    // A plain number is read as every number is; the calculator also takes one with an exponent.
    if (const std::optional<double> plain = ExactNumber(s)) return plain;
    if (s.empty() || s.front() == '\t') return std::nullopt;  // blanks the reader would skip
    const LeadingNumber mantissa = ReadLeadingNumber(s);
    // The leading number must be followed by nothing or by exactly one exponent. For "1.5e3" the
    // mantissa length 3 plus exponent length 2 equals the size 5; "1.5e3x" fails.
    if (mantissa.length == 0 ||
        mantissa.length + ExponentLength(s.substr(mantissa.length)) != s.size()) {
        return std::nullopt;
    }
    const bool negative = s.front() == '-';
    // from_chars takes no leading plus, so either sign is stripped here and applied to the value
    // at the end.
    const std::string_view unsignedText = s.substr(s.front() == '+' || negative ? 1 : 0);
    double value = 0;
    const auto [end, error] =
        std::from_chars(unsignedText.data(), unsignedText.data() + unsignedText.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Too large or too small for a double: tell them apart by the sign of the exponent.
        const std::size_t e = unsignedText.find_first_of("eE");
        value = unsignedText[e + 1] == '-' ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (error != std::errc() || end != unsignedText.data() + unsignedText.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

CalculatorResult Calculate(const CalculatorRequest& request) {
    CalculatorResult result;
    const std::string_view text = Trimmed(request.timeLag);
    if (Utf8CharacterCount(text) > kMaxTimeLagCharacters) {
        result.message = CalculatorMessage::TooLong;
        return result;
    }
    const std::optional<double> parsed = ParseTimeLag(text);
    // A text that is not a number still goes on as 0: the message is set, but the calculation
    // continues and its result is reported alongside the message.
    if (!parsed) result.message = CalculatorMessage::NotANumber;
    double lag = parsed.value_or(0.0);
    if (lag < 0) {
        result.message = CalculatorMessage::Negative;
        return result;
    }

    std::string echo = NumberText(lag);
    // Hours stay as given, days are multiplied by 24, and seconds (and any unknown unit) are
    // divided by 3600. So 2 days gives 48 hours, and 7200 seconds gives 2.
    switch (static_cast<TimeLagUnit>(request.unit)) {
        case TimeLagUnit::Hours:
            echo += " hr.";
            break;
        case TimeLagUnit::Days:
            lag *= 24;
            echo += " days";
            break;
        case TimeLagUnit::Seconds:
        default:
            lag /= 3600;
            echo += " sec.";
            break;
    }
    // The model holds the lag in single precision; a lag beyond that range cannot be estimated.
    if (!(lag <= std::numeric_limits<float>::max())) {
        // The negated comparison also sends a NaN lag here.
        result.message = CalculatorMessage::TooLarge;
        return result;
    }

    result.calculated = true;
    result.timeLag = std::move(echo);
    const std::optional<Temperature> temperature = TemperatureOfSlot(request.temperature);
    if (temperature) result.temperature = TemperatureCaption(*temperature);
    const std::optional<PopulationType> type = PopulationTypeOfCode(request.type);
    if (type) result.type = PopulationTypeName(*type);
    // Without a known type, the units are those of SRB while the type caption keeps its default.
    result.units = type ? PopulationUnits(*type) : PopulationUnits(PopulationType::SRB);
    // The hours are narrowed to float only after the range check above. The request's type code
    // goes to CalcPop unchanged, known or not.
    float hours = static_cast<float>(lag);
    // Without a temperature the model gets an index it does not know, as for any type it does.
    result.estimate =
        CalcPop(temperature ? TemperatureIndex1(*temperature) : 0, hours, request.type);
    return result;
}

TemperatureChoice TemperaturesForType(PopulationType type) {
    TemperatureChoice choice;
    auto allow = [&choice](Temperature t) { choice.enabled[TemperatureSlot(t)] = true; };
    // Coliform types allow only 36 C and select it. HAB allows 22 and 28 C and leaves the
    // selection unset. Every other type allows and selects 22 C.
    if (IsColiform(type)) {
        allow(Temperature::C36);
        choice.select = Temperature::C36;
    } else if (type == PopulationType::HAB) {
        // HAB keeps the current choice.
        allow(Temperature::C22);
        allow(Temperature::C28);
    } else {
        allow(Temperature::C22);
        choice.select = Temperature::C22;
    }
    return choice;
}

TemperatureChoice TemperaturesForType(int type) {
    // An unknown type code is treated as SRB.
    return TemperaturesForType(PopulationTypeOfCode(type).value_or(PopulationType::SRB));
}

}  // namespace kolv
