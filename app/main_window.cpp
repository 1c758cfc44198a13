#include "app/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QShortcut>
#include <QShowEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>

#include "app/crash_recovery.h"
#include "app/dialog_folders.h"
#include "app/help_dialog.h"
#include "app/prompts.h"
#include "app/recent_files.h"
#include "app/reserved_character_panel.h"
#include "entry/navigate_panel.h"
#include "entry/sample_data_page.h"
#include "entry/setup_page.h"
#include "interpret/calculator_page.h"
#include "interpret/interpret_panel.h"
#include "reports/report_page.h"
#include "trends/trends_page.h"
#include "zipchart/chart_page.h"
#include "zipchart/legend_panel.h"

namespace {

const QString kGeometryKey = QStringLiteral("window/geometry");
const QString kSplitterKey = QStringLiteral("window/splitter");

enum MainPage {
    kSetUpPage = 0,
    kSampleDataPage = 1,
    kChartPage = 2,
    kReportPage = 3,
    kCalcPage = 4,
    kTrendsPage = 5
};

enum SidePage { kNavigatePage = 0, kInterpretPage = 1, kLegendPage = 2 };

// The smallest window, in logical pixels: it fits with its frame and a task bar on a 1024 x 768
// screen at 100 % and on a 1280 x 800 screen at 125 % (1024 x 640 logical pixels).
constexpr int kMinimumWindowWidth = 900;
constexpr int kMinimumWindowHeight = 560;

// A page that cannot shrink any further scrolls inside its tab instead of widening the window.
QScrollArea* Scrolled(QWidget* page) {
    auto* area = new QScrollArea;
    area->setObjectName(page->objectName() + QStringLiteral("Scroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(page);
    return area;
}

// The first local data file among the files dragged onto the window, or an empty path.
QString DroppedDataFile(const QMimeData* data) {
    if (!data || !data->hasUrls()) return {};
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) continue;
        const QFileInfo file(url.toLocalFile());
        if (file.isFile() && file.suffix().compare(QLatin1String("kv5"), Qt::CaseInsensitive) == 0)
            return file.absoluteFilePath();
    }
    return {};
}

}  // namespace

MainWindow::MainWindow(Prompts& prompts, const QString& dataFolder, Clock clock, QWidget* parent)
    : QMainWindow(parent),
      prompts_(prompts),
      controller_(prompts, std::move(clock)),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)),
      settingsPath_(QDir(dataFolder).filePath(QStringLiteral("kolvware.ini"))),
      dialogFolders_(std::make_unique<DialogFolders>(
          settingsPath_, [this] { return controller_.state().CurrentFileName; })) {
    setObjectName("KOLVWARE");

    auto* central = new QWidget;
    auto* layout = new QHBoxLayout(central);
    // The two tab controls side by side; the user drags the divider, which stays where it was
    // put for the rest of the run.
    splitter_ = new QSplitter(Qt::Horizontal);
    splitter_->setObjectName("mainSplitter");
    splitter_->setChildrenCollapsible(false);
    layout->addWidget(splitter_);

    setupPage_ = new SetupPage(controller_, prompts);
    sampleDataPage_ = new SampleDataPage(controller_, prompts);
    chartPage_ = new ChartPage(controller_, prompts, *printer_);
    reportPage_ = new ReportPage(controller_, prompts, *printer_, dataFolder);
    calculatorPage_ = new CalculatorPage(prompts);
    trendsPage_ = new TrendsPage(controller_, prompts, *printer_);
    mainTabs_ = new QTabWidget;
    mainTabs_->setObjectName("SSTab1");
    mainTabs_->addTab(Scrolled(setupPage_), tr("Set Up Sample"));
    mainTabs_->addTab(Scrolled(sampleDataPage_), tr("Enter Sample Data"));
    mainTabs_->addTab(Scrolled(chartPage_), tr("ZIP Chart"));
    mainTabs_->addTab(Scrolled(reportPage_), tr("Save Report"));
    mainTabs_->addTab(Scrolled(calculatorPage_), tr("Population Calculator"));
    mainTabs_->addTab(Scrolled(trendsPage_), tr("Trends"));
    splitter_->addWidget(mainTabs_);
    splitter_->setStretchFactor(0, 1);

    navigatePanel_ = new NavigatePanel(controller_, prompts);
    interpretPanel_ = new InterpretPanel(controller_, prompts);
    legendPanel_ = new LegendPanel(controller_);
    sideTabs_ = new QTabWidget;
    sideTabs_->setObjectName("SSTab2");
    sideTabs_->addTab(Scrolled(navigatePanel_), tr("Navigate"));
    sideTabs_->addTab(Scrolled(interpretPanel_), tr("Interpret"));
    sideTabs_->addTab(Scrolled(legendPanel_), tr("ZIP Legend"));
    splitter_->addWidget(sideTabs_);
    splitter_->setStretchFactor(1, 0);
    setCentralWidget(central);

    reservedCharacterPanel_ = new ReservedCharacterPanel(central);

    buildMenus();
    buildEditMenu();
    buildRecentMenu();
    setAcceptDrops(true);
    auto* interpretKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_I), this);
    connect(interpretKey, &QShortcut::activated, interpretPanel_, [this] {
        // The result is shown where the user can read it.
        sideTabs_->setCurrentIndex(kInterpretPage);
        interpretPanel_->interpret();
    });
    // EraseInterp when another sample is shown or the document is replaced.
    connect(&controller_, &DocumentController::workingSampleChanged, interpretPanel_,
            &InterpretPanel::clear);
    connect(&controller_, &DocumentController::documentReplaced, interpretPanel_,
            &InterpretPanel::clear);

    // The reports include the samples ticked in the sample list, in list order.
    reportPage_->setTickedSamples([this] { return navigatePanel_->checkedSamplePositions(); });
    connect(reportPage_, &ReportPage::reservedCharacterRefused, this,
            &MainWindow::showReservedCharacterPanel);

    connect(mainTabs_, &QTabWidget::currentChanged, this, &MainWindow::onMainPageChanged);
    connect(mainTabs_, &QTabWidget::tabBarDoubleClicked, this, &MainWindow::onMainTabDoubleClicked);

    // New shows the first page; Open shows the sample data when the file holds samples.
    connect(&controller_, &DocumentController::documentReplaced, this,
            [this](const std::vector<ListedSample>& samples) {
                mainTabs_->setCurrentIndex(samples.empty() ? kSetUpPage : kSampleDataPage);
            });
    // A created sample joins the sample list and is shown on "Enter Sample Data".
    connect(setupPage_, &SetupPage::sampleCreated, &controller_.sampleList(),
            &SampleListModel::append);
    connect(setupPage_, &SetupPage::sampleDataRequested, this,
            [this] { mainTabs_->setCurrentIndex(kSampleDataPage); });
    connect(trendsPage_, &TrendsPage::sampleDataRequested, this,
            [this] { mainTabs_->setCurrentIndex(kSampleDataPage); });
    // Widening or narrowing the side panel moves the divider; the window keeps its size.
    connect(navigatePanel_, &NavigatePanel::sideWidthChanged, this, &MainWindow::setSidePanelWidth);
    connect(&controller_, &DocumentController::dirtyFlagChanged, this, &MainWindow::updateTitle);
    // Every grid fill and code entry redraws the chart; dropped characters show Frame10.
    connect(sampleDataPage_, &SampleDataPage::gridFilled, chartPage_, &ChartPage::drawZipChart);
    // Interpret reads the row the grid shows; a new selection or a code entry clears the panel.
    connect(sampleDataPage_, &SampleDataPage::gridFilled, interpretPanel_,
            &InterpretPanel::setGridTop);
    // Another tester selected: nothing of the previous one stays, its family code included.
    connect(sampleDataPage_, &SampleDataPage::selectionChanged, interpretPanel_,
            &InterpretPanel::clear);
    connect(sampleDataPage_, &SampleDataPage::codeEntryStarted, interpretPanel_,
            &InterpretPanel::erase);
    connect(sampleDataPage_, &SampleDataPage::reservedCharacterDropped, this,
            &MainWindow::showReservedCharacterPanel);
    connect(&controller_, &DocumentController::fileNameChanged, this, &MainWindow::updateTitle);

    // ZIPUpDate after every change of the working sample or of the document; the legend shows
    // what the chart shows, and the printed chart takes the comment from the legend's box.
    connect(&controller_, &DocumentController::documentReplaced, chartPage_, &ChartPage::zipUpDate);
    connect(&controller_, &DocumentController::workingSampleChanged, chartPage_,
            &ChartPage::zipUpDate);
    connect(&controller_, &DocumentController::documentChanged, chartPage_, &ChartPage::zipUpDate);
    connect(chartPage_, &ChartPage::zipChartUpdated, legendPanel_, &LegendPanel::showInformation);
    connect(chartPage_, &ChartPage::legendRequested, this,
            [this] { sideTabs_->setCurrentIndex(kLegendPage); });
    connect(legendPanel_, &LegendPanel::reservedCharacterTyped, this,
            &MainWindow::showReservedCharacterPanel);
    chartPage_->setCommentSource([this] { return legendPanel_->comment(); });

    setMinimumSize(kMinimumWindowWidth, kMinimumWindowHeight);
    // A comfortable size where the screen has room, never larger than the screen.
    QSize size(1480, 940);
    if (const QScreen* screen = this->screen()) size = size.boundedTo(screen->availableSize());
    resize(size.expandedTo(minimumSize()));
    // Where the window was when it was last closed, and where its divider stood.
    const QSettings settings(settingsPath_, QSettings::IniFormat);
    if (settings.contains(kGeometryKey))
        restoreGeometry(settings.value(kGeometryKey).toByteArray());
    savedSplitter_ = settings.value(kSplitterKey).toByteArray();
    recovery_ = std::make_unique<CrashRecovery>(controller_, dataFolder);
    startUp();
    offerRecovery();
}

void MainWindow::offerRecovery() {
    const std::optional<RecoveredDocument> found = recovery_->leftBehind();
    if (!found) return;
    const QString name = found->fileName.isEmpty() ? tr("a new file that was never saved")
                                                   : QDir::toNativeSeparators(found->fileName);
    const PromptAnswer answer = prompts_.message(
        PromptIcon::Question, tr("KOLV-WARE v5"),
        tr("KOLVWARE was not closed properly last time, and changes to %1 were not saved.  A copy "
           "of them was kept at %2.  Do you want to restore it?  (No discards the copy.)")
            .arg(name, found->savedAt),
        PromptButtons::YesNo);
    if (answer == PromptAnswer::Yes) {
        controller_.restoreDocument(found->document, found->fileName);
        recovery_->writeNow();  // this program's own copy, before the old one goes
    }
    QFile::remove(found->recoveryPath);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->setObjectName("mnuFile");
    struct Item {
        const char* name;
        QString caption;
        QKeySequence key;
        void (DocumentController::*slot)();
    };
    const Item items[] = {
        {"mnuNew", tr("&New"), QKeySequence::New, &DocumentController::newDocument},
        {"mnuOpen", tr("&Open..."), QKeySequence::Open, &DocumentController::openDocument},
        {"mnuSave", tr("&Save"), QKeySequence::Save, &DocumentController::save},
        {"mnuSaveAs", tr("Save &As..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
         &DocumentController::saveAs},
    };
    for (const Item& item : items) {
        QAction* action = file->addAction(item.caption);
        action->setObjectName(item.name);
        action->setShortcut(item.key);
        connect(action, &QAction::triggered, &controller_, item.slot);
    }
    file->addSeparator();
    QAction* exit = file->addAction(tr("E&xit"));
    exit->setObjectName("mnuExit");
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->setObjectName("mnuHelp");
    QAction* guide = help->addAction(tr("KOLVWARE Help"));
    guide->setObjectName("mnuHelpContents");
    guide->setShortcut(QKeySequence::HelpContents);
    connect(guide, &QAction::triggered, this, &MainWindow::showHelp);
    QAction* about = help->addAction(tr("About KOLVWARE"));
    about->setObjectName("mnuAbout");
    connect(about, &QAction::triggered, this, [this] {
        prompts_.message(PromptIcon::Information, tr("About KOLVWARE"), HelpDialog::aboutText(),
                         PromptButtons::Ok);
    });
}

void MainWindow::showHelp() {
    if (!helpDialog_) helpDialog_ = new HelpDialog(this);
    helpDialog_->show();
    helpDialog_->raise();
    helpDialog_->activateWindow();
}

void MainWindow::buildEditMenu() {
    // Between File and Help, where users look for it.
    auto* edit = new QMenu(tr("&Edit"), this);
    if (auto* help = menuBar()->findChild<QMenu*>(QStringLiteral("mnuHelp"))) {
        menuBar()->insertMenu(help->menuAction(), edit);
    } else {
        menuBar()->addMenu(edit);
    }
    edit->setObjectName("mnuEdit");
    QAction* undo = edit->addAction(tr("&Undo"));
    undo->setObjectName("mnuUndo");
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = edit->addAction(tr("&Redo"));
    redo->setObjectName("mnuRedo");
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    connect(undo, &QAction::triggered, &controller_, &DocumentController::undo);
    connect(redo, &QAction::triggered, &controller_, &DocumentController::redo);

    const QUndoStack& stack = controller_.undoStack();
    const auto update = [this, undo, redo] {
        const QUndoStack& s = controller_.undoStack();
        undo->setEnabled(s.canUndo());
        undo->setText(s.canUndo() ? tr("&Undo %1").arg(s.undoText()) : tr("&Undo"));
        redo->setEnabled(s.canRedo());
        redo->setText(s.canRedo() ? tr("&Redo %1").arg(s.redoText()) : tr("&Redo"));
    };
    connect(&stack, &QUndoStack::indexChanged, this, update);
    connect(&stack, &QUndoStack::undoTextChanged, this, update);
    connect(&stack, &QUndoStack::redoTextChanged, this, update);
    update();

    // Taking back the only sample leaves nothing to show but "Set Up Sample".
    connect(&controller_, &DocumentController::sampleRowsChanged, this, [this] {
        if (controller_.samples().empty()) mainTabs_->setCurrentIndex(kSetUpPage);
    });
}

void MainWindow::buildRecentMenu() {
    recentFiles_ = std::make_unique<RecentFiles>(settingsPath_);
    QMenu* file = menuBar()->findChild<QMenu*>("mnuFile");
    recentMenu_ = new QMenu(tr("Open &Recent"), file);
    recentMenu_->setObjectName("mnuRecent");
    QAction* exit = file->findChild<QAction*>("mnuExit");
    file->insertMenu(exit, recentMenu_);
    file->insertSeparator(exit);
    fillRecentMenu();

    // A file opened, or saved under a new name, goes to the top of the list.
    const auto remember = [this] {
        const QString& path = controller_.state().CurrentFileName;
        if (path.isEmpty()) return;
        recentFiles_->remember(path);
        fillRecentMenu();
    };
    connect(&controller_, &DocumentController::documentReplaced, this, remember);
    connect(&controller_, &DocumentController::fileNameChanged, this, remember);
}

void MainWindow::fillRecentMenu() {
    recentMenu_->clear();
    const QStringList& paths = recentFiles_->paths();
    for (int i = 0; i < paths.size(); ++i) {
        const QString path = paths[i];
        // "&1 wells.kv5": the digit is the key; the full path shows as the tip.
        QAction* action = recentMenu_->addAction(
            tr("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName().replace('&', "&&")));
        action->setObjectName(QStringLiteral("mnuRecent(%1)").arg(i));
        action->setToolTip(QDir::toNativeSeparators(path));
        action->setStatusTip(QDir::toNativeSeparators(path));
        connect(action, &QAction::triggered, this, [this, path] { openFile(path); });
    }
    recentMenu_->addSeparator();
    QAction* clear = recentMenu_->addAction(tr("&Clear List"));
    clear->setObjectName("mnuClearRecent");
    clear->setEnabled(!paths.isEmpty());
    connect(clear, &QAction::triggered, this, [this] {
        recentFiles_->clear();
        fillRecentMenu();
    });
    recentMenu_->setEnabled(!paths.isEmpty());
}

void MainWindow::openFile(const QString& path) {
    if (!controller_.confirmDiscardChanges()) return;
    if (!controller_.openPath(path)) {
        recentFiles_->forget(path);
        fillRecentMenu();
    }
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedDataFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString path = DroppedDataFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    // Opened once the drop is over: the guard may ask a question first.
    QTimer::singleShot(0, this, [this, path] { openFile(path); });
}

void MainWindow::startUp() {
    const QDateTime now = controller_.now();
    navigatePanel_->setExpanded(false);
    setupPage_->setUpCalendars(now.date());
    navigatePanel_->setUpColumns(navigatePanel_->listWidth());
    setupPage_->fillStartTimes();
    sideTabs_->setCurrentIndex(kNavigatePage);
    calculatorPage_->setDefaults();
    reportPage_->scanTemplates();
    navigatePanel_->showReportChecks(false);
    reportPage_->loadClientList();
    setupPage_->selectStartTime(now.time());
    mainTabs_->setCurrentIndex(kSetUpPage);
    setupPage_->selectDefaultTemperature();
    controller_.newDocument();  // the document is unchanged, so nothing is asked
    updateTitle();
    chartPage_->drawZipChart();
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        // After the event: the question is a dialog of its own.
        QTimer::singleShot(0, &controller_, &DocumentController::checkChangedOnDisk);
    }
}

void MainWindow::endSession() {
    recovery_->keepForNextStart();
    rememberPlace();
    QCoreApplication::quit();
}

void MainWindow::rememberPlace() {
    QSettings settings(settingsPath_, QSettings::IniFormat);
    settings.setValue(kGeometryKey, saveGeometry());
    settings.setValue(kSplitterKey, splitter_->saveState());
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (controller_.confirmDiscardChanges()) {
        rememberPlace();
        event->accept();
    } else {
        event->ignore();
    }
}

void MainWindow::updateTitle() {
    const AppState& s = controller_.state();
    const QString name =
        s.CurrentFileName.isEmpty() ? tr("Untitled") : QFileInfo(s.CurrentFileName).fileName();
    setWindowTitle(tr("%1[*] - KOLVWARE v5").arg(name));
    setWindowModified(s.DirtyFlag);
}

// ---------------------------------------------------------------------------------------------
// Page rules

void MainWindow::onMainPageChanged(int index) {
    if (snappingBack_) return;
    if (index != kSetUpPage && index != kCalcPage && !controller_.hasSamples()) {
        snappingBack_ = true;
        mainTabs_->setCurrentIndex(shownMainPage_);
        snappingBack_ = false;
    }
    shownMainPage_ = mainTabs_->currentIndex();
    navigatePanel_->showReportChecks(shownMainPage_ == kReportPage);
    // The report page talks about the check boxes of the sample list: show them.
    if (shownMainPage_ == kReportPage) sideTabs_->setCurrentIndex(kNavigatePage);
}

void MainWindow::setSidePanelWidth(int pixels) {
    if (!splitter_->isVisible()) {
        // Not laid out yet: the divider is placed when the window is first shown.
        pendingSideWidth_ = pixels;
        return;
    }
    const QList<int> sizes = splitter_->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    splitter_->setSizes({total - pixels, pixels});
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!savedSplitter_.isEmpty()) {
        splitter_->restoreState(savedSplitter_);
        savedSplitter_.clear();
        pendingSideWidth_ = 0;
    }
    if (pendingSideWidth_ > 0) {
        const int pixels = pendingSideWidth_;
        pendingSideWidth_ = 0;
        splitter_->setSizes({splitter_->width() - splitter_->handleWidth() - pixels, pixels});
    }
}

void MainWindow::onMainTabDoubleClicked() {
    if (!controller_.hasSamples()) mainTabs_->setCurrentIndex(kSetUpPage);
}

void MainWindow::showReservedCharacterPanel() {
    const QSize size = reservedCharacterPanel_->sizeHint();
    const QWidget* area = centralWidget();
    reservedCharacterPanel_->setGeometry((area->width() - size.width()) / 2,
                                         (area->height() - size.height()) / 3, size.width(),
                                         size.height());
    reservedCharacterPanel_->show();
    reservedCharacterPanel_->raise();
}
