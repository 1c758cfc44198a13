/*
 * Lays out and paints a trend chart and its table with QPainter, measuring everything in layout
 * units of 1/96 inch, and turns the result into printed pages, a raster picture, PNG bytes or PDF
 * bytes. LayoutChart works out the rectangles for the title, note, frame, plot and key from font
 * metrics. DrawAxes, DrawKey and PaintTrendChart then paint into those rectangles, placing each
 * point's fractions through At. LayOutTable sizes the columns once for a given width, and
 * PaintTable draws any run of rows with that layout, so the page and picture paths can split or
 * cut a table while every part keeps the same column widths. The page and picture paths first
 * scale the painter by the device's dots per inch over 96. The byte helpers write into an
 * in-memory QBuffer and report a failure through an optional error string.
 */
#include "trends/trend_paint.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "store/text_codec.h"

namespace {

// The page and picture paths divide a device's dots per inch by this to get the painter scale; 192
// dpi, for example, gives a scale of 2.
constexpr double kLayoutDpi = 96;
constexpr double kMargin = 10;
constexpr double kPlotPad = 10;  // inside the frame above 10^9 and below 10^1: markers show whole
constexpr double kTickLength = 4;
constexpr double kDateTickSpacing = 54;  // room each date label needs
constexpr double kLegendGlyph = 30;
constexpr double kLegendGap = 16;
constexpr double kCellPad = 4;
constexpr double kPictureWidth = 1100;
constexpr double kPictureChartHeight = 520;
// The share of the first page's height given to the chart; on a page 700 units tall the chart gets
// 434, and the table starts 6 units below it.
constexpr double kPageChartShare = 0.62;

const QColor kFrameColour(90, 90, 90);
const QColor kGridColour(228, 228, 228);
const QColor kTextColour(0, 0, 0);
const QColor kHeaderFill(232, 232, 232);
const QColor kStripeFill(247, 247, 247);
const QColor kCellLine(205, 205, 205);

// Every text drawn or measured here goes through this conversion, so measured widths and drawn
// text always agree.
QString Text(std::string_view cp1252) { return QString::fromStdString(kolv::Cp1252ToUtf8(cp1252)); }

QColor Colour(kolv::Rgb c) { return QColor(c.red, c.green, c.blue); }

// Starts from the application font and sets a pixel size, so font sizes are given in the same
// layout units as every other measure here.
QFont FontOf(int pixels, bool bold = false) {
    QFont font = QGuiApplication::font();
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QFont TitleFont() { return FontOf(15, true); }
QFont LabelFont() { return FontOf(11); }
QFont HeaderFont() { return FontOf(11, true); }

// ---- Chart layout ------------------------------------------------------------------------------

enum class KeyKind { Series, Class, Risk };

// One legend entry: KeyItems fills in the kind, index and text, FlowKey sets `box`, and DrawKey
// paints from all four.
struct KeyItem {
    KeyKind kind;
    std::size_t index;  // series or risk line; the class for Class (0 for no reaction)
    QString text;
    QRectF box;  // where it is drawn
};

// Built by LayoutChart; `note` stays an empty rectangle when the chart has no note, and
// PaintTrendChart checks chart.note rather than the rectangle.
struct ChartLayout {
    QRectF title;
    QRectF note;
    QRectF frame;  // the plot's frame
    QRectF plot;   // what the fractions map to: the frame without its top and bottom pad
    std::vector<KeyItem> key;
};

// Returns 0 for no ticks. LayoutChart and DrawAxes call it with the same font, so the margin
// reserved for the labels and the position of the axis title agree.
double WidestLabel(const std::vector<kolv::AxisTick>& ticks, const QFontMetricsF& metrics) {
    double widest = 0;
    for (const kolv::AxisTick& tick : ticks) {
        widest = std::max(widest, metrics.horizontalAdvance(Text(tick.label)));
    }
    return widest;
}

// The order is fixed: the series first, then the three aggressivity classes from high to low and
// the no-reaction entry, then one entry per risk line. Boxes are left empty for FlowKey.
std::vector<KeyItem> KeyItems(const kolv::TrendChart& chart) {
    std::vector<KeyItem> items;
    for (std::size_t i = 0; i < chart.series.size(); ++i) {
        items.push_back({KeyKind::Series, i, Text(kolv::TypeName(chart.series[i].type)), {}});
    }
    // The class entries explain marker fills, so they appear only when at least one series draws
    // markers.
    if (!chart.series.empty()) {
        for (const int aggClass :
             {kolv::kHighAggressivity, kolv::kMediumAggressivity, kolv::kLowAggressivity}) {
            items.push_back({KeyKind::Class,
                             static_cast<std::size_t>(aggClass),
                             Text(kolv::AggText(aggClass)),
                             {}});
        }
        // Index 0 stands for no reaction; DrawKey uses it to choose a white fill instead of
        // AggColour.
        items.push_back({KeyKind::Class, 0, Text(kolv::kNoReactionText), {}});
    }
    for (std::size_t i = 0; i < chart.risks.size(); ++i) {
        items.push_back({KeyKind::Risk, i, Text(chart.risks[i].name), {}});
    }
    return items;
}

// Places the key items in lines across `width` from (left, top); returns the height taken.
double FlowKey(std::vector<KeyItem>& items, double left, double top, double width) {
    const QFontMetricsF metrics(LabelFont());
    // Each line of the key is one label height plus 4 units of spacing.
    const double lineHeight = metrics.height() + 4;
    double x = left;
    double y = top;
    for (KeyItem& item : items) {
        const double itemWidth = kLegendGlyph + 4 + metrics.horizontalAdvance(item.text);
        // An item wraps only when it is not the first on its line, so an item wider than `width`
        // gets a line of its own. Example: with width 300 and items 120 wide, the second item
        // starts at 136 and ends at 256; the third would end at 392, so it moves to a new line.
        if (x > left && x + itemWidth > left + width) {
            x = left;
            y += lineHeight;
        }
        item.box = QRectF(x, y, itemWidth, lineHeight);
        x += itemWidth + kLegendGap;
    }
    // An empty key takes no height, and LayoutChart then also leaves out the 6-unit gap above it.
    return items.empty() ? 0 : y + lineHeight - top;
}

// Works from the top down for the title and note, from the bottom up for the key and date labels,
// and sets the sides from the widths of the tick labels.
ChartLayout LayoutChart(const kolv::TrendChart& chart, const QRectF& target) {
    ChartLayout layout;
    const QFontMetricsF title(TitleFont());
    const QFontMetricsF label(LabelFont());
    const QRectF inner = target.adjusted(kMargin, kMargin, -kMargin, -kMargin);

    double top = inner.top();
    layout.title = QRectF(inner.left(), top, inner.width(), title.height());
    top += title.height();
    if (!chart.note.empty()) {
        layout.note = QRectF(inner.left(), top, inner.width(), label.height());
        top += label.height();
    }
    top += 8;

    layout.key = KeyItems(chart);
    // The key is placed twice: once to learn its height, then where it belongs.
    const double keyHeight = FlowKey(layout.key, inner.left(), 0, inner.width());
    // Room for the tick, a 2-unit gap and two lines of text: the date and the year label that
    // DrawAxes may add below it.
    const double dateLabels = kTickLength + 2 + 2 * label.height();
    const double bottom = inner.bottom() - keyHeight - (keyHeight > 0 ? 6 : 0) - dateLabels;

    // The rotated population title (one line high), a 6-unit gap, the widest label, the tick and 3
    // units; DrawAxes places its labels and title with the same offsets.
    const double left = inner.left() + label.height() + 6 +
                        WidestLabel(chart.populationTicks, label) + kTickLength + 3;
    // Without a risk axis, this leaves half the width of a short date label, so a label centred on
    // the frame's right edge still fits.
    double right = inner.right() - label.horizontalAdvance(QStringLiteral("Sep")) / 2;
    if (!chart.riskTicks.empty()) {
        right = inner.right() - label.height() - 6 - WidestLabel(chart.riskTicks, label) -
                kTickLength - 3;
    }
    // The floors keep the frame at least 40 units wide and 60 tall, so the plot keeps at least 40
    // units of height even in a very small target.
    layout.frame = QRectF(QPointF(left, top), QPointF(std::max(right, left + 40),
                                                      std::max(bottom, top + 2 * kPlotPad + 40)));
    // The plot is the frame without kPlotPad at top and bottom, so fraction 0 and fraction 1 both
    // lie 10 units inside the frame.
    layout.plot = layout.frame.adjusted(0, kPlotPad, 0, -kPlotPad);
    FlowKey(layout.key, inner.left(), layout.frame.bottom() + dateLabels + 6, inner.width());
    return layout;
}

// Turns fractions into painter coordinates, with y flipped because screen y grows downward.
// Example: for a plot with left 100, width 500, top 50 and height 400, the point (0.5, 0.25) lands
// at (350, 350).
QPointF At(const QRectF& plot, double x, double y) {
    return QPointF(plot.left() + x * plot.width(), plot.top() + (1.0 - y) * plot.height());
}

// Builds each shape around centre `c` from multiples of `r`; the polygon helper offsets every
// point by `c` and closes the shape by repeating its first point.
QPainterPath MarkerPath(kolv::MarkerShape shape, const QPointF& c, double r) {
    QPainterPath path;
    auto polygon = [&](std::initializer_list<QPointF> points) {
        QPolygonF p;
        for (const QPointF& point : points) p << c + point;
        p << p.front();
        path.addPolygon(p);
    };
    switch (shape) {
        case kolv::MarkerShape::Circle:
            path.addEllipse(c, r, r);
            break;
        case kolv::MarkerShape::Square:
            path.addRect(QRectF(c.x() - r * 0.9, c.y() - r * 0.9, r * 1.8, r * 1.8));
            break;
        case kolv::MarkerShape::TriangleUp:
            polygon({{0, -r * 1.3}, {r * 1.15, r * 0.8}, {-r * 1.15, r * 0.8}});
            break;
        case kolv::MarkerShape::Diamond:
            polygon({{0, -r * 1.3}, {r * 1.1, 0}, {0, r * 1.3}, {-r * 1.1, 0}});
            break;
        case kolv::MarkerShape::TriangleDown:
            polygon({{0, r * 1.3}, {r * 1.15, -r * 0.8}, {-r * 1.15, -r * 0.8}});
            break;
        case kolv::MarkerShape::Star: {
            QPolygonF star;
            // Ten points, 36 degrees apart, starting straight up at -pi/2 and alternating between
            // an outer radius of 1.35r and an inner radius of 0.65r.
            for (int i = 0; i < 10; ++i) {
                const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
                const double radius = i % 2 == 0 ? r * 1.35 : r * 0.65;
                star << c + QPointF(std::cos(angle) * radius, std::sin(angle) * radius);
            }
            star << star.front();
            path.addPolygon(star);
            break;
        }
    }
    return path;
}

// Leaves the pen and brush set on the painter; every caller sets its own pen before it draws
// anything else.
void DrawMarker(QPainter& painter, kolv::MarkerShape shape, const QPointF& c, kolv::Rgb line,
                kolv::Rgb fill) {
    painter.setPen(QPen(Colour(line), 1.5));
    painter.setBrush(Colour(fill));
    painter.drawPath(MarkerPath(shape, c, kTrendMarkerRadius));
}

// Draws the grid before the frame and the caller draws the data afterwards, so the frame lies over
// the ends of the grid lines and the data lies over both.
void DrawAxes(QPainter& painter, const kolv::TrendChart& chart, const ChartLayout& layout) {
    const QFontMetricsF label(LabelFont());
    painter.setFont(LabelFont());
    const QRectF& frame = layout.frame;
    const QRectF& plot = layout.plot;

    // Grid and population labels.
    for (const kolv::AxisTick& tick : chart.populationTicks) {
        const double y = At(plot, 0, tick.at).y();
        painter.setPen(QPen(kGridColour, 1));
        painter.drawLine(QPointF(frame.left(), y), QPointF(frame.right(), y));
        painter.setPen(QPen(kFrameColour, 1));
        painter.drawLine(QPointF(frame.left() - kTickLength, y), QPointF(frame.left(), y));
        painter.setPen(kTextColour);
        // A box 200 units wide that ends 3 units left of the tick, with the text right-aligned, so
        // each label's right edge sits against its tick whatever the label's width.
        painter.drawText(QRectF(frame.left() - kTickLength - 3 - 200, y - label.height() / 2, 200,
                                label.height()),
                         Qt::AlignRight | Qt::AlignVCenter, Text(tick.label));
    }
    for (const kolv::AxisTick& tick : chart.riskTicks) {
        const double y = At(plot, 0, tick.at).y();
        painter.setPen(QPen(kFrameColour, 1));
        painter.drawLine(QPointF(frame.right(), y), QPointF(frame.right() + kTickLength, y));
        painter.setPen(kTextColour);
        painter.drawText(
            QRectF(frame.right() + kTickLength + 3, y - label.height() / 2, 200, label.height()),
            Qt::AlignLeft | Qt::AlignVCenter, Text(tick.label));
    }

    // Date ticks, when there are dates.
    if (!chart.empty) {
        // One date tick for every kDateTickSpacing units of frame width, and at least one; a frame
        // 540 wide allows 10. DateTicks then picks the ticks within that limit.
        const int maxTicks = std::max(1, static_cast<int>(frame.width() / kDateTickSpacing));
        for (const kolv::AxisTick& tick : kolv::DateTicks(chart.dates, maxTicks)) {
            const double x = At(plot, tick.at, 0).x();
            painter.setPen(QPen(kGridColour, 1));
            painter.drawLine(QPointF(x, frame.top()), QPointF(x, frame.bottom()));
            painter.setPen(QPen(kFrameColour, 1));
            painter.drawLine(QPointF(x, frame.bottom()), QPointF(x, frame.bottom() + kTickLength));
            painter.setPen(kTextColour);
            const double top = frame.bottom() + kTickLength + 2;
            painter.drawText(QRectF(x - 40, top, 80, label.height()), Qt::AlignHCenter,
                             Text(tick.label));
            // The second line appears only for ticks that carry a year label; LayoutChart always
            // reserves room for it.
            if (!tick.yearLabel.empty()) {
                painter.drawText(QRectF(x - 40, top + label.height(), 80, label.height()),
                                 Qt::AlignHCenter, Text(tick.yearLabel));
            }
        }
    }

    painter.setPen(QPen(kFrameColour, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);

    // Axis titles, turned to run along their axes.
    painter.setPen(kTextColour);
    // The centre of the rotated title's line: half a line height beyond the 6-unit gap left of the
    // widest label, matching the margin LayoutChart reserved.
    const double leftTitle = frame.left() - kTickLength - 3 -
                             WidestLabel(chart.populationTicks, label) - 6 - label.height() / 2;
    painter.save();
    painter.translate(leftTitle, frame.center().y());
    // Rotating by -90 makes the text read bottom to top. The box is centred on the translated
    // origin and is as long as the frame, so AlignCenter centres the title along the frame.
    painter.rotate(-90);
    painter.drawText(
        QRectF(-frame.height() / 2, -label.height() / 2, frame.height(), label.height()),
        Qt::AlignCenter, Text(kolv::kPopulationAxisTitle));
    painter.restore();
    if (!chart.riskTicks.empty()) {
        const double rightTitle = frame.right() + kTickLength + 3 +
                                  WidestLabel(chart.riskTicks, label) + 6 + label.height() / 2;
        painter.save();
        painter.translate(rightTitle, frame.center().y());
        // Rotating by +90 makes the risk title read top to bottom on the right side.
        painter.rotate(90);
        painter.drawText(
            QRectF(-frame.height() / 2, -label.height() / 2, frame.height(), label.height()),
            Qt::AlignCenter, Text(kolv::kRiskAxisTitle));
        painter.restore();
    }
}

// The risks lie behind the populations, a little faded, so the populations stay in front.
QColor RiskColour(const kolv::RiskLine& line) {
    QColor colour = Colour(line.colour);
    colour.setAlpha(170);
    return colour;
}

// The chart lines and the key glyphs share this pen, so the key matches the lines; FlatCap ends
// each dash exactly where it stops.
QPen RiskPen(const kolv::RiskLine& line) {
    QPen pen(RiskColour(line), 1.3, Qt::DashLine);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void DrawKey(QPainter& painter, const kolv::TrendChart& chart, const ChartLayout& layout) {
    painter.setFont(LabelFont());
    for (const KeyItem& item : layout.key) {
        // The glyph centre is the middle of the 30-unit glyph area at the box's vertical centre;
        // the text starts 4 units after that area.
        const QPointF glyph(item.box.left() + kLegendGlyph / 2, item.box.center().y());
        switch (item.kind) {
            case KeyKind::Series: {
                const kolv::TrendSeries& series = chart.series[item.index];
                painter.setPen(QPen(Colour(series.line), 1.6));
                painter.drawLine(QPointF(item.box.left(), glyph.y()),
                                 QPointF(item.box.left() + kLegendGlyph, glyph.y()));
                DrawMarker(painter, series.shape, glyph, series.line, kolv::kWhite);
                break;
            }
            case KeyKind::Class: {
                const kolv::Rgb fill =
                    item.index == 0 ? kolv::kWhite : kolv::AggColour(static_cast<int>(item.index));
                DrawMarker(painter, kolv::MarkerShape::Circle, glyph, kolv::Rgb{90, 90, 90}, fill);
                break;
            }
            case KeyKind::Risk: {
                const kolv::RiskLine& line = chart.risks[item.index];
                painter.setPen(RiskPen(line));
                painter.drawLine(QPointF(item.box.left(), glyph.y()),
                                 QPointF(item.box.left() + kLegendGlyph, glyph.y()));
                break;
            }
        }
        painter.setPen(kTextColour);
        painter.drawText(item.box.adjusted(kLegendGlyph + 4, 0, 0, 0),
                         Qt::AlignLeft | Qt::AlignVCenter, item.text);
    }
}

// ---- Table layout ------------------------------------------------------------------------------

double RowHeight() { return QFontMetricsF(LabelFont()).height() + 6; }
// A header is two lines high because its text may break between words.
double HeaderHeight() { return 2 * QFontMetricsF(HeaderFont()).height() + 6; }

// How the table is laid out: each column as wide as its texts (a header may break between its
// words), in table units; `scale` turns them into layout units.
struct TableLayout {
    // Widths are kept unscaled; width() applies the scale to their sum.
    std::vector<double> widths;
    double scale = 1;

    double width() const {
        double total = 0;
        for (const double w : widths) total += w;
        return total * scale;
    }
    // The scaled heights tell callers how much vertical room the painted table takes, while
    // PaintTable draws unscaled and lets the painter scale.
    double rowHeight() const { return RowHeight() * scale; }
    double headerHeight() const { return HeaderHeight() * scale; }
};

bool MayNarrow(kolv::TrendColumnKind kind) {
    return kind == kolv::TrendColumnKind::Name || kind == kolv::TrendColumnKind::SpecificLocation;
}

// A table wider than `available` first narrows its names and specific locations (down to
// kNarrowest, longer texts are cut short); if that is not enough, the whole table is drawn
// smaller, so dates, classes and figures are never cut.
TableLayout LayOutTable(const kolv::TrendTable& table, double available) {
    constexpr double kNarrowest = 72;
    const QFontMetricsF cell(LabelFont());
    const QFontMetricsF header(HeaderFont());
    TableLayout layout;
    std::vector<double>& widths = layout.widths;
    widths.assign(table.columns.size(), 0);
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
        // Header texts wrap at spaces, so only the widest single word sets the header's minimum
        // width.
        for (const QString& word :
             Text(table.columns[c].shortHeader).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            widths[c] = std::max(widths[c], header.horizontalAdvance(word));
        }
    }
    for (const std::vector<std::string>& row : table.cells) {
        // Rows shorter than the column list are allowed, and cells beyond the last column are
        // ignored.
        for (std::size_t c = 0; c < row.size() && c < widths.size(); ++c) {
            widths[c] = std::max(widths[c], cell.horizontalAdvance(Text(row[c])));
        }
    }
    double fixed = 0;  // the columns that keep their width
    std::vector<double> narrowable;
    for (std::size_t c = 0; c < widths.size(); ++c) {
        // Each width gets padding on both sides and is rounded up to a whole unit.
        widths[c] = std::ceil(widths[c] + 2 * kCellPad);
        if (MayNarrow(table.columns[c].kind)) {
            narrowable.push_back(widths[c]);
        } else {
            fixed += widths[c];
        }
    }
    // The natural widths are kept at scale 1 when they fit or when there is no positive width to
    // fit into.
    if (layout.width() <= available || available <= 0) return layout;

    // The widest names give way first: the cap W for which the narrowable columns, each at most
    // W wide, fill what the others leave.
    std::sort(narrowable.begin(), narrowable.end());
    double room = available - fixed;
    double cap = kNarrowest;
    for (std::size_t i = 0; i < narrowable.size(); ++i) {
        const double share = room / static_cast<double>(narrowable.size() - i);
        if (share <= narrowable[i]) {
            // The cap never drops below kNarrowest; if the table is still too wide after that, the
            // scale step below shrinks it. With no narrowable columns the cap goes unused.
            cap = std::max(kNarrowest, share);
            break;
        }
        room -= narrowable[i];
        cap = narrowable.back();
    }
    for (std::size_t c = 0; c < widths.size(); ++c) {
        if (MayNarrow(table.columns[c].kind)) widths[c] = std::min(widths[c], cap);
    }
    const double width = layout.width();
    // Example: a width of 800 for an available 600 gives a scale of 0.75.
    if (width > available) layout.scale = available / width;
    return layout;
}

// Paints the header and rows [firstRow, firstRow + rowCount) with the top left at `origin`.
void PaintTable(QPainter& painter, const kolv::TrendTable& table, const TableLayout& layout,
                const QPointF& origin, std::size_t firstRow, std::size_t rowCount) {
    // Draws in unscaled table units under translate and scale, so the text, fills and rules all
    // shrink together.
    const std::vector<double>& widths = layout.widths;
    const double rowHeight = RowHeight();
    const double headerHeight = HeaderHeight();
    const QFontMetricsF cellMetrics(LabelFont());
    double tableWidth = 0;
    for (const double width : widths) tableWidth += width;

    painter.save();
    painter.translate(origin);
    painter.scale(layout.scale, layout.scale);
    painter.setBrush(Qt::NoBrush);
    double x = 0;
    painter.setFont(HeaderFont());
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
        const QRectF box(x, 0, widths[c], headerHeight);
        painter.fillRect(box, kHeaderFill);
        painter.setPen(kTextColour);
        painter.drawText(box.adjusted(kCellPad, 2, -kCellPad, -2),
                         Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap,
                         Text(table.columns[c].shortHeader));
        x += widths[c];
    }
    painter.setFont(LabelFont());
    double y = headerHeight;
    // Clamped to the table, so a large rowCount paints only the rows that exist, and a firstRow
    // past the end paints only the header.
    const std::size_t end = std::min(table.cells.size(), firstRow + rowCount);
    for (std::size_t r = firstRow; r < end; ++r) {
        x = 0;
        const std::vector<std::string>& row = table.cells[r];
        for (std::size_t c = 0; c < table.columns.size(); ++c) {
            const QRectF box(x, y, widths[c], rowHeight);
            // The shade defaults to white for cells the shade grid does not reach.
            const kolv::Rgb shade = r < table.shades.size() && c < table.shades[r].size()
                                        ? table.shades[r][c]
                                        : kolv::kWhite;
            // A real shade takes priority over striping. Striping counts from firstRow, so every
            // run of rows starts with an unstriped row.
            if (shade != kolv::kWhite) {
                painter.fillRect(box, Colour(shade));
            } else if ((r - firstRow) % 2 == 1) {
                painter.fillRect(box, kStripeFill);
            }
            painter.setPen(kTextColour);
            const QString text = c < row.size() ? Text(row[c]) : QString();
            // The text is cut to the cell width minus padding. Columns other than the narrowed
            // ones were measured to fit their texts.
            painter.drawText(box.adjusted(kCellPad, 0, -kCellPad, 0),
                             Qt::AlignLeft | Qt::AlignVCenter,
                             cellMetrics.elidedText(text, Qt::ElideRight,
                                                    std::max(0.0, widths[c] - 2 * kCellPad)));
            x += widths[c];
        }
        y += rowHeight;
    }
    // Rules between the rows and columns.
    painter.setPen(QPen(kCellLine, 0.8));
    const double bottom = y;
    painter.drawLine(QPointF(0, 0), QPointF(tableWidth, 0));
    // A rule every rowHeight from the bottom of the header down to the last drawn row; the 0.01
    // tolerance keeps the last rule from being lost to floating-point sums.
    for (double ruleY = headerHeight; ruleY <= bottom + 0.01; ruleY += rowHeight) {
        painter.drawLine(QPointF(0, ruleY), QPointF(tableWidth, ruleY));
    }
    x = 0;
    for (const double width : widths) {
        painter.drawLine(QPointF(x, 0), QPointF(x, bottom));
        x += width;
    }
    // Closes the table with its right edge rule.
    painter.drawLine(QPointF(x, 0), QPointF(x, bottom));
    painter.restore();
}

}  // namespace

// Runs the full layout and returns only the plot, so other code can use exactly the geometry
// PaintTrendChart draws with.
QRectF TrendPlotRect(const kolv::TrendChart& chart, const QRectF& target) {
    return LayoutChart(chart, target).plot;
}

kolv::PlotArea ToPlotArea(const QRectF& rect) {
    return kolv::PlotArea{rect.left(), rect.top(), rect.width(), rect.height()};
}

void PaintTrendChart(QPainter& painter, const kolv::TrendChart& chart, const QRectF& target,
                     std::optional<std::size_t> highlightedRow) {
    const ChartLayout layout = LayoutChart(chart, target);
    // The save and restore around all the drawing keep the render hints, fonts, pens and brushes
    // from reaching the caller.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.fillRect(target, Qt::white);

    const QFontMetricsF titleMetrics(TitleFont());
    painter.setFont(TitleFont());
    painter.setPen(kTextColour);
    painter.drawText(
        layout.title, Qt::AlignLeft | Qt::AlignVCenter,
        titleMetrics.elidedText(Text(chart.title), Qt::ElideRight, layout.title.width()));
    if (!chart.note.empty()) {
        painter.setFont(LabelFont());
        painter.drawText(layout.note, Qt::AlignLeft | Qt::AlignVCenter, Text(chart.note));
    }

    DrawAxes(painter, chart, layout);
    const QRectF& plot = layout.plot;

    // An empty chart still gets its frame and population axis, and DrawAxes skips the date ticks;
    // the message is centred in the frame.
    if (chart.empty) {
        painter.setFont(LabelFont());
        painter.setPen(kTextColour);
        painter.drawText(layout.frame, Qt::AlignCenter | Qt::TextWordWrap,
                         Text(kolv::kEmptyChartText));
    }

    // The risk lines lie behind the populations.
    for (const kolv::RiskLine& line : chart.risks) {
        QPolygonF points;
        for (const kolv::TrendPoint& point : line.points) points << At(plot, point.x, point.y);
        painter.setPen(RiskPen(line));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(points);
        painter.setPen(Qt::NoPen);
        painter.setBrush(RiskColour(line));
        for (const QPointF& point : points) painter.drawEllipse(point, 2.2, 2.2);
    }

    // First the lines of every series, then all the markers in a second pass, so no line crosses
    // over another series' marker.
    for (const kolv::TrendSeries& series : chart.series) {
        QPolygonF points;
        for (const kolv::TrendMarker& marker : series.markers) {
            points << At(plot, marker.x, marker.y);
        }
        painter.setPen(QPen(Colour(series.line), 1.6));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(points);
    }
    for (const kolv::TrendSeries& series : chart.series) {
        for (const kolv::TrendMarker& marker : series.markers) {
            DrawMarker(painter, series.shape, At(plot, marker.x, marker.y), series.line,
                       marker.fill);
        }
    }
    // The ring is drawn after every marker, so only the key is painted over it.
    if (highlightedRow) {
        painter.setPen(QPen(Qt::black, 1.6));
        painter.setBrush(Qt::NoBrush);
        for (const kolv::TrendSeries& series : chart.series) {
            for (const kolv::TrendMarker& marker : series.markers) {
                if (marker.row != *highlightedRow) continue;
                painter.drawEllipse(At(plot, marker.x, marker.y), kTrendMarkerRadius + 4.5,
                                    kTrendMarkerRadius + 4.5);
            }
        }
    }

    DrawKey(painter, chart, layout);
    painter.restore();
}

double PaintTrendTable(QPainter& painter, const kolv::TrendTable& table, const QRectF& target,
                       std::size_t firstRow, std::size_t rowCount) {
    const TableLayout layout = LayOutTable(table, target.width());
    PaintTable(painter, table, layout, target.topLeft(), firstRow, rowCount);
    // Clamps both the start and the count. Example: with 10 rows, firstRow 8 and rowCount 5, two
    // rows are shown.
    const std::size_t shown =
        std::min(rowCount, table.cells.size() - std::min(firstRow, table.cells.size()));
    // Uses the scaled heights, so the returned height matches what PaintTable drew.
    return layout.headerHeight() + static_cast<double>(shown) * layout.rowHeight();
}

bool PaintTrendPages(QPainter& painter, QPagedPaintDevice& device, const kolv::TrendChart& chart,
                     const kolv::TrendTable& table) {
    // Example: a device with 600 logical dpi gives a scale of 6.25, and `page` is then measured in
    // layout units.
    const double scale = device.logicalDpiX() / kLayoutDpi;
    painter.save();
    painter.scale(scale, scale);
    const QRectF page(0, 0, device.width() / scale, device.height() / scale);
    // The table is laid out once, so every page uses the same column widths.
    const TableLayout layout = LayOutTable(table, page.width());

    const double chartHeight = page.height() * kPageChartShare;
    PaintTrendChart(painter, chart, QRectF(page.left(), page.top(), page.width(), chartHeight));
    double top = page.top() + chartHeight + 6;
    std::size_t next = 0;
    bool ok = true;
    while (next < table.cells.size()) {
        // The number of rows that fit below `top` after a header. Example: 200 units left, a
        // header of 40 and rows of 20 give floor(160/20) = 8.
        const auto fit = static_cast<std::size_t>(std::max(
            0.0, std::floor((page.bottom() - top - layout.headerHeight()) / layout.rowHeight())));
        // When no row fits, the code starts a new page with the title line, then loops again to
        // fit rows under it.
        if (fit == 0) {
            if (!device.newPage()) {
                ok = false;
                break;
            }
            // A continued page starts with the title again.
            const QFontMetricsF title(HeaderFont());
            painter.setFont(HeaderFont());
            painter.setPen(kTextColour);
            painter.drawText(QRectF(page.left(), page.top(), page.width(), title.height()),
                             Qt::AlignLeft | Qt::AlignVCenter,
                             title.elidedText(Text(chart.title) + QStringLiteral(" (continued)"),
                                              Qt::ElideRight, page.width()));
            top = page.top() + title.height() + 6;
            continue;
        }
        const std::size_t count = std::min(fit, table.cells.size() - next);
        PaintTable(painter, table, layout, QPointF(page.left(), top), next, count);
        next += count;
        // Moving `top` to the page bottom makes the next pass find no room and start a new page.
        top = page.bottom();  // the next rows go on a new page
    }
    // A table with no rows still gets its header below the chart.
    if (table.cells.empty()) PaintTable(painter, table, layout, QPointF(page.left(), top), 0, 0);
    painter.restore();
    return ok;
}

QImage RenderTrendPicture(const kolv::TrendChart& chart, const kolv::TrendTable& table,
                          double dotsPerInch) {
    // At most kMaxPictureRows rows go into the picture; `left` counts the rows it leaves out.
    const std::size_t rows = std::min(table.cells.size(), kMaxPictureRows);
    const std::size_t left = table.cells.size() - rows;
    const QFontMetricsF label(LabelFont());
    // Only the left edge, top and width of this area are used; its zero height is never read.
    const QRectF tableArea(kMargin, kPictureChartHeight + 6, kPictureWidth - 2 * kMargin, 0);
    const TableLayout layout = LayOutTable(table, tableArea.width());
    const double tableHeight =
        layout.headerHeight() + static_cast<double>(rows) * layout.rowHeight();
    // The chart, the table, one line of note when rows are left out, and the bottom margin.
    const double height =
        tableArea.top() + tableHeight + (left > 0 ? label.height() + 4 : 0) + kMargin;
    const double scale = dotsPerInch / kLayoutDpi;
    // Example: at 192 dpi the picture is 2200 pixels wide.
    const QSize size(qRound(kPictureWidth * scale), qRound(height * scale));
    QImage image(size, QImage::Format_RGB32);
    // When the image cannot be allocated, the null image goes straight back to the caller.
    if (image.isNull()) return image;
    // An inch is 0.0254 metres, so 96 dpi becomes about 3780 dots per metre.
    const int dotsPerMeter = qRound(dotsPerInch / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);

    QPainter painter(&image);
    painter.scale(scale, scale);
    PaintTrendChart(painter, chart, QRectF(0, 0, kPictureWidth, kPictureChartHeight));
    PaintTable(painter, table, layout, tableArea.topLeft(), 0, rows);
    if (left > 0) {
        painter.setFont(LabelFont());
        painter.setPen(kTextColour);
        const std::string text =
            std::to_string(left) + (left == 1 ? " more sample is" : " more samples are") +
            " left out of this picture; the PDF and the CSV file hold them all.";
        painter.drawText(
            QRectF(kMargin, tableArea.top() + tableHeight + 2, tableArea.width(), label.height()),
            Qt::AlignLeft, Text(text));
    }
    // Painting is ended before the image is returned.
    painter.end();
    return image;
}

QByteArray TrendPngBytes(const kolv::TrendChart& chart, const kolv::TrendTable& table,
                         QString* error) {
    // Uses the picture's default resolution of 96 dots per inch.
    const QImage picture = RenderTrendPicture(chart, table);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A null picture and a failed PNG encoding both give the same message.
    if (picture.isNull() || !picture.save(&buffer, "PNG")) {
        if (error != nullptr) *error = QObject::tr("The picture could not be made.");
        return {};
    }
    return bytes;
}

QByteArray TrendPdfBytes(const kolv::TrendChart& chart, const kolv::TrendTable& table,
                         const QPageLayout& layout, QString* error) {
    // Sets the error, when the caller gave one, and returns empty bytes, so every failure path
    // below stays one line.
    auto fail = [&](const QString& why) {
        if (error != nullptr) *error = why;
        return QByteArray();
    };
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer and painter live only in this block, so they are destroyed before the buffer
        // is closed and its bytes are checked.
        QPdfWriter writer(&buffer);
        // At this resolution PaintTrendPages scales the painter from layout units to the PDF's 600
        // dots per inch.
        writer.setResolution(600);
        writer.setPageLayout(layout);
        writer.setTitle(Text(chart.title));
        writer.setCreator(QStringLiteral("KOLVWARE"));
        QPainter painter;
        if (!painter.begin(&writer)) return fail(QObject::tr("The PDF could not be started."));
        const bool whole = PaintTrendPages(painter, writer, chart, table);
        // A failed end and a page that could not be started both count as an unfinished PDF.
        if (!painter.end() || !whole) return fail(QObject::tr("The PDF could not be finished."));
    }
    buffer.close();
    // Trailing whitespace is trimmed, and output that does not end with the PDF end-of-file marker
    // is rejected.
    if (!bytes.trimmed().endsWith("%%EOF")) return fail(QObject::tr("The PDF is incomplete."));
    return bytes;
}

QPageLayout DefaultTrendPageLayout() {
    // US Letter where the system locale uses the US imperial system; A4 everywhere else.
    const bool inches = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
    return QPageLayout(QPageSize(inches ? QPageSize::Letter : QPageSize::A4),
                       QPageLayout::Landscape, QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
}
