#pragma once
// The "Navigate" panel: the sample list, the buttons that display and delete the selected sample,
// and the box that shows the report check boxes. Every row keeps the position of its sample in
// the document, so a row always reaches its own sample, also in a file that holds one name twice.

#include <QWidget>
#include <cstddef>
#include <vector>

class DocumentController;
struct DocumentSplice;
struct ListedSample;
class QCheckBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class NavigatePanel : public QWidget {
    Q_OBJECT
  public:
    // Where a row keeps its sample's position (Qt::UserRole of column 0).
    static constexpr int kPositionRole = Qt::UserRole;

    explicit NavigatePanel(DocumentController& controller, QWidget* parent = nullptr);

    // Start-up: the four columns, each width a share of `listWidth`; together they are wider
    // than the list, which scrolls sideways.
    void setUpColumns(int listWidth);

    // Ticks or unticks "Show checkboxes ...", which shows or hides the report check boxes.
    void showReportChecks(bool show);

    // Makes the sample of the selected row (or of the first row) the working sample.
    void displaySelectedSample();

    // The position of a row's sample.
    static std::size_t samplePosition(const QTreeWidgetItem* row);

  private:
    void listSamples(const std::vector<ListedSample>& samples);
    // Text moved by an edit: the rows after it follow their samples.
    void followEdit(const DocumentSplice& splice);
    void setChecksShown(bool show);

    DocumentController& controller_;

    QTreeWidget* sampleList_ = nullptr;     // lsvBR
    QPushButton* displayButton_ = nullptr;  // buDisplaySelSamp
    QPushButton* deleteButton_ = nullptr;   // buDeleteSample
    QCheckBox* showChecks_ = nullptr;       // ckShowChecks
};
