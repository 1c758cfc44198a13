#pragma once
// picTrend: the trend chart of the "Trends" page. It paints the chart with the one trend
// painting routine and tells which sample's marker the user clicked.

#include <QWidget>
#include <cstddef>
#include <optional>

#include "trends/trend_chart.h"

class TrendChartView : public QWidget {
    Q_OBJECT
  public:
    explicit TrendChartView(QWidget* parent = nullptr);

    void setChart(kolv::TrendChart chart);
    const kolv::TrendChart& chart() const { return chart_; }

    // The row whose markers get a ring (the working sample), or nothing.
    void setHighlightedRow(std::optional<std::size_t> row);
    std::optional<std::size_t> highlightedRow() const { return highlighted_; }

    // Where the marker of a row's first tester of `type` lies in the widget, or nothing.
    std::optional<QPointF> markerPoint(std::size_t row, kolv::TesterType type) const;
    // The row of the marker under a point of the widget, or nothing.
    std::optional<std::size_t> rowAt(const QPointF& point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    // A click on a marker: the row of TrendRows it stands for.
    void rowClicked(std::size_t row);
    // A double click on a marker.
    void rowActivated(std::size_t row);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    kolv::PlotArea plotArea() const;

    kolv::TrendChart chart_;
    std::optional<std::size_t> highlighted_;
};
