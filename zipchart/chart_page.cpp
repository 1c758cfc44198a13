/*
 * Builds the "ZIP Chart" page, which holds a warning label, a white boxed frame around the chart
 * view, and a column of output buttons above a key to the ring colours. zipUpDate builds a chart
 * model from the controller's working text and working pointer. It shows either the warning or the
 * chart and its controls, depending on the model's zipSample flag, stores the model in the view
 * and emits zipChartUpdated with the view's copy. The print, preview and save slots each take a
 * copy of the view's model, replace its comment with the one from the comment source when a source
 * is set, and pass it on to the owned output page along with the black-and-white checkbox state.
 */
#include "zipchart/chart_page.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/document_controller.h"
#include "app/qt_text.h"
#include "interpret/aggressivity.h"
#include "zipchart/chart_view.h"
#include "zipchart/output_page.h"

namespace {

// Creates a button with no parent; the layout it is later added to reparents it to the layout's
// widget.
QPushButton* Button(const QString& objectName, const QString& caption) {
    auto* button = new QPushButton(caption);
    button->setObjectName(objectName);
    return button;
}

// A key to the ring colours on screen: which class each colour stands for.
QGroupBox* RingColourKey() {
    auto* key = new QGroupBox(QObject::tr("Ring colour by first reaction"));
    key->setObjectName("zipRingKey");
    auto* grid = new QGridLayout(key);
    // Four rows: the three aggressivity classes in their AggColour colours, then white for a ring
    // with no reaction yet.
    const struct {
        kolv::Rgb colour;
        QString caption;
    } rows[] = {
        {kolv::AggColour(kolv::kHighAggressivity), QObject::tr("High Aggressivity")},
        {kolv::AggColour(kolv::kMediumAggressivity), QObject::tr("Medium Aggressivity")},
        {kolv::AggColour(kolv::kLowAggressivity), QObject::tr("Low Aggressivity")},
        {kolv::kWhite, QObject::tr("No reaction yet")},
    };
    int row = 0;
    for (const auto& r : rows) {
        // The swatch is filled transparent first so only the ellipse shows against the group box.
        QPixmap swatch(28, 14);
        swatch.fill(Qt::transparent);
        {
            // The painter lives in its own scope so it has finished painting on the pixmap before
            // the pixmap is handed to the label.
            QPainter painter(&swatch);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(QColor(r.colour.red, r.colour.green, r.colour.blue));
            // The half-pixel inset centres the 1-pixel pen on the ellipse's edge, so the stroke
            // spans 0 to 28 by 0 to 14 and stays inside the swatch.
            painter.drawEllipse(QRectF(0.5, 0.5, 27, 13));
        }
        auto* sample = new QLabel;
        sample->setPixmap(swatch);
        grid->addWidget(sample, row, 0);
        // The row index advances only after both the swatch and its caption are placed in that
        // row.
        grid->addWidget(new QLabel(r.caption), row++, 1);
    }
    // The caption column takes all spare width; the swatch column stays as wide as its pixmap.
    grid->setColumnStretch(1, 1);
    return key;
}

}  // namespace

ChartPage::ChartPage(DocumentController& controller, Prompts& prompts, QPrinter& printer,
                     QWidget* parent)
    : QWidget(parent), controller_(controller), printer_(printer) {
    setObjectName("ChartPage");
    auto* layout = new QVBoxLayout(this);

    // Starts visible; zipUpDate decides whether it stays shown.
    warning_ = new QLabel(tr("The current sample is not a ZIP Sample"));
    warning_->setObjectName("lbWarnNoZIP");
    warning_->setAlignment(Qt::AlignCenter);
    QFont bold = warning_->font();
    bold.setBold(true);
    // Scales the default size by 1.2, for example 9 points to 10.8.
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    warning_->setFont(bold);
    layout->addWidget(warning_);

    auto* row = new QHBoxLayout;
    auto* frame = new QFrame;
    frame->setObjectName("zipChartArea");
    frame->setFrameShape(QFrame::Box);
    // Auto-fill with a white Window colour gives the chart a white background whatever the style's
    // palette is.
    frame->setAutoFillBackground(true);
    QPalette white = frame->palette();
    white.setColor(QPalette::Window, Qt::white);
    frame->setPalette(white);
    auto* frameLayout = new QVBoxLayout(frame);
    chart_ = new ChartView;
    frameLayout->addWidget(chart_);
    // Kept so zipUpDate can hide the whole boxed frame, not just the view inside it.
    chartFrame_ = frame;
    // Top alignment keeps the frame at the chart's fixed size instead of letting the row stretch
    // it vertically.
    row->addWidget(frame, 0, Qt::AlignTop);

    outputControls_ = new QWidget;
    outputControls_->setObjectName("zipOutputControls");
    auto* controls = new QVBoxLayout(outputControls_);
    controls->setContentsMargins(0, 0, 0, 0);
    printBlackAndWhite_ = new QCheckBox(tr("Print to a black and white printer"));
    printBlackAndWhite_->setObjectName("ckPrintBW");
    printButton_ = Button(QStringLiteral("buPrintZIP(0)"), tr("Print ZIP Chart"));
    previewButton_ = Button(QStringLiteral("buPreviewZIP"), tr("Print Preview"));
    saveImageButton_ = Button(QStringLiteral("buPrintZIP(1)"), tr("Save ZIP Chart as Image File"));
    legendButton_ = Button(QStringLiteral("buZIPRight"), tr("View ZIP Information at Right"));
    controls->addWidget(printBlackAndWhite_);
    controls->addSpacing(6);
    controls->addWidget(printButton_);
    controls->addWidget(previewButton_);
    controls->addWidget(saveImageButton_);
    controls->addSpacing(18);
    controls->addWidget(legendButton_);
    controls->addSpacing(18);
    controls->addWidget(RingColourKey());
    controls->addStretch();
    row->addWidget(outputControls_);
    // The row and page stretches keep the chart and its controls packed into the top left corner.
    row->addStretch();
    layout->addLayout(row);
    layout->addStretch();

    // Parented to this page so it is deleted with it, although it opens as a separate window.
    outputPage_ = new OutputPage(prompts, this);

    connect(printButton_, &QPushButton::clicked, this, &ChartPage::printChart);
    connect(previewButton_, &QPushButton::clicked, this, &ChartPage::previewChart);
    connect(saveImageButton_, &QPushButton::clicked, this, &ChartPage::saveChartImage);
    // A signal-to-signal connection: clicking only forwards legendRequested and does nothing else
    // here.
    connect(legendButton_, &QPushButton::clicked, this, &ChartPage::legendRequested);
}

ChartPage::~ChartPage() = default;

const kolv::ChartModel& ChartPage::model() const { return chart_->model(); }

void ChartPage::zipUpDate() {
    const AppState& state = controller_.state();
    // The model depends only on the document: the working text and the working pointer kept in the
    // controller's state.
    kolv::ChartModel model =
        kolv::ZipChartModel(controller_.workingText(), state.Working.workingPointer);
    const bool zip = model.zipSample;
    // Exactly one of the warning and the chart with its controls is visible at a time.
    warning_->setVisible(!zip);
    chartFrame_->setVisible(zip);
    outputControls_->setVisible(zip);
    // zipSample is read above because the local model is moved-from after this line.
    chart_->setModel(std::move(model));
    // Emits the view's stored model, since the local one has been moved away.
    emit zipChartUpdated(chart_->model());
}

bool ChartPage::blackAndWhite() const { return printBlackAndWhite_->isChecked(); }

kolv::ChartModel ChartPage::outputChart() const {
    kolv::ChartModel chart = chart_->model();
    // Only the comment is replaced; everything else in the copy is exactly what the view shows.
    if (commentSource_) chart.information.comment = fromQt(commentSource_());
    return chart;
}

// The outputs exist only for a ZIP sample, as their buttons do.

void ChartPage::printChart() {
    // For a non-ZIP sample the click does nothing and shows no message.
    if (model().zipSample) outputPage_->printChart(outputChart(), blackAndWhite(), printer_);
}

void ChartPage::previewChart() {
    if (model().zipSample) outputPage_->previewChart(outputChart(), blackAndWhite(), printer_);
}

void ChartPage::saveChartImage() {
    if (model().zipSample) outputPage_->saveChartImage(outputChart(), blackAndWhite());
}
