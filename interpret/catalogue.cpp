#include "interpret/catalogue.h"

#include <utility>

namespace kolv {

std::string_view RC2Text(std::string_view type, std::string_view code) {
    for (const CatalogueEntry& entry : kCatalogue) {
        if (entry.type == type && entry.code == code) return entry.text;
    }
    return {};
}

std::string_view NotDetectedText(std::string_view type) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kTexts = {{
        {"IRB", "IRB not detected"},
        {"SRB", "SRB not detected"},
        {"HAB", "HAB not detected"},
        {"SLYM", "SLYM not detected"},
        {"DN", "DN not detected"},
        {"APB", "APB not detected"},
    }};
    for (const auto& [name, text] : kTexts) {
        if (name == type) return text;
    }
    return {};
}

}  // namespace kolv
