/*
 * Looks up catalogue lines by type name and code with a linear scan of kCatalogue, returning the
 * first exact match, so codes shared by several types (CL, BL, FO) are told apart by type.
 * CodeMeaning cuts the short description out of a line, and NotDetectedText gives a fixed text per
 * main type.
 */
#include "interpret/catalogue.h"

#include <algorithm>
#include <optional>

namespace kolv {

std::string_view RC2Text(std::string_view type, std::string_view code) {
    for (const CatalogueEntry& entry : kCatalogue) {
        if (entry.type == type && entry.code == code) return entry.text;
    }
    return {};
}

std::string_view RC2Text(TesterType type, std::string_view code) {
    return RC2Text(TypeName(type), code);
}

// "BC - Brown Cloudy - Iron...;" becomes "Brown Cloudy - Iron...;" after the first " - ", then is
// cut at the earlier of the next " - " and ';', giving "Brown Cloudy". When neither is found, min
// stays npos and the rest is kept.
std::string_view CodeMeaning(std::string_view type, std::string_view code) {
    std::string_view text = RC2Text(type, code);
    constexpr std::string_view kDash = " - ";
    const std::size_t start = text.find(kDash);
    if (start == std::string_view::npos) return {};
    text.remove_prefix(start + kDash.size());
    text = text.substr(0, std::min(text.find(kDash), text.find(';')));
    return text;
}

std::string_view CodeMeaning(TesterType type, std::string_view code) {
    return CodeMeaning(TypeName(type), code);
}

std::string_view NotDetectedText(TesterType type) {
    // By type, in display order; the spare types come last and have no text.
    using Texts = std::array<std::string_view, kMainTesterTypes.size()>;
    static constexpr Texts kTexts = {"IRB not detected", "SRB not detected", "SLYM not detected",
                                     "HAB not detected", "DN not detected",  "APB not detected"};
    // Checked first because kTexts has only the main types' slots; TypeIndex of a spare type would
    // fall past its end.
    if (IsSpareType(type)) return {};
    return kTexts[TypeIndex(type)];
}

std::string_view NotDetectedText(std::string_view type) {
    const std::optional<TesterType> known = TesterTypeFromName(type);
    return known ? NotDetectedText(*known) : std::string_view();
}

}  // namespace kolv
