/*
 * Shows the trend of one location: two location lists, a risk check box, the chart and a sortable
 * table, with print, preview and image export. refresh runs when the page is shown after the
 * document went stale, or just after an edit while visible. It rebuilds the location index and
 * refills both lists, keeping the current choice, or taking the working sample's location when
 * none is made. It then calls showLocation, which builds the rows and calls rebuildOutput to build
 * the chart and the table and hand them to the views. The table model holds pointers into rows_
 * and table_, so each rebuild passes them again through setTable. The filling_ flag keeps the
 * lists' change signals from rebuilding during a refill, and clicks in the chart or table make
 * that sample the working sample.
 */
#include "trends/trends_page.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "app/document_controller.h"
#include "app/landscape_printer.h"
#include "app/prompts.h"
#include "app/qt_text.h"
#include "store/data_file.h"
#include "store/document.h"
#include "store/file_write.h"
#include "trends/trend_chart_view.h"
#include "trends/trend_paint.h"

namespace {

const QString kMessageTitle = QStringLiteral("KOLV-WARE v5");
// The proxy model sorts by this role, so columns sort on sortKey's values rather than on the shown
// texts.
constexpr int kSortRole = Qt::UserRole;
// How many rows the column widths are measured on.
constexpr int kColumnSizeRows = 200;

// Each list item carries its location as the raw Windows-1252 bytes, so the chosen text comes back
// unchanged for matching against TrendLocations. FromBytes is the reverse.
QByteArray Bytes(const std::string& cp1252) {
    return QByteArray(cp1252.data(), static_cast<qsizetype>(cp1252.size()));
}

std::string FromBytes(const QByteArray& bytes) {
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString LocationCaption(const std::string& location) {
    // Only the caption reads "(none)"; the item data stays the empty text, so the empty location
    // can still be chosen and found.
    return location.empty() ? QObject::tr("(none)") : toQt(location);
}

QPushButton* Button(const char* objectName, const QString& caption) {
    auto* button = new QPushButton(caption);
    button->setObjectName(objectName);
    return button;
}

}  // namespace

// The table of the page over the trend table: its texts, captions from tr(), the aggressivity
// colours, and sort keys that sort dates, classes and figures by value.
class TrendTableModel : public QAbstractTableModel {
  public:
    explicit TrendTableModel(QObject* parent) : QAbstractTableModel(parent) {}

    // The model does not own the rows or the table. The reset makes attached views drop every
    // cached index, and passing nulls leaves an empty table.
    void setTable(const kolv::TrendRows* rows, const kolv::TrendTable* table) {
        beginResetModel();
        rows_ = rows;
        table_ = table;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        // The table is flat: children of any index count as zero rows, and so does everything
        // while no table is set.
        return parent.isValid() || table_ == nullptr ? 0 : static_cast<int>(table_->cells.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() || table_ == nullptr ? 0 : static_cast<int>(table_->columns.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || table_ == nullptr) return {};
        const auto r = static_cast<std::size_t>(index.row());
        const auto c = static_cast<std::size_t>(index.column());
        switch (role) {
            case Qt::DisplayRole:
                return toQt(table_->cells[r][c]);
            case Qt::BackgroundRole: {
                const kolv::Rgb shade = table_->shades[r][c];
                // White returns no value, so the view's alternating row colours show through.
                if (shade == kolv::kWhite) return {};
                return QColor(shade.red, shade.green, shade.blue);
            }
            case kSortRole:
                return sortKey(r, c);
            default:
                return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        // Only horizontal display captions are answered here, through tr(), so the screen headers
        // can be translated while the CSV keeps the table's own header texts.
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || table_ == nullptr ||
            section < 0 || section >= columnCount()) {
            return QAbstractTableModel::headerData(section, orientation, role);
        }
        const kolv::TrendColumn& column = table_->columns[static_cast<std::size_t>(section)];
        const QString type = toQt(kolv::TypeName(column.type));
        switch (column.kind) {
            case kolv::TrendColumnKind::Date:
                return QObject::tr("Start Date");
            case kolv::TrendColumnKind::Name:
                return QObject::tr("Sample Name");
            case kolv::TrendColumnKind::SpecificLocation:
                return QObject::tr("Specific Location");
            case kolv::TrendColumnKind::Temperature:
                return QObject::tr("Incub. Temp.");
            case kolv::TrendColumnKind::Aggressivity:
                return QObject::tr("%1 Aggressivity").arg(type);
            case kolv::TrendColumnKind::Population:
                return QObject::tr("%1 Population (cfu/ml)").arg(type);
            case kolv::TrendColumnKind::Corrosion:
                return QObject::tr("Corrosion");
            case kolv::TrendColumnKind::Plugging:
                return QObject::tr("Plugging");
            case kolv::TrendColumnKind::Health:
                return QObject::tr("Health Risk");
        }
        return {};
    }

  private:
    QVariant sortKey(std::size_t r, std::size_t c) const {
        const kolv::TrendColumn& column = table_->columns[c];
        const kolv::TrendRow& row = rows_->rows[r];
        const kolv::TrendReading& reading = row.readings[kolv::TrendTypeSlot(column.type)];
        switch (column.kind) {
            case kolv::TrendColumnKind::Date:
                // rows_ is sorted by date, start time and file position, so the row index sorts
                // the same way and keeps the time order within a day.
                return static_cast<qulonglong>(r);  // the rows are in date order
            case kolv::TrendColumnKind::Name:
            case kolv::TrendColumnKind::SpecificLocation:
            case kolv::TrendColumnKind::Temperature:
                // Case-folded, so "north" and "North" sort together.
                return toQt(table_->cells[r][c]).toCaseFolded();
            case kolv::TrendColumnKind::Aggressivity:
                // High, Medium, Low, then no reaction, then no tester.
                return reading.reacted() ? reading.aggClass : reading.present ? 4 : 5;
            case kolv::TrendColumnKind::Population:
                // Missing values sort below every estimate: -1 for a tester without a reaction and
                // -2 for no tester. Ascending order therefore shows no tester first, then no
                // reaction, then the estimates from the smallest up.
                return reading.reacted() ? reading.populationValue : reading.present ? -1.0 : -2.0;
            case kolv::TrendColumnKind::Corrosion:
                return static_cast<double>(row.risks.corrosion);
            case kolv::TrendColumnKind::Plugging:
                return static_cast<double>(row.risks.plugging);
            case kolv::TrendColumnKind::Health:
                return static_cast<double>(row.risks.health);
        }
        return {};
    }

    const kolv::TrendRows* rows_ = nullptr;
    const kolv::TrendTable* table_ = nullptr;
};

TrendsPage::TrendsPage(DocumentController& controller, Prompts& prompts, QPrinter& printer,
                       QWidget* parent)
    : QWidget(parent), controller_(controller), prompts_(prompts), printer_(printer) {
    setObjectName("TrendsPage");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setObjectName("trendScroll");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto* content = new QWidget;
    scroll->setWidget(content);
    auto* layout = new QVBoxLayout(content);

    auto* choice = new QGridLayout;
    generalBox_ = new QComboBox;
    generalBox_->setObjectName("cbTrendGenLoc");
    specificBox_ = new QComboBox;
    specificBox_->setObjectName("cbTrendSpecLoc");
    for (QComboBox* box : {generalBox_, specificBox_}) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(24);
    }
    auto* generalCaption = new QLabel(tr("General Location:"));
    generalCaption->setBuddy(generalBox_);
    auto* specificCaption = new QLabel(tr("Specific Location:"));
    specificCaption->setBuddy(specificBox_);
    choice->addWidget(generalCaption, 0, 0);
    choice->addWidget(generalBox_, 0, 1);
    choice->addWidget(specificCaption, 1, 0);
    choice->addWidget(specificBox_, 1, 1);
    choice->setColumnStretch(1, 1);
    layout->addLayout(choice);

    auto* actions = new QHBoxLayout;
    risksBox_ = new QCheckBox(tr("Show corrosion, plugging and health risk"));
    risksBox_->setObjectName("ckTrendRisks");
    printButton_ = Button("buPrintTrend", tr("Print Trend"));
    previewButton_ = Button("buPreviewTrend", tr("Print Preview"));
    saveButton_ = Button("buSaveTrendImage", tr("Save as Image"));
    actions->addWidget(risksBox_);
    actions->addStretch();
    actions->addWidget(printButton_);
    actions->addWidget(previewButton_);
    actions->addWidget(saveButton_);
    layout->addLayout(actions);

    undatedLabel_ = new QLabel;
    undatedLabel_->setObjectName("lbTrendUndated");
    undatedLabel_->setTextFormat(Qt::PlainText);
    undatedLabel_->setWordWrap(true);
    undatedLabel_->hide();
    layout->addWidget(undatedLabel_);

    chartView_ = new TrendChartView;
    // The chart gets stretch 3 and the table 2, so spare height is shared between them 3 to 2.
    layout->addWidget(chartView_, 3);

    model_ = new TrendTableModel(this);
    sorted_ = new QSortFilterProxyModel(this);
    sorted_->setSourceModel(model_);
    sorted_->setSortRole(kSortRole);
    tableView_ = new QTableView;
    tableView_->setObjectName("lsvTrend");
    tableView_->setModel(sorted_);
    tableView_->setSortingEnabled(true);
    // Column 0 is the start date, whose sort key is the row index, so the first order shown
    // matches rows_.
    tableView_->sortByColumn(0, Qt::AscendingOrder);
    tableView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableView_->setSelectionMode(QAbstractItemView::SingleSelection);
    tableView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableView_->setAlternatingRowColors(true);
    tableView_->verticalHeader()->hide();
    // Each row is the font height plus 6 pixels tall.
    tableView_->verticalHeader()->setDefaultSectionSize(tableView_->fontMetrics().height() + 6);
    tableView_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Column widths are measured on at most kColumnSizeRows rows, which bounds the cost of
    // resizeColumnsToContents on long histories.
    tableView_->horizontalHeader()->setResizeContentsPrecision(kColumnSizeRows);
    tableView_->setMinimumHeight(200);
    layout->addWidget(tableView_, 2);

    // A new general location resets the specific list to "All specific locations" before the rows
    // are rebuilt; during a refill filling_ skips both steps.
    connect(generalBox_, &QComboBox::currentIndexChanged, this, [this] {
        if (filling_) return;
        fillSpecificLocations(std::nullopt);
        showLocation();
    });
    connect(specificBox_, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_) showLocation();
    });
    connect(risksBox_, &QCheckBox::toggled, this, [this] { rebuildOutput(); });
    connect(printButton_, &QPushButton::clicked, this, &TrendsPage::printTrend);
    connect(previewButton_, &QPushButton::clicked, this, &TrendsPage::previewTrend);
    connect(saveButton_, &QPushButton::clicked, this, &TrendsPage::saveTrendImage);
    connect(chartView_, &TrendChartView::rowClicked, this, &TrendsPage::openRow);
    // Activating a row makes it the working sample first, then emits sampleDataRequested.
    connect(chartView_, &TrendChartView::rowActivated, this, [this](std::size_t row) {
        openRow(row);
        emit sampleDataRequested();
    });
    // The view's index is in sorted order, while openRow needs the index in rows_, so it is mapped
    // back through the proxy.
    auto rowOf = [this](const QModelIndex& index) {
        return static_cast<std::size_t>(sorted_->mapToSource(index).row());
    };
    connect(tableView_, &QTableView::clicked, this,
            [this, rowOf](const QModelIndex& index) { openRow(rowOf(index)); });
    connect(tableView_, &QTableView::activated, this, [this, rowOf](const QModelIndex& index) {
        openRow(rowOf(index));
        emit sampleDataRequested();
    });

    connect(&controller_, &DocumentController::documentReplaced, this,
            &TrendsPage::documentReplaced);
    connect(&controller_, &DocumentController::documentChanged, this, &TrendsPage::documentChanged);
    connect(&controller_, &DocumentController::workingSampleChanged, this,
            &TrendsPage::showWorkingSample);
    // With nothing chosen yet, this builds an empty chart and table and disables the three output
    // buttons.
    rebuildOutput();
}

// The table model reads the rows and the table of this page, and the views that ask it are
// hidden only after these are gone: it lets go of them first.
TrendsPage::~TrendsPage() { model_->setTable(nullptr, nullptr); }

void TrendsPage::showEvent(QShowEvent* event) {
    // Work skipped while the page was hidden is done on the first show after the document changed.
    QWidget::showEvent(event);
    if (stale_) refresh();
}

void TrendsPage::documentReplaced() {
    // Another file: nothing of the last one stays, and the working sample's location is chosen.
    filling_ = true;
    // Clearing under filling_ keeps the change signals from rebuilding rows against the old lists.
    generalBox_->clear();
    specificBox_->clear();
    filling_ = false;
    locations_ = kolv::TrendLocations();
    rows_ = kolv::TrendRows();
    // rebuildOutput hands the model the emptied rows before the new document is read. With no
    // general location chosen, refresh then starts from the working sample's location.
    rebuildOutput();
    stale_ = true;
    // While hidden, the page only marks itself stale.
    if (isVisible()) refresh();
}

void TrendsPage::documentChanged(const kolv::TextEdit& edit) {
    // The rows follow the edit at once, so a click before the refresh opens the right sample.
    for (kolv::TrendRow& row : rows_.rows) row.position = edit.MovedPosition(row.position);
    stale_ = true;
    // Several edits in one go are read once.
    if (!isVisible() || refreshQueued_) return;
    refreshQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        refreshQueued_ = false;
        if (stale_ && isVisible()) refresh();
    });
}

std::optional<std::string> TrendsPage::chosenGeneral() const {
    // An empty list has index -1 and gives nothing.
    if (generalBox_->currentIndex() < 0) return std::nullopt;
    return FromBytes(generalBox_->currentData().toByteArray());
}

std::optional<std::string> TrendsPage::chosenSpecific() const {
    const QVariant data = specificBox_->currentData();
    // The "All specific locations" item carries no data and gives nothing. The empty specific
    // location carries empty bytes, so it stays a real choice.
    if (!data.isValid()) return std::nullopt;
    return FromBytes(data.toByteArray());
}

void TrendsPage::refresh() {
    stale_ = false;
    const std::string_view document = controller_.document();
    std::optional<std::string> general = chosenGeneral();
    std::optional<std::string> specific = chosenSpecific();
    // The working sample decides only when no general location is chosen, and only when the
    // working pointer is at a sample start.
    if (!general) {
        // Nothing chosen yet: the working sample's location.
        const std::string_view header =
            kolv::SampleHeaderView(document, controller_.workingPointer());
        if (header.starts_with(kolv::kStartSample)) {
            general = std::string(kolv::Trimmed(kolv::SampleField(header, "GL")));
            specific = std::string(kolv::Trimmed(kolv::SampleField(header, "SL")));
        }
    }
    // The index is rebuilt from the current document before the lists are refilled, because the
    // sample positions may have moved.
    locations_ = kolv::TrendLocations(document);
    fillGeneralLocations(general.value_or(std::string()));
    fillSpecificLocations(specific);
    showLocation();
}

void TrendsPage::fillGeneralLocations(const std::string& keep) {
    filling_ = true;
    generalBox_->clear();
    // chosen starts at 0, so a kept location that no longer exists falls back to the first one; an
    // empty list leaves no current item.
    int chosen = 0;
    for (const std::string& general : locations_.generalLocations()) {
        if (general == keep) chosen = generalBox_->count();
        generalBox_->addItem(LocationCaption(general), Bytes(general));
    }
    generalBox_->setCurrentIndex(generalBox_->count() > 0 ? chosen : -1);
    filling_ = false;
}

void TrendsPage::fillSpecificLocations(const std::optional<std::string>& keep) {
    filling_ = true;
    specificBox_->clear();
    // Item 0 stands for all specific locations and carries no data, so chosenSpecific gives
    // nothing for it.
    specificBox_->addItem(tr("All specific locations"));
    int chosen = 0;
    if (const std::optional<std::string> general = chosenGeneral()) {
        for (const std::string& specific : locations_.specificLocations(*general)) {
            // A kept specific location is selected only when it exists under the chosen general
            // location; otherwise item 0 stays chosen.
            if (keep && specific == *keep) chosen = specificBox_->count();
            specificBox_->addItem(LocationCaption(specific), Bytes(specific));
        }
    }
    specificBox_->setCurrentIndex(chosen);
    filling_ = false;
}

void TrendsPage::showLocation() {
    const std::optional<std::string> general = chosenGeneral();
    const std::optional<std::string> specific = chosenSpecific();
    if (general) {
        // samplePositions gives the chosen location's samples in file order, and BuildTrendRows
        // dates and sorts them.
        rows_ = kolv::BuildTrendRows(
            controller_.document(),
            locations_.samplePositions(
                *general, specific ? std::optional<std::string_view>(*specific) : std::nullopt));
    } else {
        rows_ = kolv::TrendRows();
    }
    rebuildOutput();
}

void TrendsPage::rebuildOutput() {
    const std::optional<std::string> general = chosenGeneral();
    const std::optional<std::string> specific = chosenSpecific();
    std::string title;
    // Only a chosen location gets a title; otherwise the chart's title is empty.
    if (general) {
        title = kolv::TrendTitle(
            *general, specific ? std::optional<std::string_view>(*specific) : std::nullopt, rows_);
    }
    const bool risks = risksBox_->isChecked();
    chart_ = kolv::BuildTrendChart(rows_, std::move(title), risks);
    table_ = kolv::MakeTrendTable(rows_, risks);
    chartView_->setChart(chart_);
    // The model is reset to the new rows and table, and the columns are then sized to their
    // contents.
    model_->setTable(&rows_, &table_);
    tableView_->resizeColumnsToContents();

    // A single undated sample has its own singular wording, and with none the label is hidden.
    if (rows_.undated == 1) {
        undatedLabel_->setText(
            tr("1 sample of this location has no readable start date and is not shown."));
    } else if (rows_.undated > 1) {
        undatedLabel_->setText(
            tr("%1 samples of this location have no readable start date and are not shown.")
                .arg(rows_.undated));
    }
    undatedLabel_->setVisible(rows_.undated > 0);
    // The output buttons need only a chosen general location, even when it has no dated rows.
    const bool output = general.has_value();
    printButton_->setEnabled(output);
    previewButton_->setEnabled(output);
    saveButton_->setEnabled(output);
    // The working sample is marked again because the rows may have changed.
    showWorkingSample();
}

void TrendsPage::showWorkingSample() {
    const std::size_t working = controller_.workingPointer();
    std::optional<std::size_t> row;
    // The working sample is matched by start position. A sample outside this location, or an
    // undated one, gives no row, and that clears both the chart highlight and the table selection.
    for (std::size_t r = 0; r < rows_.rows.size(); ++r) {
        if (rows_.rows[r].position == working) {
            row = r;
            break;
        }
    }
    chartView_->setHighlightedRow(row);
    if (!row) {
        tableView_->clearSelection();
        return;
    }
    // The source row is mapped to the sorted view's row before it is selected and scrolled to.
    const QModelIndex index = sorted_->mapFromSource(model_->index(static_cast<int>(*row), 0));
    tableView_->selectRow(index.row());
    tableView_->scrollTo(index);
}

void TrendsPage::openRow(std::size_t row) {
    // A row index outside rows_ is ignored.
    if (row >= rows_.rows.size()) return;
    controller_.setWorkingSample(rows_.rows[row].position);
}

void TrendsPage::reportFailure(const QString& text, const QString& reason) {
    // The reason follows the main text after a blank line.
    prompts_.message(PromptIcon::Exclamation, kMessageTitle, text + QStringLiteral("\n\n") + reason,
                     PromptButtons::Ok);
}

void TrendsPage::printTrend() {
    if (!chosenGeneral()) return;
    printer_.setDocName(tr("Trend"));
    // A false return from the setup prompt ends printing without a message.
    if (!prompts_.printerSetup(printer_, tr("Print Trend"))) return;
    // The landscape guard lasts until the function returns, covering the painting and the error
    // checks.
    LandscapeWhileAlive landscape(printer_);
    QPainter painter;
    // The message names the output file when printing to a file, and otherwise the printer.
    const QString target = printer_.outputFileName().isEmpty()
                               ? printer_.printerName()
                               : QDir::toNativeSeparators(printer_.outputFileName());
    if (!painter.begin(&printer_)) {
        reportFailure(tr("The trend could not be printed on %1.").arg(target),
                      tr("The printer could not be opened."));
        return;
    }
    const bool whole = PaintTrendPages(painter, printer_, chart_, table_);
    // Printing counts as failed when PaintTrendPages returns false, when end() fails, or when the
    // printer reports an error.
    if (!painter.end() || !whole || printer_.printerState() == QPrinter::Error) {
        reportFailure(tr("The trend could not be printed on %1.").arg(target),
                      tr("The document could not be finished."));
    }
}

void TrendsPage::previewTrend() {
    if (!chosenGeneral()) return;
    LandscapeWhileAlive landscape(printer_);
    QPrintPreviewDialog preview(&printer_, this);
    preview.setObjectName("TrendPreview");
    preview.setWindowTitle(tr("Print Trend"));
    // Each time the preview asks, it gets a repaint of the current chart_ and table_ into the
    // printer it passes.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* target) {
        QPainter painter(target);
        PaintTrendPages(painter, *target, chart_, table_);
    });
    preview.exec();
}

void TrendsPage::saveTrendImage() {
    if (!chosenGeneral()) return;
    const std::optional<QString> name =
        prompts_.saveFileName(FileKind::TrendImage, tr("Save Trend Chart"),
                              tr("PNG Images (*.png);;PDF Documents (*.pdf)"));
    if (!name) return;
    QString path = *name;
    kolv::TrendFileKind kind = kolv::TrendFileKindOf(QFile::encodeName(path).toStdString());
    // A name without an extension is saved as PNG, so "trend" becomes "trend.png". Any other
    // extension except .pdf, such as .csv, is refused below.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".png");
        kind = kolv::TrendFileKind::Png;
    }
    const QString failed =
        tr("The trend could not be saved as %1.").arg(QDir::toNativeSeparators(path));
    if (kind != kolv::TrendFileKind::Png && kind != kolv::TrendFileKind::Pdf) {
        reportFailure(failed, tr("The picture must be a .png or a .pdf file."));
        return;
    }
    QString problem;
    QByteArray bytes;
    if (kind == kolv::TrendFileKind::Png) {
        bytes = TrendPngBytes(chart_, table_, &problem);
    } else {
        QPageLayout layout = printer_.pageLayout();
        layout.setOrientation(QPageLayout::Landscape);
        // The PDF uses the printer's page layout, turned to landscape.
        bytes = TrendPdfBytes(chart_, table_, layout, &problem);
    }
    // An empty result means the picture could not be made, and `problem` holds the reason shown.
    if (bytes.isEmpty()) {
        reportFailure(failed, problem);
        return;
    }
    // A result from WriteFileSafely is the error text, shown as the reason.
    if (const std::optional<std::string> error = kolv::WriteFileSafely(
            QFile::encodeName(path).toStdString(),
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
        reportFailure(failed, QString::fromStdString(*error));
    }
}
