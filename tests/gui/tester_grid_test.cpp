// The tester grid in the real window: adding, deleting and replicating testers, the numbers they
// get in the document, the family-code and ZIP limits, and the selection across scrolling.

#include "tests/gui/grid_window.h"

#include <QApplication>
#include <QWheelEvent>

namespace {

using kolv::TesterType;

// Text of the prompt Delete raises when no displayed row is selected. The scrolling test compares
// it word for word, so it must match the window's wording exactly.
const QString kNoSelection = QStringLiteral(
    "Please select one of the currently displayed KOLVs to delete by clicking on the Select "
    "circle at the left of its row.  If the KOLV to be deleted is not displayed, scroll through "
    "the list until it is and select it then.");

// Only the marker reader is added here. The helpers used below (open, add, select, click,
// shownRows, doc, record, field, place, prompts) are used without being defined in this file.
class TesterGridTest : public GridWindowTest {
  protected:
    // The count markers of the IRB block of the working sample, in order.
    std::vector<std::string> irbCountMarkers() {
        // The view is limited to what SampleRecordsView returns for the working pointer, so
        // markers belonging to other samples are not counted.
        const std::string_view records =
            kolv::SampleRecordsView(doc(), window->state().Working.workingPointer);
        std::vector<std::string> out;
        // Each search restarts one character past the last hit, so every occurrence is collected
        // once, in document order. A view with no marker gives an empty vector.
        for (std::size_t at = records.find("~<NIRB~"); at != std::string_view::npos;
             at = records.find("~<NIRB~", at + 1)) {
            // Eleven characters take the whole marker: "~<NIRB~" is 7, two digits make 9, and ">~"
            // makes 11, as in "~<NIRB~03>~".
            out.emplace_back(records.substr(at, 11));
        }
        return out;
    }
};

TEST_F(TesterGridTest, AddAndDeleteNumberTestersAsTheFileExpects) {
    open({Sample("Well 4", "22 C")});
    EXPECT_TRUE(shownRows().empty());
    EXPECT_FALSE(find<QAbstractButton>("buDelKOLV")->isEnabled());
    // The second argument adds several testers of one type in a single step.
    add(TesterType::IRB, 3);
    // The selected tester starts as the first one.
    EXPECT_EQ(shownRows(), (std::vector<std::string>{"IRB|01||x", "IRB|02||", "IRB|03||"}));
    EXPECT_TRUE(window->state().DirtyFlag);
    // The ID field holds the tester's two-digit number, matching the label shown in the row.
    EXPECT_EQ(field(record(TesterType::IRB, 3), "ID"), "03");
    EXPECT_EQ(field(record(TesterType::IRB, 3), "D6"), "00");

    // A cancelled question changes nothing.
    prompts.answers = {PromptAnswer::Cancel};
    // A snapshot of the whole document, so the check after the cancel proves no byte changed.
    const std::string before(doc());
    // Rows are counted from zero, so row 1 is IRB-02.
    select(1);
    click("buDelKOLV");
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0].text,
              "You have indicated that you wish to delete the KOLV labeled IRB-02. Is this "
              "correct? (This action cannot be undone.)");
    // This title differs from the one on the no-selection prompt in the scrolling test; both are
    // checked verbatim.
    EXPECT_EQ(prompts.messages()[0].title, "KOLV-Ware 2006");
    EXPECT_EQ(prompts.messages()[0].icon, PromptIcon::Question);
    EXPECT_EQ(doc(), before);

    // A gap left by a lower number stays; the highest number is free again once deleted.
    prompts.answers = {PromptAnswer::Ok};
    // The second scripted answer is Ok, so this click deletes IRB-02. The next add gets 04, not
    // the freed 02.
    click("buDelKOLV");
    add(TesterType::IRB);
    // The selection is a place in the list, now IRB-03's.
    EXPECT_EQ(shownRows(), (std::vector<std::string>{"IRB|01||", "IRB|03||x", "IRB|04||"}));
    // The IRB block carries a 00 marker ahead of one marker per tester, and 02 no longer appears
    // among them.
    EXPECT_EQ(irbCountMarkers(), (std::vector<std::string>{"~<NIRB~00>~", "~<NIRB~01>~",
                                                           "~<NIRB~03>~", "~<NIRB~04>~"}));
    prompts.answers = {PromptAnswer::Ok};
    // Row 2 is IRB-04, the highest number. Once it is deleted, the next add reuses 04, and the
    // selection stays at list place 2.
    select(2);
    click("buDelKOLV");
    add(TesterType::IRB);
    EXPECT_EQ(shownRows(), (std::vector<std::string>{"IRB|01||", "IRB|03||", "IRB|04||x"}));
    // Checks that both scripted answers were consumed, so no prompt was skipped.
    EXPECT_TRUE(prompts.allUsed());
}

TEST_F(TesterGridTest, ScrollingMovesTheRowsAndTheSelectionFollowsItsTester) {
    open({Sample("Well 4", "22 C")});
    add(TesterType::IRB, 7);
    add(TesterType::SRB, 3);
    // Seven IRB plus three SRB fill the ten visible rows exactly, so there is nothing to scroll.
    // The eleventh tester makes the maximum 1.
    EXPECT_EQ(place()->maximum(), 0);
    add(TesterType::SRB);
    EXPECT_EQ(place()->maximum(), 1);
    // At top 1 the rows shown are the second to the eleventh tester, from IRB-02 to SRB-04.
    place()->setValue(1);
    EXPECT_EQ(shownRows().front(), "IRB|02||");
    EXPECT_EQ(shownRows().back(), "SRB|04||");
    // The selected first tester is out of view: Delete asks for a visible selection.
    prompts.answers = {PromptAnswer::Ok};
    const std::string before(doc());
    click("buDelKOLV");
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0].text, kNoSelection);
    EXPECT_EQ(prompts.messages()[0].title, "KOLVWARE v5");
    EXPECT_EQ(doc(), before);
    // Eleven plus two makes thirteen testers, and with ten rows in view the maximum is 13 - 10 =
    // 3.
    add(TesterType::SRB, 2);  // thirteen testers
    ASSERT_EQ(place()->maximum(), 3);

    place()->setValue(2);
    // With the top at 2, visible row 3 is tester 2 + 3 = 5, counted from zero.
    select(3);
    EXPECT_EQ(window->state().SelectedTester, 5);
    struct Case {
        int top;
        int checkedRow;  // -1: the selected tester is out of view
    };
    // The checked row is always 5 minus the top: top 0 gives row 5, top 3 gives row 2, top 1 gives
    // row 4. Only that row's Select button may be checked.
    for (const Case& c : {Case{0, 5}, Case{3, 2}, Case{1, 4}}) {
        SCOPED_TRACE(c.top);
        place()->setValue(c.top);
        for (int r = 0; r < 10; ++r) {
            EXPECT_EQ(find<QAbstractButton>(at("opRecSel", r))->isChecked(), r == c.checkedRow)
                << r;
        }
    }
    // The scrolled grid also adds where it stands and keeps showing its rows.
    EXPECT_EQ(shownRows().size(), 10);
}

TEST_F(TesterGridTest, MouseWheelOverTheSheetScrollsItsTesters) {
    open({Sample("Well 4", "22 C")});
    add(TesterType::IRB, 10);
    add(TesterType::SRB, 3);
    // Ten IRB plus three SRB makes thirteen testers, so the top ranges from 0 to 3.
    ASSERT_EQ(place()->maximum(), 3);
    // A wheel turned over a day cell reaches the sheet, as the cell takes no wheel events.
    QWidget* cell = find<QWidget>("lbRC(15)");
    QWidget* sheet = find<QWidget>("testerGrid");
    auto turn = [&](int delta) {
        // The cell's centre is mapped into the sheet's coordinates, because the event is sent to
        // the sheet directly.
        const QPointF at = cell->mapTo(sheet, QPointF(cell->width() / 2.0, cell->height() / 2.0));
        QWheelEvent wheel(at, sheet->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(sheet, &wheel);
    };
    struct Case {
        int delta;  // 120 a notch, up is positive
        int top;
    };
    // Starting from top 0: -120 is one notch down, giving 1. The first -60 is half a notch and
    // leaves 1. The second -60 completes the notch and gives 2. -600 is five notches but stops at
    // the maximum, 3. +240 is two notches up, giving 1.
    for (const Case& c : {Case{-120, 1}, Case{-60, 1}, Case{-60, 2}, Case{-600, 3}, Case{240, 1}}) {
        SCOPED_TRACE(c.delta);
        turn(c.delta);
        EXPECT_EQ(place()->value(), c.top);
    }
    EXPECT_EQ(shownRows().front(), "IRB|02||");
}

TEST_F(TesterGridTest, ZipSampleAddsOneTesterPerPumpTime) {
    // A ZIP sample with three pump times, so a single add creates three testers whose notes are
    // the times.
    open({ZipSample("Well 7", {15, 30, 60})});
    EXPECT_FALSE(find<QLineEdit>(at("txUserNotes", 0))->isEnabled());
    add(TesterType::IRB);
    EXPECT_EQ(shownRows(), (std::vector<std::string>{"IRB|01| 15 min.|x", "IRB|02| 30 min.|",
                                                     "IRB|03| 60 min.|"}));
    EXPECT_EQ(field(record(TesterType::IRB, 2), "UN"), " 30 min.");
    EXPECT_EQ(field(record(TesterType::IRB, 3), "ID"), "03");
    // Of the eight add buttons, only those numbered 1 to 4 stay enabled for a ZIP sample.
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        auto* button = find<QAbstractButton>(at("buAddKolv", i));
        EXPECT_EQ(button->isEnabled(), i >= 1 && i <= 4);
        EXPECT_EQ(button->toolTip().isEmpty(), button->isEnabled());  // disabled ones say why
    }
    EXPECT_FALSE(find<QAbstractButton>("buReplicate")->isEnabled());
    EXPECT_EQ(find<QAbstractButton>("buReplicate")->toolTip(),
              "Replicate is for samples that use family codes");
    EXPECT_FALSE(find<QAbstractButton>("buDelKOLV")->isEnabled());
    EXPECT_EQ(find<QAbstractButton>("buDelKOLV")->toolTip(),
              "Testers of a ZIP sample cannot be deleted");
    for (int r = 0; r < 3; ++r) EXPECT_FALSE(find<QLineEdit>(at("txUserNotes", r))->isEnabled());
}

TEST_F(TesterGridTest, FamilyCodesAllowTwoTestersThenReplicate) {
    // With family codes on, one IRB disables add button 0, and one SRB then disables all eight.
    // Replicate gives each type its 02.
    open({Sample("Well 4", "22 C", /*familyCodes=*/true)});
    EXPECT_EQ(find<QLabel>("lbUseFamilyCodes")->text(), "F.Codes ON");
    add(TesterType::IRB);
    EXPECT_FALSE(find<QAbstractButton>(at("buAddKolv", 0))->isEnabled());
    EXPECT_TRUE(find<QAbstractButton>(at("buAddKolv", 1))->isEnabled());
    add(TesterType::SRB);
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(find<QAbstractButton>(at("buAddKolv", i))->isEnabled());
    EXPECT_TRUE(find<QAbstractButton>("buReplicate")->isEnabled());
    EXPECT_FALSE(find<QAbstractButton>("buDelKOLV")->isEnabled());

    click("buReplicate");
    EXPECT_EQ(shownRows(),
              (std::vector<std::string>{"IRB|01||x", "IRB|02||", "SRB|01||", "SRB|02||"}));
    EXPECT_EQ(field(record(TesterType::SRB, 2), "ID"), "02");
}

TEST_F(TesterGridTest, SwitchingSamplesShowsEachSampleFromItsFirstTester) {
    open({Sample("Well 4", "22 C"), Sample("Well 5", "12 C")});
    // Eleven testers need one step of scrolling, so setValue(1) moves the view off the first
    // tester.
    add(TesterType::IRB, 11);
    place()->setValue(1);
    const std::size_t first = window->state().Working.workingPointer;
    // The second sample is found by the offset of its start marker.
    const auto second = doc().find("~<START SAMPLE~Well 5>");
    ASSERT_TRUE(window->controller().setWorkingSample(second));
    EXPECT_TRUE(shownRows().empty());
    EXPECT_EQ(find<QLabel>("lbSampName")->text(), "Well 5");
    EXPECT_EQ(find<QLabel>("lbTemp")->text(), "12 C");
    ASSERT_TRUE(window->controller().setWorkingSample(first));
    // Coming back resets the scroll to the top and selects the first tester again, whatever the
    // earlier view was.
    EXPECT_EQ(place()->value(), 0);
    EXPECT_EQ(shownRows().front(), "IRB|01||x");
}

}  // namespace
