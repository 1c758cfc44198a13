#include "interpret/calculator_page.h"

CalculatorPage::CalculatorPage(Prompts& prompts, QWidget* parent)
    : QWidget(parent), prompts_(prompts) {}

void CalculatorPage::setDefaults() {}
