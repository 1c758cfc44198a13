#include "zipchart/chart_model.h"

#include <utility>

#include "interpret/tester_record.h"
#include "store/document.h"

namespace kolv {
namespace {

constexpr int kPanelColumnTwips = 3960;  // panels 1 and 3 lie this far right of 0 and 2
constexpr int kChartRowTwips = 2160;     // panel rows of the "ZIP Chart" page
constexpr int kPageRowTwips = 2640;      // panel rows of the output page
constexpr int kPageRaiseTwips = 120;     // the page draws each panel this much higher
// Tops of the type labels on the output page, by panel row.
constexpr std::array<int, 3> kPageTypeLabelTops = {200, 2835, 5475};

constexpr int kTypeLabelTwips = 240;  // 12 points
constexpr int kTextTwips = 160;       // 8 points

// The geometry of one panel, as panel 0 has it; every other panel adds its offsets.
constexpr TwipRect kTypeLabel{2400, 360, 1215, 495};
constexpr TwipRect kCap{1680, 160, 495, 135};
constexpr TwipRect kUpPost{1680, 240, 495, 855};
constexpr TwipRect kConnect{1680, 1035, 495, 135};
constexpr TwipRect kDownPost{1680, 1080, 495, 975};
constexpr TwipRect kBottom{1680, 1995, 495, 135};

// Ring m (1 = innermost) and the pump-time indicator line and number below it.
constexpr TwipRect RingRect(int m) {
    return {1200 - 240 * (m - 1), 960 - 120 * (m - 1), 1455 + 480 * (m - 1), 255 + 240 * (m - 1)};
}
constexpr TwipRect IndicatorLine(int m) { return {1320 - 240 * (m - 1), 1080, 0, 840}; }
constexpr TwipRect SlotNumberRect(int m) { return {1320 - 240 * (m - 1), 1920, 150, 255}; }

constexpr TwipRect Moved(TwipRect r, int dx, int dy) {
    return {r.left + dx, r.top + dy, r.width, r.height};
}

ChartElement Shape(std::string name, ChartElementKind kind, TwipRect rect, Rgb fill) {
    ChartElement e;
    e.name = std::move(name);
    e.kind = kind;
    e.rect = rect;
    e.fill = fill;
    return e;
}

ChartElement Text(std::string name, ChartElementKind kind, TwipRect rect, std::string caption,
                  TextAlign align = TextAlign::Left) {
    ChartElement e;
    e.name = std::move(name);
    e.kind = kind;
    e.rect = rect;
    e.caption = std::move(caption);
    e.textTwips = kTextTwips;
    e.align = align;
    return e;
}

// Where the panels of a layout lie.
struct PanelPlacement {
    int dx = 0;            // offset of every element
    int dy = 0;            // offset of the vial, rings, lines and numbers
    int typeLabelTop = 0;  // top of lbZIPBT
};

PanelPlacement ChartPanel(int p) {
    const int row = p / 2;
    return {(p % 2) * kPanelColumnTwips, row * kChartRowTwips,
            kTypeLabel.top + row * kChartRowTwips};
}

PanelPlacement PagePanel(int p) {
    const int row = p / 2;
    return {(p % 2) * kPanelColumnTwips, row * kPageRowTwips - kPageRaiseTwips,
            kPageTypeLabelTops[static_cast<std::size_t>(row)]};
}

// The elements of all panels, hidden, back to front. Within a panel, front to back: the type
// label, the bottom, the connection and the cap of the vial, its upper body, the rings from ring
// 1 to ring 6, and the lower body at the very back. So the rings hide the lower body where they
// cross it, and the upper body stands in front of them. The pump-time lines and numbers lie in
// front of the rings.
void AddPanels(std::vector<ChartElement>& out, PanelPlacement (*placement)(int)) {
    for (int p = 0; p < kChartPanels; ++p) {
        const PanelPlacement at = placement(p);
        auto moved = [&](TwipRect r) { return Moved(r, at.dx, at.dy); };
        out.push_back(Shape(IndexedName("shDownPost", p), ChartElementKind::Rectangle,
                            moved(kDownPost), kBlack));
        for (int m = kRingsPerPanel; m >= 1; --m) {
            out.push_back(Shape(IndexedName("shRing", kFirstRingIndex + kRingsPerPanel * p + m - 1),
                                ChartElementKind::Oval, moved(RingRect(m)), kWhite));
        }
        for (int m = 1; m <= kRingsPerPanel; ++m) {
            const int index = kRingsPerPanel * p + m - 1;
            out.push_back(Shape(IndexedName("lnPTInd", index), ChartElementKind::Line,
                                moved(IndicatorLine(m)), kBlack));
            out.push_back(Text(IndexedName("lbNumPT", index), ChartElementKind::Label,
                               moved(SlotNumberRect(m)), std::to_string(m)));
        }
        out.push_back(
            Shape(IndexedName("shUpPost", p), ChartElementKind::Rectangle, moved(kUpPost), kBlack));
        out.push_back(Shape(IndexedName("shCap", p), ChartElementKind::Oval, moved(kCap), kWhite));
        out.push_back(
            Shape(IndexedName("shConnect", p), ChartElementKind::Oval, moved(kConnect), kBlack));
        out.push_back(
            Shape(IndexedName("shBottom", p), ChartElementKind::Oval, moved(kBottom), kBlack));
        ChartElement label = Text(
            IndexedName("lbZIPBT", p), ChartElementKind::Label,
            {kTypeLabel.left + at.dx, at.typeLabelTop, kTypeLabel.width, kTypeLabel.height}, {});
        label.textTwips = kTypeLabelTwips;
        label.bold = true;
        out.push_back(std::move(label));
    }
}

void Show(ChartModel& model, const std::string& name) {
    if (ChartElement* e = model.find(name)) e->visible = true;
}

}  // namespace

Rgb GreyShade(Rgb colour) {
    if (colour == AggColour(kHighAggressivity)) return kGreyHigh;
    if (colour == AggColour(kMediumAggressivity)) return kGreyMedium;
    if (colour == AggColour(kLowAggressivity)) return kGreyLow;
    return colour;
}

std::string IndexedName(std::string_view control, int index) {
    std::string name(control);
    name += '(';
    name += std::to_string(index);
    name += ')';
    return name;
}

const ChartElement* ChartModel::find(std::string_view name) const {
    for (const ChartElement& e : elements) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

ChartElement* ChartModel::find(std::string_view name) {
    return const_cast<ChartElement*>(std::as_const(*this).find(name));
}

ChartModel EmptyChart() {
    // Laid out once; every chart starts as a copy.
    static const ChartModel kEmpty = [] {
        ChartModel model;
        model.elements.reserve(kChartPanels * (4 * kRingsPerPanel + 6));
        AddPanels(model.elements, ChartPanel);
        return model;
    }();
    return kEmpty;
}

ChartModel ZipChartModel(std::string_view document, std::size_t workingPointer) {
    ChartModel model = EmptyChart();
    if (workingPointer >= document.size() ||
        document.substr(workingPointer, kStartSample.size()) != kStartSample) {
        return model;
    }
    const SampleSpan span = SampleSpanAt(document, workingPointer);
    const std::string_view sample = document.substr(span.begin, span.end - span.begin);
    const std::string_view header = document.substr(span.begin, span.headerEnd - span.begin);
    if (!IsZipSample(header)) return model;
    model.zipSample = true;

    ZipInformation& info = model.information;
    info.sampleName = std::string(Trimmed(SampleField(header, "SN")));
    info.specificLocation = std::string(SampleField(header, "SL"));
    info.generalLocation = std::string(SampleField(header, "GL"));
    info.temperature = std::string(SampleField(header, "TP"));
    info.startDate = std::string(SampleField(header, "CD"));
    info.startTime = std::string(SampleField(header, "CT"));
    info.comment = std::string(SampleField(header, "CO"));
    // Pump-time row i shows "30 min." for each stored pump time.
    const PumpTimes pumpTimes = ReadPumpTimes(header);
    for (int i = 0; i < pumpTimes.count; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        info.pumpTimeCaptions[slot] = std::to_string(pumpTimes.minutes[slot]) + " min.";
        info.pumpTimeShown[slot] = true;
    }

    const std::string_view records = RecordsSection(sample, info.sampleName);
    const std::string_view temperature = Trimmed(info.temperature);
    int panel = 0;
    for (const TesterType type : kChartTypes) {
        if (!HasTester(records, type, 1)) continue;
        const int p = panel++;
        ChartElement* label = model.find(IndexedName("lbZIPBT", p));
        label->caption = std::string(TypeName(type));
        label->visible = true;
        for (const char* part : {"shCap", "shUpPost", "shConnect", "shDownPost", "shBottom"}) {
            Show(model, IndexedName(part, p));
        }
        // Slot m has a ring while the testers 1 to m are all there; a panel has six rings, so
        // further testers of the type are not drawn.
        for (int m = 1; m <= kRingsPerPanel && HasTester(records, type, m); ++m) {
            const int index = kRingsPerPanel * p + m - 1;
            ChartElement* ring = model.find(IndexedName("shRing", kFirstRingIndex + index));
            ring->visible = true;
            const std::string_view record =
                FindTesterRecord(records, type, m).value_or(std::string_view{});
            const int day = DayValue(GetTextView(record, 0, OpenTag("D1"), CloseTag("D1")));
            ring->fill = day <= 0 ? kWhite : AggColour(AggClass(TypeName(type), temperature, day));
            Show(model, IndexedName("lnPTInd", index));
            Show(model, IndexedName("lbNumPT", index));
            info.pumpTimeShown[static_cast<std::size_t>(m - 1)] = true;
        }
    }
    return model;
}

ChartModel PageModel(const ChartModel& chart, bool blackAndWhite) {
    ChartModel page;
    page.zipSample = chart.zipSample;
    page.width = kPageWidthTwips;
    page.height = kPageHeightTwips;
    page.information = chart.information;
    page.elements.reserve(chart.elements.size() + 40);
    AddPanels(page.elements, PagePanel);

    // The chart state, element by element with the same name.
    for (ChartElement& e : page.elements) {
        const ChartElement* from = chart.find(e.name);
        if (from == nullptr) continue;
        e.visible = from->visible;
        e.caption = from->caption;
        e.fill = blackAndWhite && e.kind == ChartElementKind::Oval && e.name.starts_with("shRing")
                     ? GreyShade(from->fill)
                     : from->fill;
    }

    // The information column: the comment at the upper right, the sample's data and the pump
    // times at the lower right, every value with its caption in front of it.
    const ZipInformation& info = chart.information;
    auto addPair = [&](std::string captionName, std::string caption, std::string valueName,
                       std::string value, TwipRect valueRect, int captionLeft, bool shown) {
        constexpr int kGap = 60;
        ChartElement label = Text(
            std::move(captionName), ChartElementKind::Label,
            {captionLeft, valueRect.top, valueRect.left - kGap - captionLeft, valueRect.height},
            std::move(caption), TextAlign::Right);
        label.visible = shown;
        page.elements.push_back(std::move(label));
        ChartElement valueLabel =
            Text(std::move(valueName), ChartElementKind::Label, valueRect, std::move(value));
        valueLabel.visible = shown;
        page.elements.push_back(std::move(valueLabel));
    };

    ChartElement commentCaption = Text(IndexedName("lbPTLoc", 11), ChartElementKind::Label,
                                       {7920, 200, 2655, 255}, "Enter Comment:");
    commentCaption.visible = true;
    page.elements.push_back(std::move(commentCaption));
    ChartElement comment =
        Text("txCommentZIP", ChartElementKind::TextBox, {7920, 480, 2655, 4455}, info.comment);
    comment.visible = true;
    page.elements.push_back(std::move(comment));

    constexpr int kLeftColumn = 3960;
    const struct {
        int captionIndex;
        const char* caption;
        const char* valueName;
        const std::string& value;
        TwipRect rect;
    } fields[] = {
        {6, "Sample Name:", "lbSNZIP", info.sampleName, {5640, 5280, 2055, 255}},
        {7, "Specific Location:", "lbSLZIP", info.specificLocation, {5640, 5640, 2055, 255}},
        {8, "General Location:", "lbGLZIP", info.generalLocation, {5640, 6000, 2055, 255}},
        {9, "Temperature:", "lbTempZIP", info.temperature, {6240, 6360, 1455, 255}},
        {10, "Sample Start Date:", "lbDateZIP", info.startDate, {6240, 6720, 1455, 255}},
        {12, "Sample Start Time:", "lbTimeZIP", info.startTime, {6240, 7080, 1455, 255}},
    };
    for (const auto& f : fields) {
        addPair(IndexedName("lbPTLoc", f.captionIndex), f.caption, f.valueName, f.value, f.rect,
                kLeftColumn, true);
    }
    for (int i = 0; i < kPumpTimeSlots; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        addPair(IndexedName("lbPTLoc", i), "Pump Time " + std::to_string(i + 1) + ":",
                IndexedName("lbDispPT", i), info.pumpTimeCaptions[slot],
                {9120, 5280 + 360 * i, 1455, 255}, 7920, info.pumpTimeShown[slot]);
    }
    return page;
}

}  // namespace kolv
