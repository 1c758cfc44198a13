/*
 * Builds the Interpret panel: read-only boxes for aggressivity, population, family code, reaction
 * lines and three risk figures, and a check box to include the risks. interpret lays out the grid
 * from the controller's working document and the stored gridTop_, makes sure the selected tester
 * sits on a visible row, and passes that row's type and days, the sample's TP field and the check
 * box to InterpretPanelValues. The result is kept in shown_, which erase and clear also rewrite,
 * and showValues copies shown_ to the widgets. setGridTop has to follow the grid's scroll value,
 * or interpret lays out other rows than the user sees.
 */
#include "interpret/interpret_panel.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>

#include "app/document_controller.h"
#include "app/prompts.h"
#include "app/qt_text.h"
#include "entry/tester_grid_model.h"
#include "entry/working_sample.h"
#include "store/data_file.h"

namespace {

// The units note is a footnote to the population; a risk figure is a few characters wide.
constexpr double kNoteScale = 0.9;
// A risk box is at most this many average character widths wide: with a 7-pixel average, 84
// pixels.
constexpr int kRiskFigureChars = 12;

// Read-only, so results can be selected and copied but not typed over.
QLineEdit* ResultBox(const char* name) {
    auto* box = new QLineEdit;
    box->setObjectName(name);
    box->setReadOnly(true);
    return box;
}

QLabel* WrappedLabel(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

// The reaction lines end with CR LF as the reports print them; the box shows one line each.
QString DisplayedLines(std::string_view lines) {
    QString text = toQt(lines);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

}  // namespace

InterpretPanel::InterpretPanel(DocumentController& controller, Prompts& prompts, QWidget* parent)
    : QWidget(parent), controller_(controller), prompts_(prompts) {
    setObjectName("InterpretPanel");
    auto* layout = new QVBoxLayout(this);

    layout->addWidget(WrappedLabel(
        tr("Click the \"Interpret\" button for an interpretation of the reactions of the Selected "
           "KOLV.")));
    interpretButton_ = new QPushButton(tr("Interpret"));
    interpretButton_->setObjectName("buInterpret");
    connect(interpretButton_, &QPushButton::clicked, this, &InterpretPanel::interpret);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(interpretButton_);
    buttonRow->addStretch();
    layout->addLayout(buttonRow);

    auto* testerFields = new QFormLayout;
    // Boxes widen with the panel; the risk boxes are held back later by their maximum width.
    testerFields->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    aggressivity_ = ResultBox("txAgg");
    population_ = ResultBox("txPop");
    familyCode_ = ResultBox("txRCode");
    familyCodeCaption_ = new QLabel(tr("Family Code:"));
    familyCodeCaption_->setObjectName("Label27");
    familyCodeCaption_->setBuddy(familyCode_);
    testerFields->addRow(tr("Aggressivity:"), aggressivity_);
    testerFields->addRow(tr("Population (est.):"), population_);
    testerFields->addRow(familyCodeCaption_, familyCode_);
    layout->addLayout(testerFields);
    auto* unitsNote =
        WrappedLabel(tr("T = Thousands, M = Millions and B = Billions (in populaton values)"));
    QFont noteFont = unitsNote->font();
    noteFont.setPointSizeF(noteFont.pointSizeF() * kNoteScale);
    unitsNote->setFont(noteFont);
    layout->addWidget(unitsNote);

    auto* reactionsCaption = WrappedLabel(tr("Interpretation of Reaction Pattern Sequence:"));
    layout->addWidget(reactionsCaption);
    reactions_ = new QPlainTextEdit;
    reactions_->setObjectName("lbRCodeInterp");
    reactions_->setReadOnly(true);
    reactions_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    reactionsCaption->setBuddy(reactions_);
    layout->addWidget(reactions_, 1);

    auto* risksFrame = new QGroupBox;
    auto* risksLayout = new QVBoxLayout(risksFrame);
    auto* riskChoice = new QHBoxLayout;
    includeRisks_ = new QCheckBox;
    includeRisks_->setObjectName("ckRisks");
    risksCaption_ = WrappedLabel(
        tr("Check this box to include an estimate of corrosion, plugging and health risks for the "
           "entire sample.  Make sure all KOLVs have had a chance to go positive."));
    risksCaption_->setObjectName("Label32");
    // The check box has no caption of its own: a click on the text beside it ticks it.
    risksCaption_->installEventFilter(this);
    riskChoice->addWidget(includeRisks_, 0, Qt::AlignTop);
    riskChoice->addWidget(risksCaption_, 1);
    risksLayout->addLayout(riskChoice);
    auto* riskFields = new QFormLayout;
    riskFields->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    corrosion_ = ResultBox("txCorr");
    plugging_ = ResultBox("txPlug");
    health_ = ResultBox("txHeal");
    for (QLineEdit* figure : {corrosion_, plugging_, health_}) {
        figure->setMaximumWidth(figure->fontMetrics().averageCharWidth() * kRiskFigureChars);
        figure->setToolTip(tr("From 0, no risk found, to 10, the highest risk"));
    }
    riskFields->addRow(tr("Corrosion:"), corrosion_);
    riskFields->addRow(tr("Plugging:"), plugging_);
    riskFields->addRow(tr("Health Risk:"), health_);
    risksLayout->addLayout(riskFields);
    layout->addWidget(risksFrame);
}

void InterpretPanel::interpret() {
    // State and document are read at each click, so the interpretation follows the document as it
    // stands now.
    const AppState& state = controller_.state();
    const std::string_view document = controller_.workingText();

    // The grid as it shows the working sample now: the rows laid out from the document, from the
    // scroll value the grid holds.
    const kolv::GridLayout grid =
        kolv::RefreshList(document, state.Working, gridTop_, state.SelectedTester);

    // The selected tester must be one the grid shows: a selection left over from a sample with
    // more testers points at an empty row, which has nothing to interpret.
    const std::optional<int> row = kolv::InterpretedRow(state.SelectedTester, grid.gridTop);
    // The row index is checked before grid.rows is indexed; no row means the selection falls
    // outside the rows laid out from gridTop_.
    if (!row || !grid.rows[static_cast<std::size_t>(*row)].visible()) {
        prompts_.message(PromptIcon::Information, tr("KOLV-WARE v5 Help"),
                         tr("Please indicate which KOLV you want to interpret by selecting a "
                            "line.  To do so, click the circle to the left of the KOLV name.  The "
                            "filled-in circle indicates which KOLV is being interpreted."),
                         PromptButtons::Ok);
        return;
    }
    const kolv::GridRow& shownRow = grid.rows[static_cast<std::size_t>(*row)];
    // The sample's "TP" header field is passed as text, as stored.
    const std::string_view temperature =
        kolv::SampleField(kolv::SampleHeaderView(document, state.Working.workingPointer), "TP");
    // The check box is read only here: ticking it later changes nothing shown until the next
    // Interpret.
    shown_ = kolv::InterpretPanelValues(shownRow.type, shownRow.days, temperature,
                                        includeRisks_->isChecked(), document,
                                        state.Working.workingPointer);
    showValues(shown_);
}

void InterpretPanel::clear() {
    shown_ = kolv::PanelValues{};
    showValues(shown_);
}

void InterpretPanel::erase() {
    // Derived from shown_ rather than built empty, so what erase keeps comes from the last
    // interpretation.
    shown_ = kolv::ErasedPanel(shown_);
    showValues(shown_);
}

// Only stores the value; nothing is redrawn until the next interpret.
void InterpretPanel::setGridTop(int top) { gridTop_ = top; }

// Only a left-button release on the caption counts, and only while the check box is enabled, so a
// disabled box cannot be ticked through its text; returning true stops the label from handling
// that release. Every other event goes to QWidget.
bool InterpretPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == risksCaption_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        includeRisks_->isEnabled()) {
        includeRisks_->toggle();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void InterpretPanel::showValues(const kolv::PanelValues& values) {
    aggressivity_->setText(toQt(values.tester.aggressivity));
    population_->setText(toQt(values.tester.population));
    familyCode_->setText(toQt(values.tester.familyCode));
    // The same text again is left alone: the box would lay itself out anew for nothing.
    const QString reactions = DisplayedLines(values.tester.reactions);
    if (reactions_->toPlainText() != reactions) reactions_->setPlainText(reactions);
    corrosion_->setText(toQt(values.corrosion));
    plugging_->setText(toQt(values.plugging));
    health_->setText(toQt(values.health));
}
