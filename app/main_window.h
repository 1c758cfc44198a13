#pragma once
// The one main window: owns the run-level state, the File menu with its changed-document guard,
// the two tab controls and their page rules.

#include <QDateTime>
#include <QMainWindow>
#include <functional>

#include "app/app_state.h"

class CalculatorPage;
class Prompts;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class ReservedCharacterPanel;

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    using Clock = std::function<QDateTime()>;

    // `dataFolder` holds clients.dat and the report templates; `clock` gives the current local
    // date and time (the system clock when empty).
    MainWindow(Prompts& prompts, const QString& dataFolder, Clock clock = {},
               QWidget* parent = nullptr);
    ~MainWindow() override;

    AppState& state() { return state_; }
    const AppState& state() const { return state_; }

    // File menu.
    void newDocument();
    void openDocument();
    void save();
    void saveAs();

    // Opens `path` as Open does after its dialog, without the changed-document guard. A file that
    // cannot be read leaves everything as it was, with a message. Returns whether it was opened.
    bool openPath(const QString& path);

    // Every edit of the document reports here; sets DirtyFlag and the title mark.
    void documentChanged();

    // Makes the named sample the working sample and shows its header.
    void workingSample(const QString& sampleName);
    // Shows the sample of the selected row of the sample list, if any.
    void displaySelectedSample();

    // Shows the panel that lists the characters a text entry cannot hold.
    void showReservedCharacterPanel();

    // Fills the interpretation panel for the selected tester (Ctrl+I and the Interpret button).
    void interpret();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildMenus();
    QWidget* buildSetupPage();
    QWidget* buildSampleDataPage();
    QWidget* buildChartPage();
    QWidget* buildReportPage();
    QWidget* buildNavigatePage();
    QWidget* buildInterpretPage();
    QWidget* buildLegendPage();
    void startUp();

    // Asks before a changed document is discarded; true when the operation may go on.
    bool confirmDiscardChanges();
    // Writes the document to `path` atomically; tells the user and returns false on failure.
    bool writeDocument(const QString& path);
    void setDirty(bool dirty);
    void updateTitle();
    bool documentHasSamples() const;
    void clearSampleLists();
    void listSamples();
    void clearWorkingSampleDisplay();

    void onMainPageChanged(int index);
    void onMainTabDoubleClicked();
    void setShowChecks(bool show);

    // Steps of start-up that later features fill.
    void scanTemplates();
    void loadClientList();
    void drawZipChart();

    Prompts& prompts_;
    QString dataFolder_;
    Clock clock_;
    AppState state_;

    QTabWidget* mainTabs_ = nullptr;  // SSTab1
    QTabWidget* sideTabs_ = nullptr;  // SSTab2
    int shownMainPage_ = 0;
    bool snappingBack_ = false;

    QLineEdit* txSampleName_ = nullptr;
    QLineEdit* txSpecificLoc_ = nullptr;
    QLineEdit* txGeneralLoc_ = nullptr;
    QListWidget* lsSampleName_ = nullptr;
    QListWidget* lsSpecificLoc_ = nullptr;
    QListWidget* lsGeneralLoc_ = nullptr;
    QComboBox* cbTime_ = nullptr;

    QLabel* lbSampName_ = nullptr;
    QLabel* lbSloc_ = nullptr;
    QLabel* lbGLoc_ = nullptr;
    QLabel* lbStartDate_ = nullptr;
    QLabel* lbStartTime_ = nullptr;
    QLabel* lbTemp_ = nullptr;
    QLineEdit* txComment_ = nullptr;

    QTreeWidget* lsvBR_ = nullptr;
    QCheckBox* ckShowChecks_ = nullptr;
    CalculatorPage* calculatorPage_ = nullptr;
    ReservedCharacterPanel* frame10_ = nullptr;
};
