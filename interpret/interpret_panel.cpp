#include "interpret/interpret_panel.h"

#include <QPushButton>
#include <QVBoxLayout>

InterpretPanel::InterpretPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("InterpretPanel");
    auto* layout = new QVBoxLayout(this);
    // Disabled until the tester grid exists.
    interpretButton_ = new QPushButton(tr("Interpret"));
    interpretButton_->setObjectName("buInterpret");
    interpretButton_->setEnabled(false);
    connect(interpretButton_, &QPushButton::clicked, this, &InterpretPanel::interpret);
    layout->addWidget(interpretButton_);
    layout->addStretch();
}

void InterpretPanel::interpret() {
    // The panel is filled here once the tester grid exists.
}
