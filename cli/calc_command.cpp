// kolvware-cli calc: the population estimate of a type, a temperature and a time lag.

#include <cmath>
#include <limits>
#include <map>

#include "cli/command.h"
#include "interpret/calculator.h"
#include "interpret/population.h"

namespace kolv::cli {

namespace {

// Hours as a plain decimal number that a single-precision lag can hold.
std::string CheckHours(std::string& text) {
    const std::optional<double> hours = ParseTimeLag(text);
    if (!hours || !(std::abs(*hours) <= std::numeric_limits<float>::max())) {
        return "HOURS must be a decimal number of hours, not " + text;
    }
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
            "Prints the estimate as the calculator shows it, one blank and its unit.\n"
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

        float hours = static_cast<float>(*ParseTimeLag(hours_));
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
