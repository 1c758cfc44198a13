#pragma once
// The "Interpret" panel: the interpretation of the selected tester, on request.

#include <QWidget>

class QPushButton;

class InterpretPanel : public QWidget {
    Q_OBJECT
  public:
    explicit InterpretPanel(QWidget* parent = nullptr);

    // Fills the panel for the selected tester (the Interpret button and Ctrl+I).
    void interpret();

  private:
    QPushButton* interpretButton_ = nullptr;  // buInterpret
};
