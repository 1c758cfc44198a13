#pragma once
// The "ZIP Legend" panel: the pump times of the working ZIP sample, one label each.

#include <QWidget>
#include <array>

#include "store/data_file.h"

class QLabel;

class LegendPanel : public QWidget {
    Q_OBJECT
  public:
    explicit LegendPanel(QWidget* parent = nullptr);

  private:
    std::array<QLabel*, kolv::kPumpTimeSlots> pumpTimes_{};  // lbDispPT(0..5)
};
