#pragma once
// The "Population Calculator" page: estimates a population from a typed time lag.

#include <QWidget>

class Prompts;

class CalculatorPage : public QWidget {
    Q_OBJECT
  public:
    explicit CalculatorPage(Prompts& prompts, QWidget* parent = nullptr);

    // The start-up state: first tester type, 22 C, seconds.
    void setDefaults();

  private:
    Prompts& prompts_;
};
