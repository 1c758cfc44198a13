#include "zipchart/legend_panel.h"

#include <QLabel>
#include <QVBoxLayout>

LegendPanel::LegendPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("LegendPanel");
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < kolv::kPumpTimeSlots; ++i) {
        auto* label = new QLabel;
        label->setObjectName(QStringLiteral("lbDispPT(%1)").arg(i));
        layout->addWidget(label);
        pumpTimes_[i] = label;
    }
    layout->addStretch();
}
