#pragma once
// The one main window: the File menu, the two tab controls with their page rules, the start-up
// order, and the wiring between the document controller and the pages. The pages keep their own
// controls; the controller keeps the document.

#include <QDateTime>
#include <QMainWindow>
#include <memory>

#include "app/app_state.h"
#include "app/document_controller.h"

class CalculatorPage;
class ChartPage;
class CrashRecovery;
class DialogFolders;
class HelpDialog;
class InterpretPanel;
class LegendPanel;
class QMenu;
class RecentFiles;
class NavigatePanel;
class Prompts;
class QPrinter;
class QSplitter;
class QTabWidget;
class ReportPage;
class ReservedCharacterPanel;
class SampleDataPage;
class SetupPage;
class TrendsPage;

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    using Clock = DocumentController::Clock;

    // `dataFolder` holds clients.dat and the report templates; `clock` gives the current local
    // date and time (the system clock when empty).
    MainWindow(Prompts& prompts, const QString& dataFolder, Clock clock = {},
               QWidget* parent = nullptr);
    ~MainWindow() override;

    DocumentController& controller() { return controller_; }
    // The folder each kind of file dialog starts in, kept in the window's settings.
    DialogFolders& dialogFolders() { return *dialogFolders_; }
    const AppState& state() const { return controller_.state(); }

    // Ends the program without a question, as when the session ends: unsaved changes stay in a
    // recovery copy that the next start offers, and the window's place is remembered.
    void endSession();

    // Shows the panel that lists the characters a text entry cannot hold.
    void showReservedCharacterPanel();

    // The guard, then the data file at `path`; a file that cannot be opened leaves the list of
    // recent files. For the recent files and a file dropped on the window.
    void openFile(const QString& path);

  protected:
    void closeEvent(QCloseEvent* event) override;
    // Back in front: tells the user of a change another program made to the open file.
    void changeEvent(QEvent* event) override;
    // A data file (*.kv5) dragged from a file manager opens when dropped on the window.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void buildMenus();
    // Edit: Undo and Redo, named for the edit they take back or make again.
    void buildEditMenu();
    // File > Open Recent: the data files opened or saved last, kept in the data folder's settings.
    void buildRecentMenu();
    void fillRecentMenu();
    void startUp();
    // Offers back a document a crashed run left unsaved.
    void offerRecovery();
    // Keeps the window's size, place and divider in the settings for the next start.
    void rememberPlace();
    void updateTitle();
    // Opens the user guide in its window.
    void showHelp();

    void onMainPageChanged(int index);
    void onMainTabDoubleClicked();
    // Moves the divider so that the side tab control is this wide.
    void setSidePanelWidth(int pixels);

    Prompts& prompts_;
    DocumentController controller_;
    // The program's one printer: the settings chosen in its dialog carry over to the next print.
    std::unique_ptr<QPrinter> printer_;
    // The window's own settings (kolvware.ini in the data folder): its place and size, the
    // divider, the recent files.
    QString settingsPath_;
    QByteArray savedSplitter_;  // the divider as it was last closed, placed when first shown
    std::unique_ptr<RecentFiles> recentFiles_;
    std::unique_ptr<DialogFolders> dialogFolders_;
    std::unique_ptr<CrashRecovery> recovery_;  // the unsaved document's copy in the data folder
    QMenu* recentMenu_ = nullptr;              // mnuRecent

    QSplitter* splitter_ = nullptr;   // the two tab controls side by side
    QTabWidget* mainTabs_ = nullptr;  // SSTab1
    QTabWidget* sideTabs_ = nullptr;  // SSTab2
    int shownMainPage_ = 0;
    int pendingSideWidth_ = 0;  // the side panel's width, until the window is first shown
    bool snappingBack_ = false;

    SetupPage* setupPage_ = nullptr;
    SampleDataPage* sampleDataPage_ = nullptr;
    ChartPage* chartPage_ = nullptr;
    ReportPage* reportPage_ = nullptr;
    CalculatorPage* calculatorPage_ = nullptr;
    TrendsPage* trendsPage_ = nullptr;
    NavigatePanel* navigatePanel_ = nullptr;
    InterpretPanel* interpretPanel_ = nullptr;
    LegendPanel* legendPanel_ = nullptr;
    ReservedCharacterPanel* reservedCharacterPanel_ = nullptr;  // Frame10
    HelpDialog* helpDialog_ = nullptr;                          // made when first asked for
};
