#pragma once
// The interpretation of one tester from what its grid row shows: aggressivity of the first
// reaction, population estimate, family code and one catalogue line per reaction code.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "interpret/tester_record.h"
#include "store/tester_types.h"

namespace kolv {

struct Interpretation {
    std::string aggressivity;  // txAgg: AggTX of the first reaction, or empty
    std::string population;    // txPop: CalcPop's estimate and " cfu/ml", or "No Time Lag"
    std::string familyCode;    // txRCode: every code in day order, each followed by one blank
    std::string reactions;     // lbRCodeInterp: catalogue lines, each ended by CR LF, or the
                               // type's not-detected text
};

// Interprets a tester from its type caption (IRB, SRB, ..., matched by substring), the captions
// of its ten day cells and the sample's temperature caption ("22 C"). A caption that names none
// of the six catalogued types leaves everything empty but the population, "No Time Lag".
Interpretation Interpret(std::string_view typeCaption, const DayCells& cells,
                         std::string_view temperatureCaption);

// One tester of a sample, interpreted from the document as the panel interprets it once the grid
// shows the tester: the record's type field (BT) as the type caption, its day cells as the grid
// fills them, and the sample's own temperature field (TP). Nothing when the sample has no such
// tester. Reads only inside that sample, so a damaged neighbour never lends it a field.
std::optional<Interpretation> InterpretTester(std::string_view document, std::size_t samplePosition,
                                              TesterType type, int number);

}  // namespace kolv
