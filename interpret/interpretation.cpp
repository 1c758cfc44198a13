/*
 * Turns one tester's grid row into its panel texts. Interpret finds the type in the type caption
 * and walks the day cells in order, collecting two-letter codes into the family code. It takes the
 * aggressivity from the first day that holds a code, maps each collected code to its catalogue
 * line, and runs the population model on 24 hours per day of that first reaction. InterpretTester
 * reads the same three inputs from one stored sample and passes them to Interpret.
 */
#include "interpret/interpretation.h"

#include <array>
#include <optional>

#include "interpret/aggressivity.h"
#include "interpret/catalogue.h"
#include "interpret/population.h"
#include "store/data_file.h"
#include "store/document.h"

namespace kolv {

namespace {

// The six catalogued types in the order their names are looked for in a type caption ("HAB"
// before "SLYM").
constexpr std::array<TesterType, 6> kCaptionSearchOrder = {TesterType::IRB, TesterType::SRB,
                                                           TesterType::HAB, TesterType::SLYM,
                                                           TesterType::DN,  TesterType::APB};

// The first temperature whose caption ("22 C") the text holds; 12 C when it holds none.
Temperature TemperatureOfCaption(std::string_view caption) {
    for (Temperature t : kAllTemperatures) {
        if (Contains(caption, TemperatureCaption(t))) return t;
    }
    return Temperature::C12;
}

}  // namespace

Interpretation Interpret(std::string_view typeCaption, const DayCells& cells,
                         std::string_view temperatureCaption) {
    Interpretation result;
    int firstDay = 0;

    std::optional<TesterType> found;
    // The first type in search order whose name occurs anywhere in the caption wins, so a caption
    // holding two names takes the earlier one.
    for (TesterType candidate : kCaptionSearchOrder) {
        if (Contains(typeCaption, TypeName(candidate))) {
            found = candidate;
            break;
        }
    }
    // Without a type the model still runs, with the first type code, on a lag of 0.
    PopulationType populationType = PopulationType::SRB;

    if (found) {
        const TesterType type = *found;
        // A tester type without a model code falls back to SRB for the population estimate.
        populationType = PopulationTypeOf(type).value_or(PopulationType::SRB);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const std::string_view caption = Trimmed(cells[i]);
            // A trimmed caption of one character or none holds no code and is not taken as the
            // first reaction day.
            if (caption.size() <= 1) continue;
            // More than four characters means two codes, as in "BG FO": characters 0-1 and 3-4 are
            // taken, the blank at 2 is skipped, and the family code gains "BG FO ".
            if (caption.size() > 4) {
                result.familyCode += caption.substr(0, 2);
                result.familyCode += ' ';
                result.familyCode += caption.substr(3, 2);
                result.familyCode += ' ';
            } else {
                result.familyCode += caption.substr(0, 2);
                result.familyCode += ' ';
            }
            // firstDay is 1-based, so a first code in the third cell gives day 3 and a lag of 72
            // hours.
            if (firstDay == 0) {
                firstDay = static_cast<int>(i) + 1;
                result.aggressivity = AggTX(TypeName(type), temperatureCaption, firstDay);
            }
        }
        for (std::size_t at = 0; at < result.familyCode.size(); at += 3) {
            const std::string_view text =
                RC2Text(type, std::string_view(result.familyCode).substr(at, 2));
            // A code with no catalogue text adds no line.
            if (text.empty()) continue;
            result.reactions += text;
            result.reactions += "\r\n";
        }
        if (Trimmed(result.reactions).empty()) result.reactions = NotDetectedText(type);
    }

    // With no type or no code, firstDay stays 0 and the lag is 0. CalcPop then answers "No Time
    // Lag", and the check below strips the appended unit again.
    float lag = static_cast<float>(firstDay * 24);
    result.population =
        CalcPop(TemperatureOfCaption(temperatureCaption), lag, populationType) + " cfu/ml";
    if (Contains(result.population, "No Time Lag")) result.population = "No Time Lag";
    return result;
}

std::optional<Interpretation> InterpretTester(std::string_view document, std::size_t samplePosition,
                                              TesterType type, int number) {
    const std::optional<std::string_view> record =
        FindTesterRecord(SampleRecordsView(document, samplePosition), type, number);
    if (!record) return std::nullopt;
    const std::string_view temperature =
        SampleField(SampleHeaderView(document, samplePosition), "TP");
    return Interpret(GetTextView(*record, 0, OpenTag("BT"), CloseTag("BT")),
                     DayCellCaptions(*record), temperature);
}

}  // namespace kolv
