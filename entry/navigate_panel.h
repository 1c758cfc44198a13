#pragma once
// The "Navigate" panel: the sample list, the buttons that display and delete the selected sample,
// the button that widens the panel, and the report check boxes with the buttons that tick them.
// Every row reaches its sample by the sample's position in the document, kept by the panel's
// SampleList, so a row always reaches its own sample, also in a file that holds one name twice.

#include <QWidget>
#include <cstddef>
#include <vector>

#include "entry/sample_rows.h"
#include "store/text_edit.h"

class DocumentController;
struct ListedSample;
class Prompts;
class QCheckBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class NavigatePanel : public QWidget {
    Q_OBJECT
  public:
    // Where a row keeps its sample's position (Qt::UserRole of column 0).
    static constexpr int kPositionRole = Qt::UserRole;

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

    // The positions of the samples whose rows are ticked for the reports, in list order.
    std::vector<std::size_t> checkedSamplePositions() const;

    // The rows in file and creation order: the names new samples must not repeat.
    const kolv::SampleList& samples() const { return samples_; }

    // A newly created sample's row joins the end of the list.
    void appendSample(const kolv::SampleRow& row);

    // Narrow or wide (buExpander): sizes the list and the buttons and tells the window the width
    // of the side tab control.
    void setExpanded(bool expanded);

    // The position of a row's sample.
    static std::size_t samplePosition(const QTreeWidgetItem* row);

  signals:
    // The side tab control is to be this wide, in pixels.
    void sideWidthChanged(int pixels);

  private:
    void listSamples(const std::vector<ListedSample>& samples);
    // Text moved by an edit: the rows behind it follow their samples.
    void followEdit(const kolv::TextEdit& edit);
    void setChecksShown(bool show);
    void deleteSelectedSample();
    void sortByColumn(int column);
    // Ticks the rows for which `tick` is true, shown or hidden.
    template <typename Tick>
    void tickRows(Tick tick);
    static bool isTicked(const QTreeWidgetItem* row);

    DocumentController& controller_;
    Prompts& prompts_;
    // The rows in file and creation order with their samples' positions; each row of the widget
    // reads its position here.
    kolv::SampleList samples_;
    Qt::SortOrder sortOrder_ = Qt::DescendingOrder;  // flipped before the first sort

    QTreeWidget* sampleList_ = nullptr;     // lsvBR
    QPushButton* displayButton_ = nullptr;  // buDisplaySelSamp
    QPushButton* deleteButton_ = nullptr;   // buDeleteSample
    QPushButton* expander_ = nullptr;       // buExpander
    QPushButton* tickAll_ = nullptr;        // buAllChecked
    QPushButton* tickNone_ = nullptr;       // buNoneChecked
    QPushButton* tickCurrent_ = nullptr;    // buSelCurrentr
    QCheckBox* showChecks_ = nullptr;       // ckShowChecks
    QWidget* buttonIndent_ = nullptr;       // the space left of the display and delete buttons
};
