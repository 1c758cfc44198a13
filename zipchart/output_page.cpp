/*
 * Holds a separate, normally hidden page window whose size is the page in twips at the screen's
 * dpi, and which paints a page model built from a chart by PageModel. Printing and preview first
 * copy the chart into the page model, keep a LandscapeWhileAlive guard on the printer while they
 * run, and paint through PaintPageOnPaper. Saving an image shows the window, waits for it to
 * become active, captures it to a JPEG with the capture control, then hides it again. Every
 * failure is reported through Prompts under one message title.
 */
#include "zipchart/output_page.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QWindow>

#include "app/landscape_printer.h"
#include "app/prompts.h"
#include "capture/capture_screen.h"
#include "zipchart/chart_paint.h"

namespace {

const QString kMessageTitle = QStringLiteral("KOLV-WARE v5");
constexpr int kActivationWaitMs = 2000;

// Prints on the printer a painter has begun, as the page is placed on any paper.
void PaintOnPrinter(QPainter& painter, QPrinter& printer, const kolv::ChartModel& page) {
    // The page is painted over the printer's whole page rectangle in device pixels, at the
    // printer's resolution.
    PaintPageOnPaper(painter, page,
                     QRectF(QPointF(0, 0), printer.pageRect(QPrinter::DevicePixel).size()),
                     printer.resolution());
}

// For output to a file this is the file path with native separators; otherwise it is the printer's
// name.
QString PrinterDescription(const QPrinter& printer) {
    if (!printer.outputFileName().isEmpty()) {
        return QDir::toNativeSeparators(printer.outputFileName());
    }
    return printer.printerName();
}

}  // namespace

// Returns true on success. On failure it returns false and, when `reason` is given, stores the
// reason there. For file output, any text from FileWriteProblem is preferred over the generic
// message.
bool PrintPage(QPrinter& printer, const kolv::ChartModel& page, QString* reason) {
    auto fail = [&](const QString& why) {
        if (reason != nullptr) *reason = why;
        return false;
    };
    const QString file = printer.outputFileName();
    QPainter painter;
    if (!painter.begin(&printer)) {
        const QString problem = file.isEmpty() ? QString() : FileWriteProblem(file);
        return fail(problem.isEmpty() ? QObject::tr("The printer could not be opened.") : problem);
    }
    PaintOnPrinter(painter, printer, page);
    // Failure is checked both when the painter ends and in the printer's state afterwards.
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        const QString problem = file.isEmpty() ? QString() : FileWriteProblem(file);
        return fail(problem.isEmpty() ? QObject::tr("The document could not be finished.")
                                      : problem);
    }
    return true;
}

OutputPage::OutputPage(Prompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window),
      prompts_(prompts),
      page_(kolv::PageModel(kolv::ChartModel(), false)) {
    setObjectName("fmPZ");
    setWindowTitle(tr("Form1"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The window is fixed at the page size at screen resolution, which is also the size of the
    // captured image.
    setFixedSize(qRound(TwipsToPixels(kolv::kPageWidthTwips, logicalDpiX())),
                 qRound(TwipsToPixels(kolv::kPageHeightTwips, logicalDpiY())));
    captureScreen1_ = new vistrap::CaptureScreen(this);
    captureScreen1_->setObjectName("CaptureScreen1");
    captureScreen1_->hide();
}

OutputPage::~OutputPage() = default;

// Rebuilds the page model, with the black-and-white choice applied here, and schedules a repaint.
void OutputPage::copyChart(const kolv::ChartModel& chart, bool blackAndWhite) {
    page_ = kolv::PageModel(chart, blackAndWhite);
    update();
}

const kolv::ChartElement* OutputPage::elementAt(const QString& name) const {
    return page_.find(name.toStdString());
}

void OutputPage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // false because black-and-white was already passed to PageModel in copyChart.
    PaintChart(painter, page_, QRectF(rect()), false);
}

void OutputPage::reportFailure(const QString& text, const QString& reason) {
    prompts_.message(PromptIcon::Exclamation, kMessageTitle, text + QStringLiteral("\n\n") + reason,
                     PromptButtons::Ok);
}

bool OutputPage::printChart(const kolv::ChartModel& chart, bool blackAndWhite, QPrinter& printer) {
    copyChart(chart, blackAndWhite);
    printer.setDocName(tr("ZIP Chart"));
    // Cancelling the printer dialog returns false without printing and without a message.
    if (!prompts_.printerSetup(printer, tr("Print ZIP Chart"))) return false;
    LandscapeWhileAlive landscape(printer);
    QString reason;
    if (!PrintPage(printer, page_, &reason)) {
        reportFailure(
            tr("The ZIP chart could not be printed on %1.").arg(PrinterDescription(printer)),
            reason);
        return false;
    }
    return true;
}

void OutputPage::previewChart(const kolv::ChartModel& chart, bool blackAndWhite,
                              QPrinter& printer) {
    copyChart(chart, blackAndWhite);
    LandscapeWhileAlive landscape(printer);
    // Modal, parented to this page's parent; each paintRequested paints the current page model
    // again on the printer the dialog supplies.
    QPrintPreviewDialog preview(&printer, parentWidget());
    preview.setObjectName("ZipChartPreview");
    preview.setWindowTitle(tr("Print ZIP Chart"));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* target) {
        QPainter painter(target);
        PaintOnPrinter(painter, *target, page_);
    });
    preview.exec();
}

void OutputPage::showActive() {
    show();
    raise();
    activateWindow();
    // The window system may take a moment; a page that does not become active in time is
    // still drawn by the capture control, which falls back on the window that hosts it.
    auto active = [this] {
        return QApplication::activeWindow() == this ||
               (windowHandle() != nullptr && QGuiApplication::focusWindow() == windowHandle());
    };
    QElapsedTimer waited;
    waited.start();
    // Each pass waits up to 20 ms for events, until the window is active or 2000 ms have passed.
    while (!active() && waited.elapsed() < kActivationWaitMs) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    // Paints synchronously so the window shows the current page before the capture.
    repaint();
    QCoreApplication::processEvents();
}

QString OutputPage::saveZipImage() {
    // Captures to imageFileName_ as a JPEG; the caller compares the returned name with that file
    // name.
    return captureScreen1_->CaptureActiveScreen(imageFileName_, vistrap::JPG, false);
}

bool OutputPage::saveChartImage(const kolv::ChartModel& chart, bool blackAndWhite) {
    copyChart(chart, blackAndWhite);
    const std::optional<QString> name = prompts_.saveFileName(
        FileKind::ChartImage, tr("Save ZIP Chart Image"), tr("JPEG Images (*.jpg)"));
    // Cancelling the save dialog returns false before the window is ever shown.
    if (!name) return false;
    imageFileName_ = *name;
    const QString failed =
        tr("The ZIP chart image could not be saved as %1.").arg(QDir::toNativeSeparators(*name));

    showActive();
    bool written = false;
    try {
        // Counts as written only if the capture returns exactly the chosen name and a regular file
        // exists at that path.
        written = saveZipImage() == imageFileName_ && QFileInfo(imageFileName_).isFile();
        if (!written) reportFailure(failed, tr("No picture of the chart page could be taken."));
    } catch (const vistrap::CaptureError& error) {
        const QString problem = FileWriteProblem(imageFileName_);
        // When FileWriteProblem has text, it is shown with the capture's own description appended
        // in parentheses.
        reportFailure(failed, problem.isEmpty() ? error.Description()
                                                : problem + QStringLiteral(" (") +
                                                      error.Description() + QStringLiteral(")"));
    }
    QCoreApplication::processEvents();
    // The window is hidden again whether or not the capture worked; the result says which.
    hide();
    return written;
}
