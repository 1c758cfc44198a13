#pragma once
// The ZIP chart as data: every drawing element of the chart, with its control name, its place in
// twips (1/1440 inch; 15 twips are one pixel at 96 dpi) and its state, and the information that
// the ZIP legend repeats. ZipChartModel computes it for the working sample; the chart view, the
// legend, the output page and the command line only apply or paint it, so this is the one place
// that decides what the chart shows.
//
// A ZIP sample holds one tester per pump time for each tester type. The chart gives each of the
// types IRB, SRB, SLYM, HAB and DN that has a pump-time-1 tester a panel: a tester vial with up
// to six rings around it, ring 1 (innermost) for pump time 1. A ring is coloured by the
// aggressivity class of its tester's first reaction day, white while the tester has not reacted.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "interpret/aggressivity.h"
#include "store/data_file.h"

namespace kolv {

inline constexpr int kChartPanels = 5;
inline constexpr int kRingsPerPanel = 6;
inline constexpr int kFirstRingIndex = 100;  // shRing(100) is ring 1 of panel 0

// The extent of the chart on the "ZIP Chart" page and of the output page, in twips.
inline constexpr int kChartWidthTwips = 7920;
inline constexpr int kChartHeightTwips = 6600;
inline constexpr int kPageWidthTwips = 10695;
inline constexpr int kPageHeightTwips = 7455;

// Ring colours by aggressivity class, and the grey shades that black-and-white output uses.
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kGreyHigh{80, 80, 80};
inline constexpr Rgb kGreyMedium{135, 135, 135};
inline constexpr Rgb kGreyLow{200, 200, 200};

// The grey shade of a ring colour for a black-and-white printer: the three class colours become
// dark, middle and light grey; any other colour (white) stays as it is.
Rgb GreyShade(Rgb colour);

enum class ChartElementKind { Label, Oval, Rectangle, Line, TextBox };
enum class TextAlign { Left, Center, Right };

struct TwipRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const TwipRect&, const TwipRect&) = default;
};

struct ChartElement {
    std::string name;  // the control's name and index: "shRing(100)", "lbZIPBT(0)", "lbSNZIP"
    ChartElementKind kind = ChartElementKind::Label;
    // Ovals, rectangles, labels and text boxes fill this box. A line runs from its top left
    // corner to (left + width, top + height).
    TwipRect rect;
    Rgb fill = kWhite;    // back colour of an oval or rectangle (always outlined in black)
    std::string caption;  // text of a label or text box, Windows-1252
    int textTwips = 160;  // character height of the text (160 twips = 8 points)
    bool bold = false;
    TextAlign align = TextAlign::Left;
    bool visible = false;
};

// What the ZIP legend and the output page repeat of the working sample.
struct ZipInformation {
    std::string sampleName;        // lbSNZIP (trimmed)
    std::string specificLocation;  // lbSLZIP
    std::string generalLocation;   // lbGLZIP
    std::string temperature;       // lbTempZIP
    std::string startDate;         // lbDateZIP: the date received, shown as the start date
    std::string startTime;         // lbTimeZIP
    std::string comment;           // txCommentZIP
    // Pump-time row i: lbPTLoc(i) "Pump Time i+1:" and lbDispPT(i), shown for each stored pump
    // time and for every pump-time slot that has a ring.
    std::array<bool, kPumpTimeSlots> pumpTimeShown{};
    // lbDispPT(i): "30 min." for a stored pump time; empty for a slot beyond the stored count.
    std::array<std::string, kPumpTimeSlots> pumpTimeCaptions;
    friend bool operator==(const ZipInformation&, const ZipInformation&) = default;
};

struct ChartModel {
    // Whether the working sample is a ZIP sample. When false, nothing of the chart, the legend
    // or the chart buttons shows, only the warnings lbWarnNoZIP and lbWarnNoZIP2.
    bool zipSample = false;
    int width = kChartWidthTwips;  // the area the elements are laid out in, twips
    int height = kChartHeightTwips;
    Rgb background = kWhite;
    // Every element, shown or hidden, in painting order: later elements lie on top.
    std::vector<ChartElement> elements;
    ZipInformation information;

    // The element of that control name, or null.
    const ChartElement* find(std::string_view name) const;
    ChartElement* find(std::string_view name);
};

// "shRing(100)": a control name with its array index.
std::string IndexedName(std::string_view control, int index);

// The tester types that can have a chart panel, in panel order. APB and the spares never do.
inline constexpr const auto& kChartTypes = kChartTesterTypes;
static_assert(kChartTypes.size() == kChartPanels);

// The chart with every element hidden and every ring white, laid out for the "ZIP Chart" page.
ChartModel EmptyChart();

// ZIPUpDate: the chart and the legend information of the sample whose start marker lies at
// `workingPointer`. Reads only inside that sample. A position that holds no sample, and a sample
// whose ZI field is not 1, give the empty chart of a normal sample.
ChartModel ZipChartModel(std::string_view document, std::size_t workingPointer);

// The output page: the chart state copied element by element onto the page layout (10695 x 7455
// twips, rows 2640 apart, the information in a column on the right), with the rings in their
// grey shades when `blackAndWhite`. The chart itself is left as it is.
ChartModel PageModel(const ChartModel& chart, bool blackAndWhite);

}  // namespace kolv
