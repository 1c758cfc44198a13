#pragma once
// The "Trends" page: the history of one location across its samples. The user picks a general
// location and one of its specific locations (or all of them); a chart shows the population of
// the first tester of each type over the real date scale, each marker in the colour of its
// aggressivity, and optionally the risk estimates; a sortable table below lists the samples. A
// click on a marker or a row makes that sample the working sample. The chart with the table is
// printed, previewed and saved as a PNG or PDF through the one trend painting routine.
//
// The page reads the document only; it follows New and Open, every edit and the working sample.
// While it is hidden it only notes that the document changed and reads it again when shown.

#include <QWidget>
#include <cstddef>
#include <optional>
#include <string>

#include "store/text_edit.h"
#include "trends/trend_chart.h"
#include "trends/trend_rows.h"
#include "trends/trend_table.h"

class DocumentController;
class Prompts;
class QCheckBox;
class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class TrendChartView;
class TrendTableModel;

class TrendsPage : public QWidget {
    Q_OBJECT
  public:
    // `printer` is the program's printer: its settings carry over from one print to the next.
    TrendsPage(DocumentController& controller, Prompts& prompts, QPrinter& printer,
               QWidget* parent = nullptr);
    ~TrendsPage() override;

    // Reads the document again: the location lists (keeping the chosen location while it still
    // exists) and the chosen location's samples.
    void refresh();

    const kolv::TrendRows& rows() const { return rows_; }
    const kolv::TrendChart& chart() const { return chart_; }
    const kolv::TrendTable& table() const { return table_; }
    TrendChartView& chartView() { return *chartView_; }
    QPrinter& printer() { return printer_; }

    // buPrintTrend: the printer dialog, then the chart and table on landscape pages.
    void printTrend();
    // buPreviewTrend: the same pages in a print preview.
    void previewTrend();
    // buSaveTrendImage: the save dialog, then a PNG picture or a PDF of vector graphics.
    void saveTrendImage();

  signals:
    // A double click on a marker or a row: the user wants to work on that sample.
    void sampleDataRequested();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void documentReplaced();
    void documentChanged(const kolv::TextEdit& edit);
    void fillGeneralLocations(const std::string& keep);
    void fillSpecificLocations(const std::optional<std::string>& keep);
    void showLocation();
    void rebuildOutput();
    void showWorkingSample();
    void openRow(std::size_t row);
    std::optional<std::string> chosenGeneral() const;
    std::optional<std::string> chosenSpecific() const;
    void reportFailure(const QString& text, const QString& reason);

    DocumentController& controller_;
    Prompts& prompts_;
    QPrinter& printer_;

    kolv::TrendLocations locations_;
    kolv::TrendRows rows_;
    kolv::TrendChart chart_;
    kolv::TrendTable table_;
    bool stale_ = true;
    bool refreshQueued_ = false;
    bool filling_ = false;

    QComboBox* generalBox_ = nullptr;       // cbTrendGenLoc
    QComboBox* specificBox_ = nullptr;      // cbTrendSpecLoc
    QCheckBox* risksBox_ = nullptr;         // ckTrendRisks
    QPushButton* printButton_ = nullptr;    // buPrintTrend
    QPushButton* previewButton_ = nullptr;  // buPreviewTrend
    QPushButton* saveButton_ = nullptr;     // buSaveTrendImage
    QLabel* undatedLabel_ = nullptr;        // lbTrendUndated
    TrendChartView* chartView_ = nullptr;   // picTrend
    QTableView* tableView_ = nullptr;       // lsvTrend
    TrendTableModel* model_ = nullptr;
    QSortFilterProxyModel* sorted_ = nullptr;
};
