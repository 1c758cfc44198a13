#pragma once
// The ZIP chart on screen: one widget that paints a chart model with PaintChart.

#include <QRectF>
#include <QWidget>

#include "zipchart/chart_model.h"
#include "zipchart/chart_paint.h"

// Picture2: the chart of the "ZIP Chart" page. It keeps the model's size at the screen's
// resolution (15 twips to the pixel at 96 dpi).
class ChartView : public QWidget {
    Q_OBJECT
  public:
    explicit ChartView(QWidget* parent = nullptr);

    // Shows a new state of the chart (the second half of ZIPUpDate).
    void setModel(kolv::ChartModel model);
    const kolv::ChartModel& model() const { return model_; }

    // The element of that control name ("shRing(100)", "lbZIPBT(0)"), or null.
    const kolv::ChartElement* elementAt(const QString& name) const;
    // Where that element lies in the widget, in pixels; empty for an unknown name.
    QRectF elementRect(const QString& name) const;

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void fitToModel();

    kolv::ChartModel model_;
};
