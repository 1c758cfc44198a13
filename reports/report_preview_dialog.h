#pragma once
// The text report on paper. It is laid out in a fixed-pitch font (kolv::LayOutTextPages), so
// finding its pages is quick even for thousands of them, and each page is drawn from the report's
// own bytes when it is needed: printing goes page by page with a progress dialog that can stop
// it, and the preview draws only the pages in sight. The preview holds the report's bytes and
// where its lines start, and gives them back when it closes.

#include <QDialog>
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <cstddef>
#include <string>
#include <string_view>

#include "reports/text_pages.h"

class Prompts;
class QLabel;
class QPaintDevice;
class QPainter;
class QPrinter;
class QSpinBox;
class TextPageView;

// Where the report's lines go on a sheet of the printer's paper, in the printer's dots.
struct TextPageFormat {
    QFont font;            // the report's font, as the printer measures it
    int resolution = 72;   // dots per inch
    QSizeF paper;          // the whole sheet
    QRectF printable;      // what the printer can print on, on the sheet
    QRectF text;           // where the lines stand, on the sheet
    qreal lineHeight = 1;  // from one line to the next
    qreal ascent = 0;      // from a line's top to its base line
    std::size_t columns = 1;
    std::size_t linesPerPage = 1;
};

// The format of the report on `printer`'s paper: 10-point fixed-pitch text inside the printable
// area, at least two centimetres from the edges of the sheet.
TextPageFormat TextPageFormatFor(QPrinter& printer);

// The report's font for drawing on `device` in sheet dots: on the printer the font itself, on
// the screen the same font scaled so that it measures in dots what it measures on paper.
QFont FontForDevice(const TextPageFormat& format, const QPaintDevice& device);

// Draws page `page` of `text`, laid out in `pages` for `format`, with `painter` in sheet dots.
// `font` is the report's font for the painter's device (FontForDevice).
void PaintTextPage(QPainter& painter, const TextPageFormat& format, const QFont& font,
                   std::string_view text, const kolv::TextPages& pages, std::size_t page);

enum class PrintOutcome { Printed, Canceled, Failed };

// Prints `text` (the report's Windows-1252 bytes) on `printer`, which must not be printing yet,
// page by page with a progress dialog from `prompts`. A print to a file is made aside and takes
// the file's place only when it is whole: a cancelled or failed print leaves an old file as it
// was. `reason` says why a print failed.
PrintOutcome PrintTextReport(QPrinter& printer, std::string_view text, Prompts& prompts,
                             QString* reason = nullptr);

// The preview of the text report: a window of its own (not modal), named "PrintPreview", that
// shows the pages one under the other, drawing only those in sight, and prints them on the
// window's printer.
class ReportPreviewDialog : public QDialog {
    Q_OBJECT
  public:
    ReportPreviewDialog(std::string text, kolv::TextPages pages, const TextPageFormat& format,
                        QPrinter& printer, Prompts& prompts, QWidget* parent = nullptr);
    ~ReportPreviewDialog() override;

    std::size_t pageCount() const { return pages_.pageCount(); }
    // The page in the middle of the view, 0-based.
    std::size_t currentPage() const;
    void showPage(std::size_t page);

  private:
    void print();
    void pageShown(std::size_t page);

    std::string text_;
    kolv::TextPages pages_;
    TextPageFormat format_;
    QPrinter& printer_;
    Prompts& prompts_;
    TextPageView* view_ = nullptr;
    QSpinBox* pageNumber_ = nullptr;  // spPreviewPage
};
