#pragma once
// What the "Interpret" page shows for the selected tester: the interpretation of its grid row
// (txAgg, txPop, txRCode, lbRCodeInterp) and, when ckRisks is ticked, the three risk figures of
// the whole working sample (txCorr, txPlug, txHeal). The page reads the row's captions and the
// temperature caption, calls InterpretPanelValues and shows the texts; it holds no rule of its
// own. Nothing here changes the document.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "interpret/interpretation.h"
#include "interpret/tester_record.h"

namespace kolv {

// The visible row (0 to 9) that Interpret reads: the selected tester less the grid's scroll
// value. Nothing when that row is not on screen; the panel then shows its help message
// (information icon, OK only) and keeps what it shows.
std::optional<int> InterpretedRow(int selectedTester, int gridTop);

struct PanelValues {
    Interpretation tester;  // txAgg, txPop, txRCode, lbRCodeInterp
    std::string corrosion;  // txCorr
    std::string plugging;   // txPlug
    std::string health;     // txHeal
};

// The panel after Interpret on a row whose type caption is `typeCaption` and whose day cells read
// `cells`, in a sample incubated at `temperatureCaption` ("22 C"). With `risks` (ckRisks ticked)
// the three figures of the sample that starts at `samplePosition` follow, read from that sample's
// own tester records (" 0" each when it has no reaction, or when no sample starts there);
// without, they are empty.
PanelValues InterpretPanelValues(std::string_view typeCaption, const DayCells& cells,
                                 std::string_view temperatureCaption, bool risks,
                                 std::string_view document, std::size_t samplePosition);

// EraseInterp: the panel when the selection changes or a day cell is right-clicked: every field
// empty but the family code, which keeps its text.
PanelValues ErasedPanel(const PanelValues& shown);

}  // namespace kolv
