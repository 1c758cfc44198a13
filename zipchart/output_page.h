#pragma once
// fmPZ, the output page of the ZIP chart: a white page of 10695 x 7455 twips that holds a copy of
// the chart and of the ZIP information laid out for paper, and hosts the capture control
// CaptureScreen1. The chart page's two output buttons use it: one prints the page on one
// landscape page (or shows it in a print preview), the other saves the page window as a JPEG.
//
// Printing paints the page with QPainter at the printer's own resolution. The image goes through
// the capture control, which writes the active window, so the page is shown and made active first.

#include <QString>
#include <QWidget>

#include "zipchart/chart_model.h"
#include "zipchart/page_paint.h"

class Prompts;
class QPrinter;

namespace vistrap {
class CaptureScreen;
}

// Paints the page on one page of `printer`, which must not be printing yet: at its real size
// (7.43 x 5.18 inches) in the middle of the printable area, shrunk to fit a smaller one
// (PaintPageOnPaper). Returns false when the printer cannot be opened or the document not
// finished, with the reason.
bool PrintPage(QPrinter& printer, const kolv::ChartModel& page, QString* reason = nullptr);

class OutputPage : public QWidget {
    Q_OBJECT
  public:
    // A window of its own; it stays hidden except while an image is saved.
    explicit OutputPage(Prompts& prompts, QWidget* parent = nullptr);
    ~OutputPage() override;

    // The chart state copied to the page, the rings in grey shades when `blackAndWhite`
    // ("Print to a black and white printer"). The chart itself is not changed.
    void copyChart(const kolv::ChartModel& chart, bool blackAndWhite);
    const kolv::ChartModel& model() const { return page_; }
    // An element of the page by its control name ("shRing(100)", "lbSNZIP"), or null.
    const kolv::ChartElement* elementAt(const QString& name) const;

    // CaptureScreen1.
    vistrap::CaptureScreen* captureScreen() const { return captureScreen1_; }
    // The name chosen in the last save dialog; the capture control writes under it.
    const QString& imageFileName() const { return imageFileName_; }

    // "Print ZIP Chart" (buPrintZIP(0)): copies the chart, asks for the printer, and prints the
    // page on one landscape page of `printer`; afterwards the printer has its orientation of
    // before. A cancelled dialog ends silently; a failure is reported in a message box. True
    // when the page was printed.
    bool printChart(const kolv::ChartModel& chart, bool blackAndWhite, QPrinter& printer);

    // The same page in a print preview, from which the user can print on `printer`; the
    // printer's orientation is restored when the preview closes.
    void previewChart(const kolv::ChartModel& chart, bool blackAndWhite, QPrinter& printer);

    // "Save ZIP Chart as Image File" (buPrintZIP(1)): copies the chart, asks for the file name
    // ("Save ZIP Chart Image", JPEG images), shows the page, makes it the active window and has
    // CaptureScreen1 write it as a JPEG of quality 90 under that name, then hides the page
    // again. A cancelled dialog ends silently; a file that cannot be written is reported in a
    // message box that names it and the reason. True when the file was written.
    bool saveChartImage(const kolv::ChartModel& chart, bool blackAndWhite);

    // SaveZIPImage: the active window written by CaptureScreen1 as a JPEG under the image file
    // name, without compression. Throws the capture control's CaptureError when it cannot be
    // written. Returns the name the control reports as written last.
    QString saveZipImage();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // Shows the page and waits a moment until it is drawn and the active window.
    void showActive();
    void reportFailure(const QString& text, const QString& reason);

    Prompts& prompts_;
    kolv::ChartModel page_;
    QString imageFileName_;
    vistrap::CaptureScreen* captureScreen1_ = nullptr;  // CaptureScreen1
};
