/*
 * A widget that holds one chart model, fixes its own size to the model's extent in pixels at the
 * screen's dpi, and paints the model with PaintChart, always in colour.
 */
#include "zipchart/chart_view.h"

#include <QPainter>

ChartView::ChartView(QWidget* parent) : QWidget(parent), model_(kolv::EmptyChart()) {
    setObjectName("Picture2");
    fitToModel();
}

void ChartView::setModel(kolv::ChartModel model) {
    model_ = std::move(model);
    fitToModel();
    update();
}

const kolv::ChartElement* ChartView::elementAt(const QString& name) const {
    return model_.find(name.toStdString());
}

QRectF ChartView::elementRect(const QString& name) const {
    const kolv::ChartElement* e = elementAt(name);
    if (e == nullptr) return QRectF();
    return MapTwips(model_, e->rect, QRectF(rect()));
}

QSize ChartView::sizeHint() const {
    return QSize(qRound(TwipsToPixels(model_.width, logicalDpiX())),
                 qRound(TwipsToPixels(model_.height, logicalDpiY())));
}

// Called after every change of model, so the widget's size, and with it the surrounding layout,
// always follows the chart's extent.
void ChartView::fitToModel() { setFixedSize(sizeHint()); }

void ChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintChart(painter, model_, QRectF(rect()), false);
}
