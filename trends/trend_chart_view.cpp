/*
 * A Qt widget that holds one TrendChart and the highlighted row and hands both to PaintTrendChart
 * on every paint. It turns mouse positions into rows through the same plot rectangle the painting
 * uses (TrendPlotRect over the widget's rect), so hits match what is drawn. Setting a chart clears
 * the highlight, because row indices belong to the chart they came from. A left click or double
 * click on a marker emits rowClicked or rowActivated, and hovering over one shows a pointing hand.
 */
#include "trends/trend_chart_view.h"

#include <QMouseEvent>
#include <QPainter>

#include "trends/trend_paint.h"

namespace {

// How far from a marker's centre a click still hits it.
constexpr double kHitRadius = kTrendMarkerRadius + 3;

}  // namespace

TrendChartView::TrendChartView(QWidget* parent) : QWidget(parent) {
    setObjectName("picTrend");
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, mouseMoveEvent would arrive only while a button is held, and the hover
    // cursor would not change.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TrendChartView::setChart(kolv::TrendChart chart) {
    chart_ = std::move(chart);
    highlighted_.reset();
    update();
}

void TrendChartView::setHighlightedRow(std::optional<std::size_t> row) {
    // An unchanged row skips the repaint.
    if (row == highlighted_) return;
    highlighted_ = row;
    update();
}

kolv::PlotArea TrendChartView::plotArea() const {
    return ToPlotArea(TrendPlotRect(chart_, QRectF(rect())));
}

std::optional<QPointF> TrendChartView::markerPoint(std::size_t row, kolv::TesterType type) const {
    const kolv::PlotArea plot = plotArea();
    for (const kolv::TrendSeries& series : chart_.series) {
        if (series.type != type) continue;
        for (const kolv::TrendMarker& marker : series.markers) {
            if (marker.row != row) continue;
            const kolv::DevicePoint at = kolv::MapToPlot(plot, marker.x, marker.y);
            return QPointF(at.x, at.y);
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> TrendChartView::rowAt(const QPointF& point) const {
    return kolv::RowAtPoint(chart_, plotArea(), point.x(), point.y(), kHitRadius);
}

QSize TrendChartView::sizeHint() const { return QSize(620, 400); }

QSize TrendChartView::minimumSizeHint() const { return QSize(480, 320); }

void TrendChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintTrendChart(painter, chart_, QRectF(rect()), highlighted_);
}

void TrendChartView::mousePressEvent(QMouseEvent* event) {
    // Other buttons go to QWidget, so they keep their default handling.
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    if (const std::optional<std::size_t> row = rowAt(event->position())) emit rowClicked(*row);
}

void TrendChartView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(event);
    if (const std::optional<std::size_t> row = rowAt(event->position())) emit rowActivated(*row);
}

void TrendChartView::mouseMoveEvent(QMouseEvent* event) {
    setCursor(rowAt(event->position()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}
