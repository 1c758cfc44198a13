#pragma once
// The "ZIP Chart" page: the ring chart of the working ZIP sample (Picture2) with its output
// buttons: print, print preview and save as a JPEG, in colour or in the grey shades of a
// black-and-white printer. Both outputs go through the output page fmPZ, which this page owns.
// ZIPUpDate lives here; it reads only the document.

#include <QString>
#include <QWidget>
#include <functional>

#include "zipchart/chart_model.h"

class ChartView;
class DocumentController;
class OutputPage;
class Prompts;
class QCheckBox;
class QLabel;
class QPrinter;
class QPushButton;

class ChartPage : public QWidget {
    Q_OBJECT
  public:
    // `printer` is the program's printer: its settings carry over from one print to the next.
    ChartPage(DocumentController& controller, Prompts& prompts, QPrinter& printer,
              QWidget* parent = nullptr);
    ~ChartPage() override;

    // ZIPUpDate: the chart of the working sample, shown here and handed on (zipChartUpdated).
    void zipUpDate();
    // Draws the chart of the working sample; start-up draws it once.
    void drawZipChart() { zipUpDate(); }

    // Where the output takes the comment from: the box the user edits it in. Without one, the
    // comment stored in the sample is printed.
    void setCommentSource(std::function<QString()> source) { commentSource_ = std::move(source); }

    const kolv::ChartModel& model() const;
    OutputPage& outputPage() { return *outputPage_; }
    QPrinter& printer() { return printer_; }

    // buPrintZIP(0): the printer dialog, then the chart on one landscape page.
    void printChart();
    // The same page in a print preview, from which it can be printed.
    void previewChart();
    // buPrintZIP(1): the save dialog, then the page as a JPEG picture.
    void saveChartImage();

  signals:
    // Every run of ZIPUpDate, with the new chart: the legend shows its information.
    void zipChartUpdated(const kolv::ChartModel& model);
    // buZIPRight: show the "ZIP Legend" beside the chart.
    void legendRequested();

  private:
    // The chart as the output copies it, with the comment as the user edited it.
    kolv::ChartModel outputChart() const;
    bool blackAndWhite() const;

    DocumentController& controller_;
    QPrinter& printer_;
    std::function<QString()> commentSource_;

    QLabel* warning_ = nullptr;                // lbWarnNoZIP
    QWidget* chartFrame_ = nullptr;            // the white area around Picture2
    ChartView* chart_ = nullptr;               // Picture2
    QWidget* outputControls_ = nullptr;        // the buttons beside the chart
    QCheckBox* printBlackAndWhite_ = nullptr;  // ckPrintBW
    QPushButton* printButton_ = nullptr;       // buPrintZIP(0)
    QPushButton* previewButton_ = nullptr;     // buPreviewZIP
    QPushButton* saveImageButton_ = nullptr;   // buPrintZIP(1)
    QPushButton* legendButton_ = nullptr;      // buZIPRight
    OutputPage* outputPage_ = nullptr;         // fmPZ
};
