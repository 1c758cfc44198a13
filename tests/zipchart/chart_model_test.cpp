// The chart model: which panels, rings, lines and numbers a sample shows, their colours, the
// legend information, the layout and stacking order, and the page copy.

#include "zipchart/chart_model.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "tests/zipchart/zip_fixture.h"

namespace kolv {
namespace {

using testing::ZipFixture;

// The ring fills the cases expect: red for the early reaction, yellow for medium and green for
// late, as the SLYM case at 28 C shows. A tester without a reaction stays white.
constexpr Rgb kPaleRed{255, 150, 150};
constexpr Rgb kPaleYellow{255, 255, 150};
constexpr Rgb kPaleGreen{150, 255, 150};

// A snapshot of the document plus the working position handed to ZipChartModel; position 0 stands
// for a place where no sample starts.
struct Built {
    std::string document;
    std::size_t position = 0;
};

// One scenario for the table-driven test below; the builder runs per case, so every case starts
// from a fresh fixture.
struct ChartCase {
    const char* what;
    std::function<Built()> build;
    bool zip = true;
    // Panels fill from 0 with no gaps, so the captions' count also says how many panels are
    // visible.
    std::vector<std::string> panels;     // captions of the panels shown, from panel 0
    // Rings absent from this map must be hidden, so the map lists every visible ring, not just the
    // coloured ones.
    std::map<int, Rgb> rings;            // every ring shown (its index 100..129) and its colour
    std::array<bool, 6> pumpTimeRows{};  // lbPTLoc(i) and lbDispPT(i) shown
};

// The document is copied into the returned value, so later changes to the fixture do not reach a
// built case.
Built Build(ZipFixture& f, std::size_t at) { return {f.document, at}; }

// Checks every panel's label and vial parts, every ring with its line and number, and the
// pump-time rows of one model against one case.
void ExpectChart(const ChartModel& model, const ChartCase& c) {
    EXPECT_EQ(model.zipSample, c.zip);
    for (int p = 0; p < kChartPanels; ++p) {
        SCOPED_TRACE("panel " + std::to_string(p));
        const bool shown = p < static_cast<int>(c.panels.size());
        const ChartElement* label = model.find(IndexedName("lbZIPBT", p));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->visible, shown);
        if (shown) {
            EXPECT_EQ(label->caption, c.panels[static_cast<std::size_t>(p)]);
        }
        // The five shapes of a vial must share the label's visibility, so a hidden panel leaves no
        // stray parts.
        for (const char* part : {"shCap", "shUpPost", "shConnect", "shDownPost", "shBottom"}) {
            EXPECT_EQ(model.find(IndexedName(part, p))->visible, shown) << part;
        }
    }
    // Thirty rings in all, six per panel over five panels; ring 100 + 6p + k is ring k of panel p,
    // so panel 1's first ring is 106.
    for (int ring = kFirstRingIndex; ring < kFirstRingIndex + 30; ++ring) {
        SCOPED_TRACE("ring " + std::to_string(ring));
        const ChartElement* e = model.find(IndexedName("shRing", ring));
        ASSERT_NE(e, nullptr);
        const auto expected = c.rings.find(ring);
        const bool shown = expected != c.rings.end();
        EXPECT_EQ(e->visible, shown);
        if (shown) {
            EXPECT_EQ(e->fill, expected->second);
        }
        // The indicator line and the number share a zero-based slot with their ring and must show
        // exactly when it does.
        const int slot = ring - kFirstRingIndex;
        EXPECT_EQ(model.find(IndexedName("lnPTInd", slot))->visible, shown);
        EXPECT_EQ(model.find(IndexedName("lbNumPT", slot))->visible, shown);
    }
    EXPECT_EQ(model.information.pumpTimeShown, c.pumpTimeRows);
}

TEST(ChartModelTest, PanelsRingsAndPumpTimeRowsFollowTheWorkingSample) {
    const std::vector<ChartCase> cases = {
        {"SRB and HAB only fill panels 0 and 1",
         [] {
             ZipFixture f;
             const std::size_t at = f.addSample("Well 7", "22 C", {30, 60, 90});
             // HAB is added before SRB, yet the panels still read SRB then HAB, so panel order
             // ignores the order testers were added.
             f.addTesters("HAB", {"00", "00", "00"});
             f.addTesters("SRB", {"00", "00", "00"});
             return Build(f, at);
         },
         true,
         {"SRB", "HAB"},
         {{100, kWhite}, {101, kWhite}, {102, kWhite}, {106, kWhite}, {107, kWhite}, {108, kWhite}},
         {true, true, true, false, false, false}},
        {"a type without its pump-time-1 tester gets no panel",
         [] {
             ZipFixture f;
             const std::size_t at = f.addSample("Well 7", "22 C", {30, 60});
             f.addTesters("IRB", {"00", "00"});
             f.addTesters("DN", {"00", "00"});
             // With DN's pump-time-1 tester gone, its remaining tester alone does not earn DN a
             // panel.
             f.removeTester("DN", 1);
             return Build(f, at);
         },
         true,
         {"IRB"},
         {{100, kWhite}, {101, kWhite}},
         {true, true, false, false, false, false}},
        {"slots 1, 2 and 4 draw rings 1 and 2 only",
         [] {
             ZipFixture f;
             const std::size_t at = f.addSample("Well 7", "22 C", {30, 60, 90, 120});
             f.addTesters("SLYM", {"00", "00", "00", "00"});
             // Rings stop at the first missing slot, so the fourth tester draws nothing. Four
             // pump-time rows still show, since four times are stored.
             f.removeTester("SLYM", 3);
             return Build(f, at);
         },
         true,
         {"SLYM"},
         {{100, kWhite}, {101, kWhite}},
         {true, true, true, true, false, false}},
        {"SLYM at 28 C: day 2 early, day 4 medium, day 5 late, no reaction white",
         [] {
             ZipFixture f;
             const std::size_t at = f.addSample("Well 7", "28 C", {15, 30, 45, 60});
             // At 28 C these days give early, medium and late; "00" means no reaction and leaves
             // the ring white.
             f.addTesters("SLYM", {"02", "04", "05", "00"});
             return Build(f, at);
         },
         true,
         {"SLYM"},
         {{100, kPaleRed}, {101, kPaleYellow}, {102, kPaleGreen}, {103, kWhite}},
         {true, true, true, true, false, false}},
        {"IRB at 22 C on day 7 is medium, and every type keeps its panel order",
         [] {
             ZipFixture f;
             const std::size_t at = f.addSample("Well 7", "22 C", {30});
             // The types are added in reverse of panel order, and APB, though it reacted, gets no
             // panel among the five.
             f.addTesters("DN", {"01"});
             f.addTesters("APB", {"01"});
             f.addTesters("HAB", {"09"});
             f.addTesters("SLYM", {"03"});
             f.addTesters("SRB", {"10"});
             f.addTesters("IRB", {"07"});
             return Build(f, at);
         },
         true,
         {"IRB", "SRB", "SLYM", "HAB", "DN"},
         {{100, kPaleYellow},
          {106, kPaleGreen},
          {112, kPaleRed},
          {118, kPaleGreen},
          {124, kPaleRed}},
         {true, false, false, false, false, false}},
        {"three pump times show three rows whatever rings are drawn",
         [] {
             ZipFixture f;
             const std::size_t at = f.addSample("Well 7", "22 C", {30, 60, 90});
             // One ring but three stored pump times: the rows follow the larger of the two, not
             // the ring count.
             f.addTesters("IRB", {"00"});
             return Build(f, at);
         },
         true,
         {"IRB"},
         {{100, kWhite}},
         {true, true, true, false, false, false}},
        {"a seventh tester of a type draws no ring in the next panel",
         [] {
             ZipFixture f;
             const std::size_t at = f.addSample("Well 7", "22 C", {5, 10});
             // Only six rings fit a panel; the seventh tester neither spills into ring 106 nor
             // adds a row, and six rings outnumber the two pump times.
             f.addTesters("IRB", {"00", "00", "00", "00", "00", "00", "01"});
             return Build(f, at);
         },
         true,
         {"IRB"},
         {{100, kWhite}, {101, kWhite}, {102, kWhite}, {103, kWhite}, {104, kWhite}, {105, kWhite}},
         {true, true, true, true, true, true}},
        {"a normal sample shows only the warnings",
         [] {
             ZipFixture f;
             // The false argument makes this an ordinary sample, so even a reacted IRB tester
             // draws nothing.
             const std::size_t at = f.addSample("Well 7", "22 C", {}, false);
             f.addTesters("IRB", {"02"});
             return Build(f, at);
         },
         false,
         {},
         {},
         {}},
        {"a position that holds no sample shows only the warnings",
         [] {
             ZipFixture f;
             f.addSample("Well 7", "22 C", {30});
             f.addTesters("IRB", {"02"});
             // Position 0 precedes the sample, so the lookup finds nothing there even though a ZIP
             // sample exists.
             return Build(f, 0);
         },
         false,
         {},
         {},
         {}},
        {"of two samples with one name, the one at the working position is drawn",
         [] {
             ZipFixture f;
             f.addSample("Well 7", "22 C", {30, 60});
             f.addTesters("IRB", {"01", "01"});
             // Both samples are named "Well 7"; only the HAB tester of the second shows, so the
             // model follows the position, not the name.
             const std::size_t at = f.addSample("Well 7", "22 C", {30});
             f.addTesters("HAB", {"00"});
             return Build(f, at);
         },
         true,
         {"HAB"},
         {{100, kWhite}},
         {true, false, false, false, false, false}},
    };
    for (const ChartCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Built built = c.build();
        const ChartModel model = ZipChartModel(built.document, built.position);
        ExpectChart(model, c);
        // Cases that are not ZIP samples must also leave every element hidden and the information
        // at its default.
        if (!c.zip) {
            EXPECT_EQ(model.information, ZipInformation{});
            for (const ChartElement& e : model.elements) EXPECT_FALSE(e.visible) << e.name;
        }
    }
}

TEST(ChartModelTest, InformationRepeatsTheSampleHeaderAndItsPumpTimes) {
    ZipFixture f;
    const std::size_t at = f.addSample("Well 7", "28 C", {15, 30, 45});
    f.setField("CO", "Turbid after 30 minutes");
    f.addTesters("IRB", {"00", "00", "00", "00"});

    // The information is read from the sample at the given position, its header fields unchanged.
    const ZipInformation info = ZipChartModel(f.document, at).information;
    EXPECT_EQ(info.sampleName, "Well 7");
    EXPECT_EQ(info.specificLocation, "Well 7");
    EXPECT_EQ(info.generalLocation, "North field");
    EXPECT_EQ(info.temperature, "28 C");
    EXPECT_EQ(info.startDate, "3/14/2006");
    EXPECT_EQ(info.startTime, "09:15");
    EXPECT_EQ(info.comment, "Turbid after 30 minutes");
    // Four rings, three stored pump times: the fourth row shows without a time.
    EXPECT_EQ(info.pumpTimeShown, (std::array<bool, 6>{true, true, true, true, false, false}));
    // A stored time becomes "N min."; a row shown only because of a ring gets an empty caption.
    EXPECT_EQ(info.pumpTimeCaptions,
              (std::array<std::string, 6>{"15 min.", "30 min.", "45 min.", "", "", ""}));

    // A damaged count never reaches past the six rows.
    f.setField("NP", "9");
    // A count of 9 is capped at the six rows.
    EXPECT_EQ(ZipChartModel(f.document, at).information.pumpTimeShown,
              (std::array<bool, 6>{true, true, true, true, true, true}));
    // A negative count falls back to the four rows the four rings need.
    f.setField("NP", "-2");
    EXPECT_EQ(ZipChartModel(f.document, at).information.pumpTimeShown,
              (std::array<bool, 6>{true, true, true, true, false, false}));
}

TEST(ChartModelTest, LayoutAndStackingOrder) {
    // EmptyChart gives the fixed screen layout with nothing visible, so places can be checked
    // without a sample.
    const ChartModel chart = EmptyChart();
    const struct {
        const char* name;
        TwipRect rect;
    } places[] = {
        {"shRing(100)", {1200, 960, 1455, 255}},
        {"shRing(105)", {0, 360, 3855, 1455}},
        {"shRing(129)", {0, 360 + 4320, 3855, 1455}},
        {"shRing(112)", {1200, 960 + 2160, 1455, 255}},
        {"lnPTInd(11)", {3960 + 120, 1080, 0, 840}},
        {"lbNumPT(6)", {3960 + 1320, 1920, 150, 255}},
        {"lbZIPBT(3)", {3960 + 2400, 360 + 2160, 1215, 495}},
        {"shCap(0)", {1680, 160, 495, 135}},
        {"shDownPost(4)", {1680, 1080 + 4320, 495, 975}},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.name);
        const ChartElement* e = chart.find(place.name);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->rect, place.rect);
    }

    // Back to front within panel 2: lower body, rings 6 to 1, upper body, cap, connection,
    // bottom, type label.
    auto order = [&](const std::string& name) {
        const ChartElement* e = chart.find(name);
        // An element's index in the vector is its drawing order, later ones on top; a missing name
        // gives -1.
        return e == nullptr ? -1 : static_cast<int>(e - chart.elements.data());
    };
    const std::vector<std::string> backToFront = {
        "shDownPost(2)", "shRing(117)", "shRing(116)", "shRing(115)",  "shRing(114)", "shRing(113)",
        "shRing(112)",   "shUpPost(2)", "shCap(2)",    "shConnect(2)", "shBottom(2)", "lbZIPBT(2)"};
    // Only neighbouring pairs are compared, which orders the whole list one step at a time.
    for (std::size_t i = 1; i < backToFront.size(); ++i) {
        EXPECT_LT(order(backToFront[i - 1]), order(backToFront[i]))
            << backToFront[i - 1] << " before " << backToFront[i];
    }
    // Each panel has 24 elements (six rings, six lines, six numbers, five vial parts and a label),
    // so the model holds nothing else.
    EXPECT_EQ(chart.elements.size(), std::size_t{5 * (6 + 6 + 6 + 6)});
}

TEST(ChartModelTest, PageCopiesTheChartInItsOwnLayoutAndGreysOnlyThePage) {
    ZipFixture f;
    const std::size_t at = f.addSample("Well 7", "28 C", {15, 30, 45, 60});
    f.addTesters("SLYM", {"02", "04", "05", "00"});
    f.addTesters("DN", {"01"});
    const ChartModel chart = ZipChartModel(f.document, at);

    // The flag chooses grey output; the source chart is left as it was, as the checks on chart
    // below show.
    const ChartModel colour = PageModel(chart, false);
    const ChartModel grey = PageModel(chart, true);
    // The page size is fixed in twips and does not depend on the sample.
    EXPECT_EQ(colour.width, 10695);
    EXPECT_EQ(colour.height, 7455);

    const struct {
        const char* ring;
        Rgb chartColour;
        Rgb greyColour;
    } rings[] = {{"shRing(100)", kPaleRed, {80, 80, 80}},
                 {"shRing(101)", kPaleYellow, {135, 135, 135}},
                 {"shRing(102)", kPaleGreen, {200, 200, 200}},
                 {"shRing(103)", kWhite, kWhite}};
    for (const auto& r : rings) {
        SCOPED_TRACE(r.ring);
        EXPECT_EQ(chart.find(r.ring)->fill, r.chartColour);
        EXPECT_EQ(colour.find(r.ring)->fill, r.chartColour);
        // In grey, earlier reactions turn darker: red becomes the darkest grey, green the
        // lightest, and white stays white.
        EXPECT_EQ(grey.find(r.ring)->fill, r.greyColour);
        EXPECT_TRUE(grey.find(r.ring)->visible);
    }
    // The vial keeps its black and white in grey output.
    EXPECT_EQ(grey.find("shUpPost(0)")->fill, kBlack);
    EXPECT_EQ(grey.find("shCap(0)")->fill, kWhite);

    // Same state, page places: rows 2640 apart and 120 higher, type labels at their own tops.
    for (const ChartElement& e : chart.elements) {
        // Every chart element has a page copy with the same visibility and caption; only the rects
        // may differ.
        const ChartElement* copy = colour.find(e.name);
        ASSERT_NE(copy, nullptr) << e.name;
        EXPECT_EQ(copy->visible, e.visible) << e.name;
        EXPECT_EQ(copy->caption, e.caption) << e.name;
    }
    // Ring 100 sits 120 twips higher on the page than on screen (840 against 960).
    EXPECT_EQ(colour.find("shRing(100)")->rect, (TwipRect{1200, 840, 1455, 255}));
    EXPECT_EQ(colour.find("shRing(124)")->rect, (TwipRect{1200, 840 + 5280, 1455, 255}));
    EXPECT_EQ(colour.find("lbZIPBT(0)")->rect.top, 200);
    EXPECT_EQ(colour.find("lbZIPBT(3)")->rect.top, 2835);
    EXPECT_EQ(colour.find("lbZIPBT(4)")->rect.top, 5475);

    // The information column.
    const struct {
        const char* name;
        const char* caption;
        TwipRect rect;
        bool visible;
    } labels[] = {
        {"lbSNZIP", "Well 7", {5640, 5280, 2055, 255}, true},
        {"lbTempZIP", "28 C", {6240, 6360, 1455, 255}, true},
        {"lbTimeZIP", "09:15", {6240, 7080, 1455, 255}, true},
        {"lbDispPT(3)", "60 min.", {9120, 6360, 1455, 255}, true},
        {"lbDispPT(4)", "", {9120, 6720, 1455, 255}, false},
        {"lbPTLoc(3)", "Pump Time 4:", {7920, 6360, 1140, 255}, true},
        {"lbPTLoc(4)", "Pump Time 5:", {7920, 6720, 1140, 255}, false},
        {"lbPTLoc(9)", "Temperature:", {3960, 6360, 2220, 255}, true},
        {"txCommentZIP", "", {7920, 480, 2655, 4455}, true},
    };
    for (const auto& l : labels) {
        SCOPED_TRACE(l.name);
        const ChartElement* e = colour.find(l.name);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->caption, l.caption);
        EXPECT_EQ(e->rect, l.rect);
        EXPECT_EQ(e->visible, l.visible);
    }
}

}  // namespace
}  // namespace kolv
