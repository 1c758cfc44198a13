#pragma once
// The one painting routine of the trend chart and its table. The "Trends" page, its printing and
// print preview, its pictures and the command line all paint with it. It needs Qt Gui only.
//
// Everything is laid out in units of 1/96 inch; on a printer or a PDF the painter is scaled to
// the device's resolution, so the chart keeps its size on paper and stays vector graphics.

#include <QByteArray>
#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <cstddef>
#include <optional>

#include "trends/trend_chart.h"
#include "trends/trend_table.h"

class QPainter;
class QPagedPaintDevice;

// The area the plot takes when `chart` is painted into `target`: the date range spans its width,
// 10^1 to 10^9 cfu/ml (and 0 to 10 for the risks) its height.
QRectF TrendPlotRect(const kolv::TrendChart& chart, const QRectF& target);
kolv::PlotArea ToPlotArea(const QRectF& rect);

// The radius of a marker, in layout units.
inline constexpr double kTrendMarkerRadius = 5.5;

// Paints the chart into `target` on a white ground: title, axes with their ticks, one line and
// marker shape per tester type with each marker filled in the colour of its aggressivity class
// (an open marker at the bottom for a tester without a reaction), the risk lines, and the key.
// The markers of `highlightedRow` (the working sample) get a ring around them.
void PaintTrendChart(QPainter& painter, const kolv::TrendChart& chart, const QRectF& target,
                     std::optional<std::size_t> highlightedRow = std::nullopt);

// Paints the header and rows [firstRow, firstRow + rowCount) of the table at the top of
// `target`, each column as wide as its texts; a table wider than the target narrows its names
// first (cutting long ones short) and is then drawn smaller, so dates and figures stay whole.
// Returns the height it took.
double PaintTrendTable(QPainter& painter, const kolv::TrendTable& table, const QRectF& target,
                       std::size_t firstRow, std::size_t rowCount);

// The chart with the table under it on the pages of `device`, which `painter` has begun on: the
// chart and the first rows on the first page, the rest of the table on further pages, each
// with the title and the table header again. False when a new page cannot be started.
bool PaintTrendPages(QPainter& painter, QPagedPaintDevice& device, const kolv::TrendChart& chart,
                     const kolv::TrendTable& table);

// The chart with the table under it as one picture at `dotsPerInch` (1100 pixels wide at 96).
// A table of more than kMaxPictureRows rows is cut there, with a line that says how many rows
// the picture leaves out. A null image when the picture cannot be made.
inline constexpr std::size_t kMaxPictureRows = 1000;
QImage RenderTrendPicture(const kolv::TrendChart& chart, const kolv::TrendTable& table,
                          double dotsPerInch = 96);

// The picture as PNG bytes; empty, with the reason in `error`, when it cannot be made.
QByteArray TrendPngBytes(const kolv::TrendChart& chart, const kolv::TrendTable& table,
                         QString* error = nullptr);

// The chart and table as a PDF of vector graphics on pages of `layout` (landscape is usual);
// empty, with the reason in `error`, when it cannot be made.
QByteArray TrendPdfBytes(const kolv::TrendChart& chart, const kolv::TrendTable& table,
                         const QPageLayout& layout, QString* error = nullptr);

// The page layout the command line uses: A4 or, where the locale measures in inches, US Letter,
// landscape, with margins of 12 mm.
QPageLayout DefaultTrendPageLayout();
