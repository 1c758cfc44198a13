#pragma once
// The reaction-code catalogue: the meaning of every two-letter reaction code of every tester type,
// in the order in which the code menu offers the codes of a type. The interpretation panel, the
// text report and the spreadsheet export print these lines as they stand.

#include <array>
#include <string_view>

#include "store/tester_types.h"

namespace kolv {

struct CatalogueEntry {
    std::string_view type;
    std::string_view code;
    std::string_view text;
};

inline constexpr std::array<CatalogueEntry, 23> kCatalogue = {{
    {"IRB", "BC", "BC - Brown Cloudy - Iron oxidizing bacteria;"},
    {"IRB", "BG", "BG - Brown Gel - Iron oxidizing dense slime forming bacteria;"},
    {"IRB", "BL", "BL - Black Liquid - Complex bacterial community including enteric types;"},
    {"IRB", "BR",
     "BR - Brown Ring - Highly aerobic iron oxidizing bacteria could include sheath formers and "
     "Gallionella;"},
    {"IRB", "CL", "CL - Clouded Growth - Aerobic bacteria present;"},
    {"IRB", "FO", "FO - Foam around KOLV ball - Anaerobic bacteria present;"},
    {"IRB", "GC", "GC - Green Cloudy - Aerobic Pseudomonad bacteria most active;"},
    {"IRB", "RC", "RC - Red Cloudy - Enteric bacteria most active;"},
    {"IRB", "DG", "DG - Dense Dark Green Gel - Iron reducing bacteria active;"},
    {"SRB", "BB", "BB - Black in KOLV Base - Anaerobic SRB dominate in deeply set porous media;"},
    {"SRB", "BT",
     "BT - Black Top around KOLV ball - SRB are active anaerobically within deeply set aerobic "
     "bacterial growths;"},
    {"HAB", "UP",
     "UP - Blue color bleaches from the bottom up - Aerobic bacteria actively degrading organics;"},
    {"HAB", "DO",
     "DO - Blue color bleaches from below the KOLV ball downwards - Anaerobic bacteria actively "
     "degrading organics;"},
    {"SLYM", "DS",
     "DS - Dense Slime forms in the base of the KOLV tester - Dense slime forming bacteria;"},
    {"SLYM", "SR",
     "SR - Slime ring around KOLV ball - Aerobic slime forming bacteria capable forming plugs at "
     "redox fronts;"},
    {"SLYM", "CP",
     "CP - Floating Cloudy Plates - Bacteria actively forming temporary slime clouds at specific "
     "redox potentials;"},
    {"SLYM", "CL", "CL - Clouded Growth - Slime forming bacteria active;"},
    {"SLYM", "BL",
     "BL - Black Liquid - Complex slime forming bacterial community including enteric types;"},
    {"SLYM", "TH", "TH - Slime threads form within KOLV tester - Slime thread bacteria active;"},
    {"SLYM", "PB", "PB - Pale Blue Glow in U.V. light - Pseudomonas aeruginosa present;"},
    {"SLYM", "GY", "GY - Greenish Yellow Glow in U.V. light - Pseudomonas fluorescens present;"},
    {"DN", "FO",
     "FO - Foam collar around the KOLV ball - Nitrate reducing bacteria active (denitrifiers);"},
    {"APB", "DY",
     "DY - Dirty Yellow Colour - Acid producing bacteria (anaerobic fermenters) are dominant;"},
}};

// The catalogue text of a code of a type (both compared exactly), or an empty view when the pair
// is not in the catalogue.
std::string_view RC2Text(std::string_view type, std::string_view code);
std::string_view RC2Text(TesterType type, std::string_view code);

// What a code of a type looks like, in a few words: the part of its catalogue text between the
// code and the next " - " ("Brown Cloudy" for IRB BC). Empty when the pair is not catalogued.
std::string_view CodeMeaning(std::string_view type, std::string_view code);
std::string_view CodeMeaning(TesterType type, std::string_view code);

// "IRB not detected" and so on for the six catalogued types; empty for the spare types and
// anything else.
std::string_view NotDetectedText(std::string_view type);
std::string_view NotDetectedText(TesterType type);

}  // namespace kolv
