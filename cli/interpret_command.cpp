// kolvware-cli interpret: one tester of a sample, as the interpretation panel shows it.

#include <cctype>
#include <string>

#include "cli/command.h"
#include "cli/data_access.h"
#include "interpret/interpretation.h"
#include "interpret/risks.h"
#include "store/data_file.h"
#include "store/tester_types.h"

namespace kolv::cli {

namespace {

// A tester as given on the command line: its type and the number taken from the two characters
// after the hyphen.
struct TesterName {
    TesterType type = TesterType::IRB;
    int number = 0;
};

// "IRB-03": a tester type and a two-digit number 01 to 99.
std::optional<TesterName> ParseTesterName(std::string_view text) {
    // The last hyphen splits type from number, and exactly two characters must follow it: "IRB-03"
    // passes, while "IRB-3" and "IRB-003" do not.
    const std::size_t dash = text.rfind('-');
    if (dash == std::string_view::npos || text.size() - dash != 3) return std::nullopt;
    const std::string_view type = text.substr(0, dash);
    const int number = MarkerNumber(text.substr(dash + 1));
    std::string upper(type);  // "irb-03" names IRB-03
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::optional<TesterType> known = TesterTypeFromName(upper);
    // Number 0, as in "IRB-00", is refused, and so is any type that TesterTypeFromName does not
    // know after upper-casing.
    if (!known || number < 1) return std::nullopt;
    return TesterName{*known, number};
}

// Used as a CLI11 validator: an empty string accepts the value and any other string is the error
// CLI11 shows, so a bad tester ends as a usage error before run.
std::string CheckTesterName(std::string& text) {
    if (ParseTesterName(text)) return {};
    return "TESTER must be a tester type (IRB, SRB, SLYM, HAB, DN, APB, NA1, NA2), a hyphen "
           "and a two-digit number, for example IRB-03, not " +
           text;
}

class InterpretCommand final : public Command {
  public:
    void define(CLI::App& command) override {
        command.add_option("FILE", path_, "Data file (.kv5)")->required();
        command.add_option("--sample", sample_, "Sample name as stored")->required();
        command.add_option("--tester", tester_, "Tester as TYPE-NN, for example IRB-03")
            ->required()
            ->check(CLI::Validator(CheckTesterName, "TYPE-NN"));
        command.add_flag("--risks", risks_,
                         "Also print the corrosion, plugging and health risks of the sample");
        command.footer(
            "Interprets the tester's recorded reactions at the sample's temperature.\n"
            "Example: kolvware-cli interpret wells.kv5 --sample \"Well 4\" --tester IRB-01 "
            "--risks");
    }

    int run(std::ostream& out, std::ostream& err) override {
        const std::optional<LoadedSample> sample = LoadSample(path_, sample_, err);
        if (!sample) return kExitFailure;
        // The validator already refused any name that does not parse, and the option is required,
        // so the optional holds a value here.
        const TesterName tester = *ParseTesterName(tester_);
        const std::optional<Interpretation> interpreted =
            InterpretTester(sample->document, sample->position, tester.type, tester.number);
        // A sample without the named tester gives no interpretation, which ends with a failure
        // naming both.
        if (!interpreted) {
            err << "kolvware-cli: sample \"" << sample_ << "\" has no tester " << tester_ << '\n';
            return kExitFailure;
        }
        const Interpretation& result = *interpreted;

        out << "Aggressivity: " << OutputField(result.aggressivity) << '\n'
            << "Population (est.): " << OutputField(result.population) << '\n'
            << "Family Code: " << OutputField(result.familyCode) << '\n'
            << "Interpretation of Reaction Pattern Sequence:\n";
        // The reactions are CR LF separated lines, each printed on its own line, the last even
        // without a trailing CR LF: "A\r\nB" prints A and B, while "A\r\n" prints only A.
        std::string_view lines = result.reactions;
        while (!lines.empty()) {
            const std::size_t end = lines.find("\r\n");
            out << OutputField(lines.substr(0, end)) << '\n';
            lines.remove_prefix(end == std::string_view::npos ? lines.size() : end + 2);
        }
        // The risks are worked out from the sample's position alone, not from the chosen tester,
        // and only when --risks is given.
        if (risks_) {
            const RiskFigures figures = CalcRisksAt(sample->document, sample->position);
            out << "Corrosion: " << RiskText(figures.corrosion) << '\n'
                << "Plugging: " << RiskText(figures.plugging) << '\n'
                << "Health Risk: " << RiskText(figures.health) << '\n';
        }
        return kExitOk;
    }

  private:
    std::string path_;
    std::string sample_;
    std::string tester_;
    bool risks_ = false;
};

}  // namespace

std::unique_ptr<Command> MakeInterpretCommand() { return std::make_unique<InterpretCommand>(); }

}  // namespace kolv::cli
