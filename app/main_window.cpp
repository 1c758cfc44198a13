#include "app/main_window.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QShortcut>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/prompts.h"
#include "app/qt_text.h"
#include "app/reserved_character_panel.h"
#include "interpret/calculator_page.h"
#include "store/data_file.h"
#include "store/document.h"

namespace {

const QString kFileTitle = QStringLiteral("KOLV-WARE v5");
const QString kFileFilter = QStringLiteral("KOLV-WARE v5 Files (*.kv5)");

enum MainPage {
    kSetUpPage = 0,
    kSampleDataPage = 1,
    kChartPage = 2,
    kReportPage = 3,
    kCalcPage = 4
};

// Where a sample list row keeps its report tick while the check boxes are hidden.
constexpr int kHiddenCheckRole = Qt::UserRole + 1;

QString Indexed(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

QLabel* ValueLabel(const char* objectName) {
    auto* label = new QLabel;
    label->setObjectName(objectName);
    label->setFrameShape(QFrame::StyledPanel);
    label->setMinimumWidth(120);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// Sorted, each text once: the order of the location lists.
QStringList SortedUnique(QStringList items) {
    std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());
    return items;
}

}  // namespace

MainWindow::MainWindow(Prompts& prompts, const QString& dataFolder, Clock clock, QWidget* parent)
    : QMainWindow(parent),
      prompts_(prompts),
      dataFolder_(dataFolder),
      clock_(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); })) {
    setObjectName("KOLVWARE");

    auto* central = new QWidget;
    auto* layout = new QHBoxLayout(central);

    mainTabs_ = new QTabWidget;
    mainTabs_->setObjectName("SSTab1");
    mainTabs_->addTab(buildSetupPage(), tr("Set Up Sample"));
    mainTabs_->addTab(buildSampleDataPage(), tr("Enter Sample Data"));
    mainTabs_->addTab(buildChartPage(), tr("ZIP Chart"));
    mainTabs_->addTab(buildReportPage(), tr("Save Report"));
    calculatorPage_ = new CalculatorPage(prompts_);
    mainTabs_->addTab(calculatorPage_, tr("Population Calculator"));
    layout->addWidget(mainTabs_, 1);

    sideTabs_ = new QTabWidget;
    sideTabs_->setObjectName("SSTab2");
    sideTabs_->addTab(buildNavigatePage(), tr("Navigate"));
    sideTabs_->addTab(buildInterpretPage(), tr("Interpret"));
    sideTabs_->addTab(buildLegendPage(), tr("ZIP Legend"));
    sideTabs_->setMinimumWidth(380);
    layout->addWidget(sideTabs_);
    setCentralWidget(central);

    frame10_ = new ReservedCharacterPanel(central);

    buildMenus();
    auto* interpretKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_I), this);
    connect(interpretKey, &QShortcut::activated, this, &MainWindow::interpret);

    connect(mainTabs_, &QTabWidget::currentChanged, this, &MainWindow::onMainPageChanged);
    connect(mainTabs_, &QTabWidget::tabBarDoubleClicked, this, &MainWindow::onMainTabDoubleClicked);

    resize(1200, 800);
    startUp();
}

MainWindow::~MainWindow() = default;

// ---------------------------------------------------------------------------------------------
// Construction

void MainWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->setObjectName("mnuFile");
    struct Item {
        const char* name;
        QString caption;
        QKeySequence key;
        void (MainWindow::*slot)();
    };
    const Item items[] = {
        {"mnuNew", tr("&New"), QKeySequence::New, &MainWindow::newDocument},
        {"mnuOpen", tr("&Open..."), QKeySequence::Open, &MainWindow::openDocument},
        {"mnuSave", tr("&Save"), QKeySequence::Save, &MainWindow::save},
        {"mnuSaveAs", tr("Save &As..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
         &MainWindow::saveAs},
    };
    for (const Item& item : items) {
        QAction* action = file->addAction(item.caption);
        action->setObjectName(item.name);
        action->setShortcut(item.key);
        connect(action, &QAction::triggered, this, item.slot);
    }
    file->addSeparator();
    QAction* exit = file->addAction(tr("E&xit"));
    exit->setObjectName("mnuExit");
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(exit, &QAction::triggered, this, &QWidget::close);
}

QWidget* MainWindow::buildSetupPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);

    auto* ids = new QGroupBox(tr("Sample ID:"));
    auto* idGrid = new QGridLayout(ids);
    auto addColumn = [&](int column, const QString& heading, const char* boxName,
                         const char* listName, QLineEdit*& box, QListWidget*& list) {
        idGrid->addWidget(new QLabel(heading), 0, column);
        box = new QLineEdit;
        box->setObjectName(boxName);
        idGrid->addWidget(box, 1, column);
        list = new QListWidget;
        list->setObjectName(listName);
        list->setMaximumHeight(90);
        idGrid->addWidget(list, 3, column);
    };
    addColumn(0, tr("Sample Name"), "txSampleName", "lsSampleName", txSampleName_, lsSampleName_);
    addColumn(1, tr("Specific Location"), "txSpecificLoc", "lsSpecificLoc", txSpecificLoc_,
              lsSpecificLoc_);
    addColumn(2, tr("General Location"), "txGeneralLoc", "lsGeneralLoc", txGeneralLoc_,
              lsGeneralLoc_);
    // Earlier sample names only serve to keep new names unique.
    lsSampleName_->hide();
    idGrid->addWidget(new QLabel(tr("Previously-entered locations (click to select)")), 2, 1);
    idGrid->addWidget(new QLabel(tr("Previously-entered locations (click to select)")), 2, 2);
    layout->addWidget(ids);

    auto* middle = new QHBoxLayout;
    auto* temperature = new QGroupBox(tr("Incubation Temperature"));
    auto* tempLayout = new QVBoxLayout(temperature);
    const QString temps[] = {tr("12 C"), tr("22 C"), tr("28 C"), tr("36 C")};
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(temps[i]);
        option->setObjectName(Indexed("opTemp", i));
        tempLayout->addWidget(option);
    }
    auto* familyCodes = new QCheckBox(tr("Use Family Codes"));
    familyCodes->setObjectName("ckUseFamilyCodes");
    tempLayout->addWidget(familyCodes);
    middle->addWidget(temperature);

    const QString dateCaptions[] = {tr("Start Date:"), tr("Date Received:"), tr("Store Until:")};
    for (int i = 0; i < 3; ++i) {
        auto* box = new QVBoxLayout;
        box->addWidget(new QLabel(dateCaptions[i]));
        auto* calendar = new QCalendarWidget;
        calendar->setObjectName(Indexed("calendar", i));
        calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        box->addWidget(calendar);
        middle->addLayout(box);
    }
    layout->addLayout(middle);

    auto* bottom = new QHBoxLayout;
    auto* timeBox = new QFormLayout;
    cbTime_ = new QComboBox;
    cbTime_->setObjectName("cbTime");
    timeBox->addRow(tr("Start Time:"), cbTime_);
    bottom->addLayout(timeBox);

    auto* pumps = new QGroupBox(tr("Enter up to six pump times in minutes:"));
    auto* pumpLayout = new QHBoxLayout(pumps);
    for (int i = 0; i < kolv::kPumpTimeSlots; ++i) {
        auto* box = new QLineEdit(QStringLiteral("0"));
        box->setObjectName(Indexed("txPumpTimes", i));
        box->setMaximumWidth(60);
        pumpLayout->addWidget(box);
    }
    bottom->addWidget(pumps);
    layout->addLayout(bottom);

    // Sample creation connects these buttons.
    auto* createNormal = new QPushButton(tr("Click to Create a Normal (non-ZIP) Sample"));
    createNormal->setObjectName("buCreateNormal");
    auto* createZip =
        new QPushButton(tr("Click to Create a ZIP (Zones of Interrogation Projections) Sample"));
    createZip->setObjectName("buCreateZIP");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(createNormal);
    buttons->addWidget(createZip);
    layout->addLayout(buttons);
    layout->addStretch();
    return page;
}

QWidget* MainWindow::buildSampleDataPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* header = new QGridLayout;
    lbSampName_ = ValueLabel("lbSampName");
    QFont big = lbSampName_->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    lbSampName_->setFont(big);
    lbSampName_->setFrameShape(QFrame::NoFrame);
    header->addWidget(lbSampName_, 0, 0, 1, 4);
    lbSloc_ = ValueLabel("lbSloc");
    lbGLoc_ = ValueLabel("lbGLoc");
    lbStartDate_ = ValueLabel("lbStartDate");
    lbStartTime_ = ValueLabel("lbStartTime");
    lbTemp_ = ValueLabel("lbTemp");
    header->addWidget(new QLabel(tr("S.Loc:")), 1, 0);
    header->addWidget(lbSloc_, 1, 1);
    header->addWidget(new QLabel(tr("G.Loc:")), 1, 2);
    header->addWidget(lbGLoc_, 1, 3);
    header->addWidget(new QLabel(tr("Start Date:")), 2, 0);
    header->addWidget(lbStartDate_, 2, 1);
    header->addWidget(new QLabel(tr("Start Time:")), 2, 2);
    header->addWidget(lbStartTime_, 2, 3);
    header->addWidget(new QLabel(tr("Incub. Temp.:")), 3, 0);
    header->addWidget(lbTemp_, 3, 1);
    header->addWidget(new QLabel(tr("Comment:")), 4, 0);
    txComment_ = new QLineEdit;
    txComment_->setObjectName("txComment");
    txComment_->setReadOnly(true);  // editable once comments are stored keystroke by keystroke
    header->addWidget(txComment_, 4, 1, 1, 3);
    layout->addLayout(header);

    // The tester grid takes this place.
    auto* grid = new QFrame;
    grid->setObjectName("testerGridArea");
    grid->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(grid, 1);
    return page;
}

QWidget* MainWindow::buildChartPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    // The ZIP chart and its print and image buttons take this place.
    auto* chart = new QFrame;
    chart->setObjectName("zipChartArea");
    chart->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(chart, 1);
    return page;
}

QWidget* MainWindow::buildReportPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    for (const QString& caption : {tr("Select Samples for Report"), tr("Quick Text-Based Summary"),
                                   tr("Template-Derived Professional Report")}) {
        auto* group = new QGroupBox(caption);
        group->setMinimumHeight(120);
        layout->addWidget(group);
    }
    layout->addStretch();
    return page;
}

QWidget* MainWindow::buildNavigatePage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    lsvBR_ = new QTreeWidget;
    lsvBR_->setObjectName("lsvBR");
    lsvBR_->setRootIsDecorated(false);
    lsvBR_->setUniformRowHeights(true);
    lsvBR_->setAllColumnsShowFocus(true);
    layout->addWidget(lsvBR_, 1);

    auto* display = new QPushButton(tr("Display Selected Sample"));
    display->setObjectName("buDisplaySelSamp");
    connect(display, &QPushButton::clicked, this, &MainWindow::displaySelectedSample);
    connect(lsvBR_, &QTreeWidget::itemClicked, this, &MainWindow::displaySelectedSample);
    layout->addWidget(display);
    auto* remove = new QPushButton(tr("Delete Selected Sample"));
    remove->setObjectName("buDeleteSample");
    layout->addWidget(remove);

    ckShowChecks_ = new QCheckBox(tr("Show checkboxes on Navigate panel sample list"));
    ckShowChecks_->setObjectName("ckShowChecks");
    connect(ckShowChecks_, &QCheckBox::toggled, this, &MainWindow::setShowChecks);
    layout->addWidget(ckShowChecks_);
    return page;
}

QWidget* MainWindow::buildInterpretPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* button = new QPushButton(tr("Interpret"));
    button->setObjectName("buInterpret");
    connect(button, &QPushButton::clicked, this, &MainWindow::interpret);
    layout->addWidget(button);
    layout->addStretch();
    return page;
}

QWidget* MainWindow::buildLegendPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    for (int i = 0; i < kolv::kPumpTimeSlots; ++i) {
        auto* label = new QLabel;
        label->setObjectName(Indexed("lbDispPT", i));
        layout->addWidget(label);
    }
    layout->addStretch();
    return page;
}

// ---------------------------------------------------------------------------------------------
// Start-up

void MainWindow::startUp() {
    const QDateTime now = clock_();
    state_.NavigatorExpanded = false;

    for (int i = 0; i < 3; ++i) {
        if (auto* calendar = findChild<QCalendarWidget*>(Indexed("calendar", i))) {
            calendar->setSelectedDate(now.date());
        }
    }

    lsvBR_->setHeaderLabels({tr("Smp. Name"), tr("Spec. Loc."), tr("Gen. Loc."), tr("Start Date")});
    // The columns together are wider than the list; it scrolls sideways.
    const int width = sideTabs_->minimumWidth() - 40;
    lsvBR_->setColumnWidth(0, width / 3);
    lsvBR_->setColumnWidth(1, width / 3);
    lsvBR_->setColumnWidth(2, width / 3);
    lsvBR_->setColumnWidth(3, width / 2);

    for (int i = 0; i < 96; ++i) {
        cbTime_->addItem(QString::fromStdString(kolv::ClockTimeText(i / 4, (i % 4) * 15)));
    }

    sideTabs_->setCurrentIndex(0);
    calculatorPage_->setDefaults();

    scanTemplates();
    ckShowChecks_->setChecked(false);
    loadClientList();

    const QTime time = now.time();
    cbTime_->setCurrentIndex(time.hour() * 4 + time.minute() / 15);

    mainTabs_->setCurrentIndex(kSetUpPage);
    findChild<QRadioButton*>(Indexed("opTemp", 1))->setChecked(true);
    setDirty(false);

    newDocument();
    drawZipChart();
}

void MainWindow::scanTemplates() {
    // The report templates of the data folder are listed here once template reports exist.
}

void MainWindow::loadClientList() {
    // The client list of the data folder is loaded here once template reports exist.
}

void MainWindow::drawZipChart() {
    // The ZIP chart of the working sample is drawn here once charts exist.
}

void MainWindow::interpret() {
    // The interpretation panel is filled here once the tester grid exists.
}

// ---------------------------------------------------------------------------------------------
// File menu

bool MainWindow::confirmDiscardChanges() {
    state_.SaveSucceeded = false;
    if (!state_.DirtyFlag) return true;
    const PromptAnswer answer =
        prompts_.message(PromptIcon::Question, kFileTitle,
                         tr("The contents of the current file have changed.  Do you want to save "
                            "the current file before proceeding?"),
                         PromptButtons::YesNoCancel);
    switch (answer) {
        case PromptAnswer::No:
            return true;
        case PromptAnswer::Yes:
            save();
            return state_.SaveSucceeded;
        default:
            return false;
    }
}

void MainWindow::newDocument() {
    if (!confirmDiscardChanges()) return;
    const QDateTime now = clock_();
    const QDate d = now.date();
    const QTime t = now.time();
    state_.CurrentFileName.clear();
    state_.Document = kolv::NewDocument(kolv::CreationDateText(d.year(), d.month(), d.day()),
                                        kolv::ClockTimeText(t.hour(), t.minute()));
    clearSampleLists();
    clearWorkingSampleDisplay();
    mainTabs_->setCurrentIndex(kSetUpPage);
    setDirty(false);
}

void MainWindow::openDocument() {
    if (!confirmDiscardChanges()) return;
    const auto path = prompts_.openFileName(tr("Open KOLV-WARE v5 File"), kFileFilter);
    if (!path) return;
    openPath(*path);
}

bool MainWindow::openPath(const QString& path) {
    std::string error;
    auto content = kolv::ReadWholeFile(QFile::encodeName(path).toStdString(), &error);
    if (!content) {
        prompts_.message(PromptIcon::Exclamation, kFileTitle,
                         tr("The file %1 could not be opened.  %2")
                             .arg(QDir::toNativeSeparators(path), QString::fromStdString(error)),
                         PromptButtons::Ok);
        return false;
    }
    state_.CurrentFileName = path;
    state_.Document = std::move(*content);
    state_.SaveSucceeded = true;
    clearSampleLists();
    clearWorkingSampleDisplay();
    listSamples();
    if (lsvBR_->topLevelItemCount() > 0) {
        lsvBR_->setCurrentItem(lsvBR_->topLevelItem(0));
        displaySelectedSample();
        mainTabs_->setCurrentIndex(kSampleDataPage);
    } else {
        mainTabs_->setCurrentIndex(kSetUpPage);
    }
    setDirty(false);
    return true;
}

void MainWindow::save() {
    if (state_.CurrentFileName.trimmed().isEmpty()) {
        saveAs();
        return;
    }
    if (!writeDocument(state_.CurrentFileName)) return;
    setDirty(false);
    state_.SaveSucceeded = true;
}

void MainWindow::saveAs() {
    const auto path = prompts_.saveFileName(tr("Save KOLV-WARE v5 File"), kFileFilter);
    if (!path) return;
    if (!writeDocument(*path)) return;
    state_.CurrentFileName = *path;
    state_.SaveSucceeded = true;
    setDirty(false);
}

bool MainWindow::writeDocument(const QString& path) {
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        const std::string& doc = state_.Document;
        written = file.write(doc.data(), static_cast<qint64>(doc.size())) ==
                      static_cast<qint64>(doc.size()) &&
                  file.write(kolv::kSaveSuffix.data(), kolv::kSaveSuffix.size()) ==
                      static_cast<qint64>(kolv::kSaveSuffix.size());
    }
    if (written) written = file.commit();
    if (!written) {
        const QString reason = file.errorString();
        file.cancelWriting();
        prompts_.message(
            PromptIcon::Exclamation, kFileTitle,
            tr("The file %1 could not be saved.  %2").arg(QDir::toNativeSeparators(path), reason),
            PromptButtons::Ok);
    }
    return written;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (confirmDiscardChanges()) {
        event->accept();
    } else {
        event->ignore();
    }
}

// ---------------------------------------------------------------------------------------------
// Document state

void MainWindow::documentChanged() { setDirty(true); }

void MainWindow::setDirty(bool dirty) {
    state_.DirtyFlag = dirty;
    updateTitle();
}

void MainWindow::updateTitle() {
    const QString name = state_.CurrentFileName.isEmpty()
                             ? tr("Untitled")
                             : QFileInfo(state_.CurrentFileName).fileName();
    setWindowTitle(tr("%1[*] - KOLVWARE v5").arg(name));
    setWindowModified(state_.DirtyFlag);
}

bool MainWindow::documentHasSamples() const {
    return kolv::Contains(state_.Document, kolv::kStartSample);
}

// ---------------------------------------------------------------------------------------------
// Sample lists

void MainWindow::clearSampleLists() {
    lsSampleName_->clear();
    lsSpecificLoc_->clear();
    lsGeneralLoc_->clear();
    txSampleName_->clear();
    txSpecificLoc_->clear();
    txGeneralLoc_->clear();
    lsvBR_->clear();
}

void MainWindow::listSamples() {
    const auto samples = kolv::ScanSamples(state_.Document);
    QStringList names;
    QStringList specific;
    QStringList general;
    QList<QTreeWidgetItem*> rows;
    names.reserve(samples.size());
    rows.reserve(samples.size());
    for (const kolv::SampleListing& s : samples) {
        const QString name = toQt(s.name);
        names << name;
        specific << toQt(s.specificLocation);
        general << toQt(s.generalLocation);
        // Each row shows its own sample's fields, also when a file holds a name twice.
        rows << new QTreeWidgetItem(
            QStringList{name, specific.back(), general.back(),
                        toQt(s.dateReceived) + QLatin1Char(' ') + toQt(s.startTime)});
    }
    lsSampleName_->addItems(names);
    lsSpecificLoc_->addItems(SortedUnique(specific));
    lsGeneralLoc_->addItems(SortedUnique(general));
    lsvBR_->addTopLevelItems(rows);
    setShowChecks(ckShowChecks_->isChecked());
}

void MainWindow::setShowChecks(bool show) {
    const int count = lsvBR_->topLevelItemCount();
    if (show && count > 0 && !state_.ChecksCleared) {
        state_.ChecksCleared = true;
        for (int i = 0; i < count; ++i) {
            lsvBR_->topLevelItem(i)->setData(0, kHiddenCheckRole, Qt::Unchecked);
        }
    }
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* row = lsvBR_->topLevelItem(i);
        if (show) {
            const QVariant kept = row->data(0, kHiddenCheckRole);
            row->setCheckState(0, kept.isValid() ? kept.value<Qt::CheckState>() : Qt::Unchecked);
        } else {
            const QVariant shown = row->data(0, Qt::CheckStateRole);
            if (shown.isValid()) row->setData(0, kHiddenCheckRole, shown);
            row->setData(0, Qt::CheckStateRole, QVariant());
        }
    }
}

void MainWindow::displaySelectedSample() {
    if (lsvBR_->topLevelItemCount() == 0) return;
    QTreeWidgetItem* row = lsvBR_->currentItem();
    if (!row) row = lsvBR_->topLevelItem(0);
    workingSample(row->text(0).trimmed());
}

void MainWindow::workingSample(const QString& sampleName) {
    const std::string& doc = state_.Document;
    const std::size_t at = kolv::Find(doc, kolv::SampleStartMarker(fromQt(sampleName.trimmed())));
    if (at == kolv::kNotFound) return;
    state_.WorkingPointer = at;
    auto field = [&](const char* code) {
        return toQt(kolv::GetTextView(doc, at, kolv::OpenTag(code), kolv::CloseTag(code)));
    };
    lbSampName_->setText(field("SN"));
    lbGLoc_->setText(field("GL"));
    lbSloc_->setText(field("SL"));
    lbStartDate_->setText(field("CD"));
    lbStartTime_->setText(field("CT"));
    lbTemp_->setText(field("TP"));
    txComment_->setText(field("CO"));
    state_.FamilyCodeMode = field("FC").toInt();
    state_.PumpTimeCount = field("NP").toInt();
}

void MainWindow::clearWorkingSampleDisplay() {
    state_.WorkingPointer = 0;
    for (QLabel* label : {lbSampName_, lbSloc_, lbGLoc_, lbStartDate_, lbStartTime_, lbTemp_}) {
        label->clear();
    }
    txComment_->clear();
}

// ---------------------------------------------------------------------------------------------
// Page rules

void MainWindow::onMainPageChanged(int index) {
    if (snappingBack_) return;
    if (index != kSetUpPage && index != kCalcPage && !documentHasSamples()) {
        snappingBack_ = true;
        mainTabs_->setCurrentIndex(shownMainPage_);
        snappingBack_ = false;
    }
    shownMainPage_ = mainTabs_->currentIndex();
    ckShowChecks_->setChecked(shownMainPage_ == kReportPage);
}

void MainWindow::onMainTabDoubleClicked() {
    if (!documentHasSamples()) mainTabs_->setCurrentIndex(kSetUpPage);
}

void MainWindow::showReservedCharacterPanel() {
    const QSize size = frame10_->sizeHint();
    const QWidget* area = centralWidget();
    frame10_->setGeometry((area->width() - size.width()) / 2, (area->height() - size.height()) / 3,
                          size.width(), size.height());
    frame10_->show();
    frame10_->raise();
}
