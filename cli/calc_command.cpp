// kolvware-cli calc: the population estimate of a type, a temperature and a time lag.

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string_view>

#include "cli/command.h"
#include "interpret/calculator.h"
#include "interpret/population.h"

namespace kolv::cli {

namespace {

// Hours as typed after --hours: a decimal number, optionally signed, with an optional exponent,
// read exactly by std::from_chars however many digits it has.
struct Hours {
    double value = 0;
    bool tooLarge = false;  // beyond what the model's single-precision lag holds
};

// Whether a number that a double cannot hold is too large (true) or too small (false): the
// position of its first significant digit, moved by its exponent.
bool BeyondDoubleIsLarge(std::string_view number) {
    const std::size_t e = number.find_first_of("eE");
    long long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view text = number.substr(e + 1);
        if (text.starts_with('+')) text.remove_prefix(1);
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), exponent);
        if (error == std::errc::result_out_of_range) return !text.starts_with('-');
    }
    const std::string_view mantissa = number.substr(0, e);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t firstSignificant = mantissa.find_first_not_of("0.");
    if (firstSignificant == std::string_view::npos) return false;  // zero
    const long long magnitude = firstSignificant < point
                                    ? static_cast<long long>(point - firstSignificant)
                                    : -static_cast<long long>(firstSignificant - point - 1);
    return magnitude + exponent > 0;
}

std::optional<Hours> ParseHours(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    // from_chars also reads "inf" and "nan", which are no number of hours.
    if (text.empty() ||
        !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.')) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (end != text.data() + text.size()) return std::nullopt;
    Hours hours;
    if (error == std::errc::result_out_of_range) {
        hours.tooLarge = BeyondDoubleIsLarge(text);  // a tiny value reads as 0
    } else if (error != std::errc()) {
        return std::nullopt;
    } else {
        hours.value = negative ? -value : value;
        hours.tooLarge = !(std::abs(value) <= std::numeric_limits<float>::max());
    }
    return hours;
}

std::string CheckHours(std::string& text) {
    if (!ParseHours(text)) return "HOURS must be a decimal number of hours, not " + text;
    return {};
}

class CalcCommand final : public Command {
  public:
    void define(CLI::App& command) override {
        std::vector<std::string> types(kPopulationTypes.begin(), kPopulationTypes.end());
        // "srb" is taken for "SRB": the value becomes the type's own name.
        command.add_option("--type", type_, "Tester type")
            ->required()
            ->transform(CLI::IsMember(types, CLI::ignore_case));
        const std::vector<std::string> temperatures(kTemperatureDigits.begin(),
                                                    kTemperatureDigits.end());
        command.add_option("--temp", temperature_, "Incubation temperature in degrees C")
            ->required()
            ->check(CLI::IsMember(temperatures));
        CLI::Option* hours =
            command.add_option("--hours", hours_, "Time lag in hours, handed to the model as is")
                ->check(CLI::Validator(CheckHours, "HOURS"));
        CLI::Option* lag =
            command.add_option("--lag", lag_, "Time lag as typed into the calculator");
        CLI::Option* unit = command.add_option("--unit", unit_, "Unit of --lag")
                                ->check(CLI::IsMember({"seconds", "hours", "days"}));
        hours->excludes(lag)->excludes(unit);
        lag->needs(unit);
        unit->needs(lag);
        command.callback([hours, lag] {
            if (hours->count() == 0 && lag->count() == 0) {
                throw CLI::RequiredError("--hours or --lag with --unit");
            }
        });
        command.footer(
            "Prints the estimate as the calculator shows it, one blank and its unit. --hours too "
            "large for the model is refused (exit 1).\n"
            "With --lag the calculator's checks apply: a lag too long, too large or negative is "
            "refused "
            "(exit 1); text that is not a number is reported and taken as 0.\n"
            "Example: kolvware-cli calc --type SRB --temp 22 --hours 24   prints \" 23.2 M "
            "cfu/ml\"\n"
            "Example: kolvware-cli calc --type IRB --temp 22 --lag 1 --unit days");
    }

    int run(std::ostream& out, std::ostream& err) override {
        // The options' checks admit only the model's type names and the temperatures' digits.
        const PopulationType type = PopulationTypeOfName(type_).value();
        const Temperature temperature = TemperatureInText(temperature_).value();

        if (!unit_.empty()) {
            static const std::map<std::string, TimeLagUnit> kUnits = {
                {"seconds", TimeLagUnit::Seconds},
                {"hours", TimeLagUnit::Hours},
                {"days", TimeLagUnit::Days}};
            const CalculatorResult result =
                Calculate({lag_, static_cast<int>(TemperatureSlot(temperature)),
                           PopulationTypeCode(type), static_cast<int>(kUnits.at(unit_))});
            if (result.message != CalculatorMessage::None) {
                err << CalculatorMessageText(result.message) << '\n';
            }
            if (!result.calculated) return kExitFailure;
            out << result.estimate << ' ' << result.units << '\n';
            return kExitOk;
        }

        const Hours parsed = ParseHours(hours_).value();  // the option's check admitted it
        if (parsed.tooLarge) {
            err << CalculatorMessageText(CalculatorMessage::TooLarge) << '\n';
            return kExitFailure;
        }
        auto hours = static_cast<float>(parsed.value);
        out << CalcPop(temperature, hours, type) << ' ' << PopulationUnits(type) << '\n';
        return kExitOk;
    }

  private:
    std::string type_;
    std::string temperature_;
    std::string hours_;
    std::string lag_;
    std::string unit_;
};

}  // namespace

std::unique_ptr<Command> MakeCalcCommand() { return std::make_unique<CalcCommand>(); }

}  // namespace kolv::cli
