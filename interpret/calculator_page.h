#pragma once
// The "Population Calculator" page: estimates a population from a typed time lag for any of the
// fourteen tester types of the population model.

#include <QWidget>

class Prompts;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;

class CalculatorPage : public QWidget {
    Q_OBJECT
  public:
    explicit CalculatorPage(Prompts& prompts, QWidget* parent = nullptr);

    // The start-up state: the first tester type (SRB) with the temperatures its rule allows,
    // 22 C, seconds. The page starts in it.
    void setDefaults();

  private:
    // A type was chosen: enables the temperatures that apply to it.
    void typeClicked(int type);
    // Checks the time lag, runs the model and shows the result.
    void calculate();

    Prompts& prompts_;
    QButtonGroup* opBT_ = nullptr;
    QButtonGroup* opQPTemp_ = nullptr;
    QButtonGroup* opTLU_ = nullptr;
    QLineEdit* txTimeLag_ = nullptr;
    QPushButton* buCalc_ = nullptr;
    QLabel* lbTL_ = nullptr;
    QLabel* lbBT_ = nullptr;
    QLabel* lbQPTemp_ = nullptr;
    QLabel* lbPopEst_ = nullptr;
    QLabel* lbUnits_ = nullptr;
};
