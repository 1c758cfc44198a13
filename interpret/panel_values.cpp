/*
 * Feeds the Interpret page. InterpretedRow maps the selection onto a visible grid row.
 * InterpretPanelValues runs Interpret on that row and, when asked, adds the sample's risk figures.
 * ErasedPanel clears everything but the family code.
 */
#include "interpret/panel_values.h"

#include "interpret/risks.h"
#include "store/data_file.h"

namespace kolv {

namespace {

constexpr int kVisibleRows = 10;

}  // namespace

std::optional<int> InterpretedRow(int selectedTester, int gridTop) {
    // Widened so the subtraction cannot overflow. Selected 12 at top 5 gives row 7; at top 2 it
    // gives 10, which is off screen.
    const long long row = static_cast<long long>(selectedTester) - gridTop;
    if (row < 0 || row >= kVisibleRows) return std::nullopt;
    return static_cast<int>(row);
}

PanelValues InterpretPanelValues(std::string_view typeCaption, const DayCells& cells,
                                 std::string_view temperatureCaption, bool risks,
                                 std::string_view document, std::size_t samplePosition) {
    PanelValues values;
    values.tester = Interpret(typeCaption, cells, temperatureCaption);
    if (!risks) return values;
    RiskFigures figures;
    // Risks are read only when a sample start marker sits exactly at samplePosition; otherwise the
    // default figures are formatted.
    if (samplePosition < document.size() &&
        document.substr(samplePosition, kStartSample.size()) == kStartSample) {
        figures = CalcRisksAt(document, samplePosition);
    }
    values.corrosion = RiskText(figures.corrosion);
    values.plugging = RiskText(figures.plugging);
    values.health = RiskText(figures.health);
    return values;
}

PanelValues ErasedPanel(const PanelValues& shown) {
    PanelValues erased;
    erased.tester.familyCode = shown.tester.familyCode;
    return erased;
}

}  // namespace kolv
