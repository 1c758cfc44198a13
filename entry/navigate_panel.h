#pragma once
// The "Navigate" panel: the sample list with its filter box, the buttons that display and delete
// the selected sample, the button that widens the panel, and the report check boxes with the
// buttons that tick them. The list shows the controller's SampleListModel, sorted by a header
// click and filtered by the box; every row reaches its sample by the sample's position in the
// document, so a row always reaches its own sample, also in a file that holds one name twice.
// The selected row is the working sample's row: moving it shows its sample, and a sample shown
// from elsewhere moves it.

#include <QWidget>
#include <cstddef>
#include <vector>

class DocumentController;
class Prompts;
class QCheckBox;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QSortFilterProxyModel;
class QTreeView;
class SampleListModel;

class NavigatePanel : public QWidget {
    Q_OBJECT
  public:
    // The panel's widths in twips (1/1440 inch), narrow and wide.
    struct Widths {
        int sideTabs;     // the side tab control that holds the panel
        int list;         // lsvBR
        int buttonsLeft;  // the display and delete buttons
    };
    static constexpr Widths kNarrowTwips{3420, 3375, 120};
    static constexpr Widths kWideTwips{5220, 5295, 1200};
    // Twips as pixels: 15 twips a pixel at 96 dots per inch, scaled with the screen's `dpi`
    // and by `screenScale`, the screen's width over the 800 pixels the widths were made for
    // (never below 1), so that the panel keeps its share of a larger screen.
    static int twipsToPixels(int twips, double dpi, double screenScale = 1.0);
    // The same on the screen that shows the panel.
    int toPixels(int twips) const;

    NavigatePanel(DocumentController& controller, Prompts& prompts, QWidget* parent = nullptr);

    // Start-up: the four columns, each width a share of `listWidth`; together they are wider
    // than the list, which scrolls sideways.
    void setUpColumns(int listWidth);
    // The sample list's width now.
    int listWidth() const;

    // Ticks or unticks "Show checkboxes ...", which shows or hides the report check boxes.
    void showReportChecks(bool show);

    // Makes the sample of the selected row (or of the first row) the working sample.
    void displaySelectedSample();

    // The positions of the samples whose rows are ticked for the reports, in list order; the rows
    // the filter hides keep their ticks and count.
    std::vector<std::size_t> checkedSamplePositions() const;

    // Narrow or wide (buExpander): sizes the list and the buttons and tells the window the width
    // of the side tab control.
    void setExpanded(bool expanded);

  signals:
    // The side tab control is to be this wide, in pixels.
    void sideWidthChanged(int pixels);

  private:
    // The row of the model behind a row of the list, or -1.
    int modelRow(const QModelIndex& shown) const;
    // The list's row of a row of the model; invalid when the filter hides it.
    QModelIndex shownIndex(int modelRow) const;
    // The working sample's row becomes the selected row, without showing the sample again.
    void selectWorkingSample();
    void selectQuietly(const QModelIndex& shown);
    void showSampleOf(const QModelIndex& shown);
    void setChecksShown(bool show);
    void setFilterText(const QString& text);
    void deleteSelectedSample();
    void sortByColumn(int column);

    DocumentController& controller_;
    Prompts& prompts_;
    SampleListModel& model_;                     // the controller's rows
    QSortFilterProxyModel* sorted_ = nullptr;    // the rows in list order
    QSortFilterProxyModel* filtered_ = nullptr;  // of those, the ones the filter box lets through
    Qt::SortOrder sortOrder_ = Qt::DescendingOrder;  // flipped before the first sort
    // Set while the program itself moves the selected row, which then shows no sample.
    bool selectingQuietly_ = false;
    bool removingRows_ = false;  // a row of the model is being taken out

    QLineEdit* filterBox_ = nullptr;        // txFilter
    QTreeView* sampleList_ = nullptr;       // lsvBR
    QPushButton* displayButton_ = nullptr;  // buDisplaySelSamp
    QPushButton* deleteButton_ = nullptr;   // buDeleteSample
    QPushButton* expander_ = nullptr;       // buExpander
    QPushButton* tickAll_ = nullptr;        // buAllChecked
    QPushButton* tickNone_ = nullptr;       // buNoneChecked
    QPushButton* tickCurrent_ = nullptr;    // buSelCurrentr
    QCheckBox* showChecks_ = nullptr;       // ckShowChecks
    QWidget* buttonIndent_ = nullptr;       // the space left of the display and delete buttons
};
