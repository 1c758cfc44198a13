#include "interpret/interpretation.h"

#include <array>
#include <utility>

#include "interpret/aggressivity.h"
#include "interpret/catalogue.h"
#include "interpret/population.h"
#include "store/document.h"

namespace kolv {

namespace {

// The six catalogued types in the order their names are looked for in a type caption, with
// their population type codes.
constexpr std::array<std::pair<std::string_view, int>, 6> kCaptionTypes = {{
    {"IRB", 2},
    {"SRB", 0},
    {"HAB", 3},
    {"SLYM", 1},
    {"DN", 4},
    {"APB", 5},
}};

int TemperatureIndex(std::string_view caption) {
    static constexpr std::array<std::string_view, 4> kCaptions = {"12 C", "22 C", "28 C", "36 C"};
    for (std::size_t i = 0; i < kCaptions.size(); ++i) {
        if (Contains(caption, kCaptions[i])) return static_cast<int>(i) + 1;
    }
    return 1;
}

}  // namespace

Interpretation Interpret(std::string_view typeCaption, const DayCells& cells,
                         std::string_view temperatureCaption) {
    Interpretation result;
    int firstDay = 0;
    int typeCode = 0;

    std::string_view type;
    for (const auto& [name, code] : kCaptionTypes) {
        if (Contains(typeCaption, name)) {
            type = name;
            typeCode = code;
            break;
        }
    }

    if (!type.empty()) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const std::string_view caption = Trimmed(cells[i]);
            if (caption.size() <= 1) continue;
            if (caption.size() > 4) {
                result.familyCode += caption.substr(0, 2);
                result.familyCode += ' ';
                result.familyCode += caption.substr(3, 2);
                result.familyCode += ' ';
            } else {
                result.familyCode += caption.substr(0, 2);
                result.familyCode += ' ';
            }
            if (firstDay == 0) {
                firstDay = static_cast<int>(i) + 1;
                result.aggressivity = AggTX(type, temperatureCaption, firstDay);
            }
        }
        for (std::size_t at = 0; at < result.familyCode.size(); at += 3) {
            const std::string_view text =
                RC2Text(type, std::string_view(result.familyCode).substr(at, 2));
            if (text.empty()) continue;
            result.reactions += text;
            result.reactions += "\r\n";
        }
        if (Trimmed(result.reactions).empty()) result.reactions = NotDetectedText(type);
    }

    float lag = static_cast<float>(firstDay * 24);
    result.population = CalcPop(TemperatureIndex(temperatureCaption), lag, typeCode) + " cfu/ml";
    if (Contains(result.population, "No Time Lag")) result.population = "No Time Lag";
    return result;
}

}  // namespace kolv
