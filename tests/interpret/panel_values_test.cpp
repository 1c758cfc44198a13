// What the "Interpret" page shows: the selected row's interpretation and the working sample's
// risk figures, the row Interpret reads, and what EraseInterp keeps.

#include "interpret/panel_values.h"

#include <gtest/gtest.h>

#include "tests/interpret/sample_fixture.h"
#include "tests/support/day_cells.h"

namespace {

using kolv::DayCells;
using kolv::PanelValues;
using kolv::testing::Cells;
using kolv::testing::SampleFixture;

// The interpretation comes from the row's type and cells at the given caption. When risks is true,
// the corrosion, plugging and health figures come from the sample that starts at the position, not
// from the row. So the NA1 row still shows Well 4's figures, and the samples on either side must
// not leak in.
TEST(InterpretPanelValues, TheRowAndTheRisksOfItsOwnSample) {
    SampleFixture f;
    f.addSample("Before", "36 C");
    f.addTester("SRB", {{"01", "BB"}});
    f.addSample("Well 4", "22 C");
    f.addTester("IRB", {{"02", "BC"}, {"04", "BC"}, {"04", "RC"}});
    f.addTester("NA1", {{"01", "QP"}});
    f.addSample("After", "36 C");
    f.addTester("APB", {{"01", "DY"}});
    const std::string& doc = f.document;
    const std::size_t well4 = doc.find(kolv::SampleStartMarker("Well 4"));

    const std::string bcLine = "BC - Brown Cloudy - Iron oxidizing bacteria;\r\n";
    const std::string rcLine = "RC - Red Cloudy - Enteric bacteria most active;\r\n";
    const DayCells irbRow = Cells({{2, "BC"}, {4, "BC RC"}});
    const struct {
        const char* name;
        const char* type;
        DayCells cells;
        bool risks;
        std::size_t position;
        // txAgg, txPop, txRCode, lbRCodeInterp, txCorr, txPlug, txHeal
        std::array<std::string, 7> fields;
    } cases[] = {
        // IRB: BC day 2 (1.8 / 8.1 / 0), BC day 4 (1.4 / 6.3 / 0), RC day 4 (2.1 / 1.4 / 3.5).
        {"IRB with risks",
         "IRB",
         irbRow,
         true,
         well4,
         {"High Aggressivity", " 141 T cfu/ml", "BC BC RC ", bcLine + bcLine + rcLine, " 2.1",
          " 8.1", " 3.5"}},
        {"IRB without risks",
         "IRB",
         irbRow,
         false,
         well4,
         {"High Aggressivity", " 141 T cfu/ml", "BC BC RC ", bcLine + bcLine + rcLine, "", "", ""}},
        {"a code of another type",
         "IRB",
         Cells({{3, "DY"}}),
         false,
         well4,
         {"High Aggressivity", kolv::Interpret("IRB", Cells({{3, "DY"}}), "22 C").population, "DY ",
          "IRB not detected", "", "", ""}},
        {"no reaction", "SRB", {}, false, well4, {"", "No Time Lag", "", "SRB not detected"}},
        {"a spare type with risks",
         "NA1",
         Cells({{1, "QP"}}),
         true,
         well4,
         {"", "No Time Lag", "", "", " 2.1", " 8.1", " 3.5"}},
        {"no tester in the row", "", {}, false, well4, {"", "No Time Lag"}},
        {"no sample at the position",
         "",
         {},
         true,
         well4 + 1,
         {"", "No Time Lag", "", "", " 0", " 0", " 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PanelValues v =
            kolv::InterpretPanelValues(c.type, c.cells, "22 C", c.risks, doc, c.position);
        const std::array<std::string, 7> fields = {v.tester.aggressivity,
                                                   v.tester.population,
                                                   v.tester.familyCode,
                                                   v.tester.reactions,
                                                   v.corrosion,
                                                   v.plugging,
                                                   v.health};
        // Cases with fewer than seven strings leave the remaining fields empty, which is what
        // risks set to false produces.
        EXPECT_EQ(fields, c.fields);
    }

    // EraseInterp empties every field but the family code.
    const PanelValues shown = kolv::InterpretPanelValues("IRB", irbRow, "22 C", true, doc, well4);
    // Erasing keeps only the family code.
    const PanelValues erased = kolv::ErasedPanel(shown);
    EXPECT_EQ(erased.tester.familyCode, "BC BC RC ");
    for (const std::string& field :
         {erased.tester.aggressivity, erased.tester.population, erased.tester.reactions,
          erased.corrosion, erased.plugging, erased.health}) {
        EXPECT_EQ(field, "");
    }
}

// The row is selectedTester minus gridTop when that lies from 0 to 9, and nullopt otherwise. For
// example, 12 at top 3 gives 9, while 2 at top 3 gives -1 and so nullopt.
TEST(InterpretPanelValues, InterpretReadsTheSelectedRowOnlyWhileItIsVisible) {
    const struct {
        int selectedTester;
        int gridTop;
        std::optional<int> row;
    } cases[] = {
        {0, 0, 0}, {9, 0, 9}, {10, 0, std::nullopt}, {5, 3, 2}, {12, 3, 9}, {2, 3, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.selectedTester) + " at " + std::to_string(c.gridTop));
        EXPECT_EQ(kolv::InterpretedRow(c.selectedTester, c.gridTop), c.row);
    }
}

}  // namespace
