/*
 * Builds the population calculator page: three radio-button groups for tester type, incubation
 * temperature and time-lag unit, a time-lag box, a Calculate button and five result labels. In
 * each group a button's id is the model's own number (type code, temperature slot, unit), so the
 * checked ids go straight into a CalculatorRequest. Clicking a type runs TemperaturesForType to
 * enable, and sometimes check, temperatures. Calculate hands the request to the core, shows any
 * message through Prompts, and fills the labels only when the result says it was calculated. The
 * constructor ends in setDefaults, which applies the type rule before checking 22 C.
 */
#include "interpret/calculator_page.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/prompts.h"
#include "interpret/calculator.h"
#include "interpret/population.h"

namespace {

// The type buttons fill columns of this many rows: code i goes to row i % 7, column i / 7, so code
// 9 lands in row 2 of the second column.
constexpr int kTypeRows = 7;

// Object names take the form "name(index)", as "opBT(3)", so each button of a group can be found
// by its group name and id.
QString Indexed(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// Passes the view's explicit length, so the view need not end in a null character.
QString FromStd(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The calculator's messages as the window shows them, translated. The command line prints the
// core's English texts (CalculatorMessageText), which the page test holds equal to these.
QString MessageText(kolv::CalculatorMessage message) {
    // None leaves the switch and yields an empty string, the same as the core text for None;
    // calculate only asks for a text when the message is not None.
    switch (message) {
        case kolv::CalculatorMessage::TooLong:
            return CalculatorPage::tr(
                "The time lag that you entered is too long.  Time lags must consist of numeric "
                "characters only, and must be ten characters or less in length");
        case kolv::CalculatorMessage::NotANumber:
            return CalculatorPage::tr(
                "The time lag that you have entered is not a number.  Please use numeric "
                "characters only when entering a time lag.");
        case kolv::CalculatorMessage::Negative:
            return CalculatorPage::tr(
                "You have entered a negative time lag.  Time lags must be greater than zero "
                "seconds");
        case kolv::CalculatorMessage::TooLarge:
            return CalculatorPage::tr(
                "The time lag that you entered is too large.  Please enter a smaller number.");
        case kolv::CalculatorMessage::None:
            break;
    }
    return QString();
}

// Plain text keeps a result from being read as markup; mouse selection lets the user copy a
// figure.
QLabel* ResultLabel(const char* name) {
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

CalculatorPage::CalculatorPage(Prompts& prompts, QWidget* parent)
    : QWidget(parent), prompts_(prompts) {
    setObjectName("CalculatorPage");

    // Tester types, in the order of the model's type codes.
    auto* typeFrame = new QGroupBox(tr("Select the Relevant KOLV Type"));
    auto* typeGrid = new QGridLayout(typeFrame);
    opBT_ = new QButtonGroup(this);
    // The button id is the type code i, which typeClicked receives from idClicked and calculate
    // reads back with checkedId.
    for (int i = 0; i < static_cast<int>(kolv::kPopulationTypes.size()); ++i) {
        auto* button = new QRadioButton(FromStd(kolv::kPopulationTypes[i]));
        button->setObjectName(Indexed("opBT", i));
        opBT_->addButton(button, i);
        typeGrid->addWidget(button, i % kTypeRows, i / kTypeRows);
    }
    // The coliform types stay disabled: the page offers them but never lets them be chosen.
    opBT_->button(kolv::kFecalColiform)->setEnabled(false);
    opBT_->button(kolv::kTotalColiform)->setEnabled(false);

    auto* temperatureFrame = new QGroupBox(tr("Select the Temperature of Incubation"));
    auto* temperatureColumn = new QVBoxLayout(temperatureFrame);
    opQPTemp_ = new QButtonGroup(this);
    // Ids are the temperature slots 0 to 3, the numbering that typeClicked and setDefaults reach
    // through TemperatureSlot.
    for (int i = 0; i < static_cast<int>(kolv::kCalculatorTemperatures.size()); ++i) {
        auto* button = new QRadioButton(FromStd(kolv::kCalculatorTemperatures[i]));
        button->setObjectName(Indexed("opQPTemp", i));
        opQPTemp_->addButton(button, i);
        temperatureColumn->addWidget(button);
    }
    temperatureColumn->addStretch();

    auto* lagFrame = new QGroupBox(tr("Enter the Time Lag (as a Number) and Specify Units"));
    auto* lagRow = new QHBoxLayout(lagFrame);
    txTimeLag_ = new QLineEdit;
    txTimeLag_->setObjectName("txTimeLag");
    lagRow->addWidget(txTimeLag_, 1);
    opTLU_ = new QButtonGroup(this);
    const QString units[] = {tr("Seconds"), tr("Hours"), tr("Days")};
    // Ids 0, 1 and 2 match TimeLagUnit's Seconds, Hours and Days, so the checked id is the
    // request's unit as it stands.
    for (int i = 0; i < static_cast<int>(std::size(units)); ++i) {
        auto* button = new QRadioButton(units[i]);
        button->setObjectName(Indexed("opTLU", i));
        opTLU_->addButton(button, i);
        lagRow->addWidget(button);
    }

    auto* calcFrame = new QGroupBox(tr("Click \"Calculate\" to Receive the Population Estimate"));
    auto* calcColumn = new QVBoxLayout(calcFrame);
    buCalc_ = new QPushButton(tr("Calculate"));
    buCalc_->setObjectName("buCalc");
    // Calculate is the page's main button: Enter in the time lag box presses it.
    buCalc_->setDefault(true);
    calcColumn->addWidget(buCalc_, 0, Qt::AlignLeft);
    auto* results = new QFormLayout;
    lbTL_ = ResultLabel("lbTL");
    lbBT_ = ResultLabel("lbBT");
    lbQPTemp_ = ResultLabel("lbQPTemp");
    lbPopEst_ = ResultLabel("lbPopEst");
    lbUnits_ = ResultLabel("lbUnits");
    // Bold at 1.4 times the label's own size; the units label shares the font, so estimate and
    // units read as one figure.
    QFont estimateFont = lbPopEst_->font();
    estimateFont.setBold(true);
    estimateFont.setPointSizeF(estimateFont.pointSizeF() * 1.4);
    lbPopEst_->setFont(estimateFont);
    lbUnits_->setFont(estimateFont);
    auto* estimateRow = new QHBoxLayout;
    estimateRow->addWidget(lbPopEst_);
    estimateRow->addWidget(lbUnits_);
    estimateRow->addStretch();
    results->addRow(tr("Time lag:"), lbTL_);
    results->addRow(tr("KOLV type:"), lbBT_);
    results->addRow(tr("Temperature:"), lbQPTemp_);
    results->addRow(tr("Population estimate:"), estimateRow);
    calcColumn->addLayout(results);
    calcColumn->addStretch();

    auto* page = new QGridLayout(this);
    page->addWidget(typeFrame, 0, 0);
    page->addWidget(temperatureFrame, 0, 1);
    page->addWidget(lagFrame, 1, 0, 1, 2);
    page->addWidget(calcFrame, 2, 0, 1, 2);
    // The empty row 3 and column 2 take all the stretch, so the frames keep their natural size in
    // the top-left corner.
    page->setRowStretch(3, 1);
    page->setColumnStretch(2, 1);

    connect(opBT_, &QButtonGroup::idClicked, this, &CalculatorPage::typeClicked);
    connect(buCalc_, &QPushButton::clicked, this, &CalculatorPage::calculate);
    connect(txTimeLag_, &QLineEdit::returnPressed, buCalc_, &QPushButton::click);
    // Runs after the groups are filled and typeClicked is connected, since it looks up buttons by
    // id and calls the type rule.
    setDefaults();
}

void CalculatorPage::setDefaults() {
    const auto firstType = kolv::PopulationTypeCode(kolv::PopulationType::SRB);
    opBT_->button(firstType)->setChecked(true);
    opTLU_->button(static_cast<int>(kolv::TimeLagUnit::Seconds))->setChecked(true);
    // The type's rule decides which temperatures can be chosen, and chooses 22 C for SRB.
    typeClicked(firstType);
    // Checked after the type rule has run, so 22 C is the checked temperature whatever that rule
    // selected.
    opQPTemp_->button(static_cast<int>(kolv::TemperatureSlot(kolv::Temperature::C22)))
        ->setChecked(true);
}

void CalculatorPage::typeClicked(int type) {
    const kolv::TemperatureChoice choice = kolv::TemperaturesForType(type);
    // A temperature button is enabled or disabled as the choice says; when the choice selects
    // nothing, as for HAB, the checked button stays as it was.
    for (kolv::Temperature t : kolv::kAllTemperatures) {
        opQPTemp_->button(static_cast<int>(kolv::TemperatureSlot(t)))
            ->setEnabled(choice.enabled[kolv::TemperatureSlot(t)]);
    }
    if (choice.select) {
        opQPTemp_->button(static_cast<int>(kolv::TemperatureSlot(*choice.select)))
            ->setChecked(true);
    }
}

void CalculatorPage::calculate() {
    // A group without a selection counts as its first option.
    auto selected = [](const QButtonGroup* group) { return qMax(group->checkedId(), 0); };
    // Fields in the order timeLag, temperature, type, unit; toStdString gives the UTF-8 text the
    // request expects.
    const kolv::CalculatorResult result = kolv::Calculate(
        {txTimeLag_->text().toStdString(), selected(opQPTemp_), selected(opBT_), selected(opTLU_)});

    // A message can come with a calculated result: a text that is not a number is reported and
    // still calculated as 0.
    if (result.message != kolv::CalculatorMessage::None) {
        prompts_.message(PromptIcon::Exclamation, tr("KOLVWARE v5"), MessageText(result.message),
                         PromptButtons::Ok);
    }
    // A refused lag leaves the labels showing the previous result.
    if (!result.calculated) return;

    lbTL_->setText(FromStd(result.timeLag));
    lbQPTemp_->setText(FromStd(result.temperature));
    lbBT_->setText(FromStd(result.type));
    lbUnits_->setText(FromStd(result.units));
    lbPopEst_->setText(FromStd(result.estimate));
}
