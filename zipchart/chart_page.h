#pragma once
// The "ZIP Chart" page: the ring chart of the working ZIP sample, with its print and image
// buttons once charts exist.

#include <QWidget>

class ChartPage : public QWidget {
    Q_OBJECT
  public:
    explicit ChartPage(QWidget* parent = nullptr);

    // Draws the chart of the working sample; start-up draws it once.
    void drawZipChart();
};
