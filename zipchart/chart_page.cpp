#include "zipchart/chart_page.h"

#include <QFrame>
#include <QVBoxLayout>

ChartPage::ChartPage(QWidget* parent) : QWidget(parent) {
    setObjectName("ChartPage");
    auto* layout = new QVBoxLayout(this);
    // The ZIP chart and its print and image buttons take this place.
    auto* chart = new QFrame;
    chart->setObjectName("zipChartArea");
    chart->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(chart, 1);
}

void ChartPage::drawZipChart() {
    // The ZIP chart of the working sample is drawn here once charts exist.
}
