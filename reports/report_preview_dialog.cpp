/*
 * Turns the report text into printed or previewed pages. TextPageFormatFor measures the printer's
 * paper, printable area, font and grid in printer dots. kolv::LayOutTextPages cuts the text into
 * pages of that many columns and lines. PaintTextPage draws one page in sheet dots straight from
 * the text's bytes. PrintTextReport prints every page that way, behind a progress dialog that can
 * stop it. ReportPreviewDialog owns the text, pages and format; its TextPageView holds only
 * references to them and draws the visible pages at a screen scale. The view's scroll position and
 * the dialog's page spin box follow each other through pageShown and showPage.
 */
#include "reports/report_preview_dialog.h"

#include <QAbstractScrollArea>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <utility>

#include "app/prompts.h"
#include "app/qt_text.h"
#include "store/file_write.h"

namespace {

// The report's size on paper, in points.
constexpr int kPointSize = 10;
// The least distance of the text from the edges of the sheet.
constexpr qreal kMarginMillimetres = 20;
// The grey between the pages of the preview, in pixels.
constexpr int kPageGap = 12;
// How much a zoom step enlarges, and the smallest and largest size of the preview in pixels
// per inch of paper.
constexpr qreal kZoomStep = 1.25;
// Both limits are in screen pixels per inch of paper. clampedScale divides them by the printer
// resolution: at 600 dpi the scale stays between 0.04 and about 0.67.
constexpr qreal kLeastPixelsPerInch = 24;
constexpr qreal kMostPixelsPerInch = 400;

}  // namespace

// The pages one under the other, grey between them. The vertical scroll bar runs over all
// pages; only the pages that cross the viewport are drawn.
class TextPageView final : public QAbstractScrollArea {
  public:
    // Width and Page recompute the scale on each relayout; None keeps the scale that zoom left.
    enum class Fit { Width, Page, None };

    // The view keeps references, not copies, so the text, pages and format must outlive it; the
    // dialog's own members serve for that.
    TextPageView(const std::string& text, const kolv::TextPages& pages,
                 const TextPageFormat& format, QWidget* parent)
        : QAbstractScrollArea(parent), text_(text), pages_(pages), format_(format) {
        setObjectName("PreviewPages");
        setFocusPolicy(Qt::StrongFocus);
        viewport()->setBackgroundRole(QPalette::Dark);
        viewport()->setAutoFillBackground(true);
        // Each scroll step reports the page now in the middle, which the dialog uses to keep its
        // page number current.
        connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
            if (onPageShown_) onPageShown_(currentPage());
        });
    }

    void setOnPageShown(std::function<void(std::size_t)> onPageShown) {
        onPageShown_ = std::move(onPageShown);
    }

    // A fit mode takes effect at once and on every later resize, with the current page kept in
    // view.
    void setFit(Fit fit) {
        fit_ = fit;
        relayout(currentPage());
    }
    // The page is read before the scale changes because currentPage depends on pagePitch, which
    // depends on scale_. Dropping to Fit::None stops the next resize from overriding the zoom.
    void zoom(qreal factor) {
        const std::size_t page = currentPage();
        fit_ = Fit::None;
        scale_ = clampedScale(scale_ * factor);
        relayout(page);
    }

    // Takes the page under the middle of the viewport. Example: pitch 500, scroll value 1200 and
    // viewport height 400 give a middle of 1400 and so page 2. Beyond the last page it gives the
    // last.
    std::size_t currentPage() const {
        const qreal middle = verticalScrollBar()->value() + viewport()->height() / 2.0;
        const auto page = static_cast<std::size_t>(std::max(0.0, middle / pagePitch()));
        return std::min(page, pages_.pageCount() - 1);
    }
    // Scrolling to pitch × page puts that page's top gap at the top of the viewport; the scroll
    // bar holds the value within its range.
    void showPage(std::size_t page) {
        verticalScrollBar()->setValue(static_cast<int>(std::lround(pagePitch() * page)));
    }

  protected:
    // The base class must handle the resize first; the relayout then refits the scale to the new
    // viewport size.
    void resizeEvent(QResizeEvent* event) override {
        QAbstractScrollArea::resizeEvent(event);
        relayout(currentPage());
    }

    // The painter is moved to each sheet's corner and scaled to sheet dots, so PaintTextPage draws
    // the same coordinates it uses on paper. The clip keeps text inside the sheet.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(viewport());
        const QFont font = FontForDevice(format_, *viewport());
        const qreal width = format_.paper.width() * scale_;
        const qreal height = format_.paper.height() * scale_;
        // A sheet narrower than the viewport is centred; a wider one starts one gap from the left,
        // less the horizontal scroll.
        const qreal left = std::max<qreal>(kPageGap, (viewport()->width() - width) / 2) -
                           horizontalScrollBar()->value();
        const qreal top = verticalScrollBar()->value();
        // The first page that can show is top / pitch: at scroll 1200 and pitch 500 that is page
        // 2, drawn from y = 12 + 1000 − 1200 = −188, with only its lower part visible.
        const auto first = static_cast<std::size_t>(std::max(0.0, top / pagePitch()));
        for (std::size_t page = first; page < pages_.pageCount(); ++page) {
            const qreal y = kPageGap + page * pagePitch() - top;
            // Pages are in order, so the first one starting below the viewport ends the loop.
            if (y > viewport()->height()) break;
            const QRectF sheet(left, y, width, height);
            // The shadow is the sheet's rectangle offset two pixels down and right, painted before
            // the white sheet.
            painter.fillRect(sheet.translated(2, 2), palette().shadow());
            painter.fillRect(sheet, Qt::white);
            painter.save();
            painter.setClipRect(sheet);
            painter.translate(sheet.topLeft());
            painter.scale(scale_, scale_);
            PaintTextPage(painter, format_, font, text_, pages_, page);
            painter.restore();
        }
    }

    // Home and End jump to the first and last page; every other key keeps the base class's
    // scrolling.
    void keyPressEvent(QKeyEvent* event) override {
        QScrollBar* bar = verticalScrollBar();
        switch (event->key()) {
            case Qt::Key_Home:
                bar->setValue(0);
                return;
            case Qt::Key_End:
                bar->setValue(bar->maximum());
                return;
            default:
                QAbstractScrollArea::keyPressEvent(event);
        }
    }

  private:
    qreal clampedScale(qreal scale) const {
        return std::clamp(scale, kLeastPixelsPerInch / format_.resolution,
                          kMostPixelsPerInch / format_.resolution);
    }
    // The distance from one page's top to the next one's top, in pixels: the scaled sheet height
    // plus one gap.
    qreal pagePitch() const { return format_.paper.height() * scale_ + kPageGap; }

    // Sets the scale for the fit and the scroll bars for the scale, keeping `page` in view.
    void relayout(std::size_t page) {
        // Room is the viewport less one gap on each side. Example for Fit Width: a room 700 pixels
        // wide over paper 5000 dots wide gives a scale of 0.14.
        const QSize room = viewport()->size() - QSize(2 * kPageGap, 2 * kPageGap);
        if (fit_ == Fit::Width) {
            scale_ = room.width() / format_.paper.width();
        } else if (fit_ == Fit::Page) {
            scale_ = std::min(room.width() / format_.paper.width(),
                              room.height() / format_.paper.height());
        }
        scale_ = clampedScale(scale_);
        // The total height has a gap before each page and one after the last. The scroll range is
        // that total less the viewport's height, and never below 0.
        const qreal total = pages_.pageCount() * pagePitch() + kPageGap;
        QScrollBar* bar = verticalScrollBar();
        bar->setRange(0, std::max(0, static_cast<int>(std::ceil(total)) - viewport()->height()));
        bar->setPageStep(viewport()->height());
        // One arrow step scrolls three report lines at the current scale, and at least one pixel.
        bar->setSingleStep(std::max(1, static_cast<int>(format_.lineHeight * scale_ * 3)));
        const int width =
            static_cast<int>(std::ceil(format_.paper.width() * scale_)) + 2 * kPageGap;
        horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
        horizontalScrollBar()->setPageStep(viewport()->width());
        // The page is shown only after the new ranges are set, because the scroll bar limits the
        // value to its range.
        showPage(page);
        viewport()->update();
    }

    const std::string& text_;
    const kolv::TextPages& pages_;
    const TextPageFormat& format_;
    Fit fit_ = Fit::Width;
    qreal scale_ = 0.1;
    std::function<void(std::size_t)> onPageShown_;
};

// Text stays at least 20 mm from each edge of the sheet, about 472 dots at 600 dpi. It is also
// kept inside the printable area, which is the whole sheet when the printer prints full-page. When
// the margins leave no room, the text takes the whole printable area.
TextPageFormat TextPageFormatFor(QPrinter& printer) {
    TextPageFormat format;
    format.resolution = printer.resolution();
    format.font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    format.font.setPointSize(kPointSize);
    const QPageLayout layout = printer.pageLayout();
    format.paper = layout.fullRectPixels(format.resolution).size();
    format.printable = printer.fullPage() ? QRectF(QPointF(0, 0), format.paper)
                                          : QRectF(layout.paintRectPixels(format.resolution));
    const qreal margin = kMarginMillimetres / 25.4 * format.resolution;
    format.text = format.printable.intersected(
        QRectF(QPointF(0, 0), format.paper).adjusted(margin, margin, -margin, -margin));
    if (format.text.isEmpty()) format.text = format.printable;

    // The font is measured on the printer itself, so columns and lines match the printed result.
    // Columns is the text width divided by the width of 'M' (3000 / 60 gives 50). Lines per page
    // is the text height divided by the line spacing. Each is at least 1.
    const QFontMetricsF metrics(format.font, &printer);
    format.lineHeight = std::max<qreal>(1, metrics.lineSpacing());
    format.ascent = metrics.ascent();
    const qreal advance = std::max<qreal>(1, metrics.horizontalAdvance(QLatin1Char('M')));
    format.columns =
        static_cast<std::size_t>(std::max(1.0, std::floor(format.text.width() / advance)));
    format.linesPerPage = static_cast<std::size_t>(
        std::max(1.0, std::floor(format.text.height() / format.lineHeight)));
    return format;
}

// Example: with a 600 dpi format on a 96 dpi screen, the 10-point font becomes 62.5 points. At the
// view's scale it then spans as many sheet dots as on paper. A device reporting 0 dpi keeps the
// font unchanged.
QFont FontForDevice(const TextPageFormat& format, const QPaintDevice& device) {
    QFont font = format.font;
    if (device.logicalDpiY() != format.resolution && device.logicalDpiY() > 0) {
        font.setPointSizeF(font.pointSizeF() * format.resolution / device.logicalDpiY());
    }
    return font;
}

// Each line is a start and length within `text`. The first base line sits one ascent below the
// text area's top, and every line, empty or not, moves down one line height.
void PaintTextPage(QPainter& painter, const TextPageFormat& format, const QFont& font,
                   std::string_view text, const kolv::TextPages& pages, std::size_t page) {
    painter.setFont(font);
    painter.setPen(Qt::black);
    qreal baseLine = format.text.top() + format.ascent;
    for (auto line = pages.pageBegin(page); line != pages.pageEnd(page); ++line) {
        if (line->length > 0) {
            painter.drawText(QPointF(format.text.left(), baseLine),
                             toQt(text.substr(line->start, line->length)));
        }
        baseLine += format.lineHeight;
    }
}

PrintOutcome PrintTextReport(QPrinter& printer, std::string_view text, Prompts& prompts,
                             QString* reason) {
    // Each failure records its reason when one was asked for, and reports Failed.
    const auto fail = [&](const QString& why) {
        if (reason != nullptr) *reason = why;
        return PrintOutcome::Failed;
    };
    const TextPageFormat format = TextPageFormatFor(printer);
    // The progress runs to 1000: laying out takes the first 50, and the pages share the rest.
    std::unique_ptr<Progress> progress = prompts.progress(
        QObject::tr("Print KOLV-WARE Report"), QObject::tr("Printing the report..."), 1000);
    // Laying out is quick; the pages themselves take the time.
    const std::optional<kolv::TextPages> pages = kolv::LayOutTextPages(
        text, format.columns, format.linesPerPage, ProgressStage(*progress, 0, 50));
    if (!pages) return PrintOutcome::Canceled;

    // A print to a file goes to a file of its own first.
    const QString target = printer.outputFileName();
    // For a file target the printer writes into a scratch folder, which is removed when this
    // function returns.
    QTemporaryDir scratchFolder;
    const QString scratch =
        target.isEmpty() ? QString() : scratchFolder.filePath(QStringLiteral("report.pdf"));
    if (!target.isEmpty()) {
        if (!scratchFolder.isValid()) {
            return fail(QObject::tr("No temporary file could be made for the print."));
        }
        printer.setOutputFileName(scratch);
    }
    // Its destructor puts the user's file name back on the printer on every return after this
    // point, so the next print goes to the same file.
    struct RestoreTarget {
        QPrinter& printer;
        QString target;
        ~RestoreTarget() {
            if (!target.isEmpty()) printer.setOutputFileName(target);
        }
    } restore{printer, target};

    QPainter painter;
    if (!painter.begin(&printer)) return fail(QObject::tr("The printer could not be opened."));
    // A painter on a printer that is not printing full-page starts at the printable area's corner.
    // Shifting back by that corner lets PaintTextPage use whole-sheet coordinates.
    painter.translate(-format.printable.topLeft());
    const std::function<bool(std::size_t, std::size_t)> pageDone =
        ProgressStage(*progress, 50, 1000);
    const std::size_t count = pages->pageCount();
    for (std::size_t page = 0; page < count; ++page) {
        // Each page after the first needs a new sheet, and a refused sheet ends the print as a
        // failure.
        if (page > 0 && !printer.newPage()) {
            painter.end();
            return fail(QObject::tr("The printer took no further page."));
        }
        PaintTextPage(painter, format, format.font, text, *pages, page);
        // A stop from the progress dialog aborts the print job before the painter ends.
        if (!pageDone(page + 1, count)) {
            printer.abort();
            painter.end();
            return PrintOutcome::Canceled;
        }
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        return fail(QObject::tr("The document could not be finished."));
    }
    // Only a finished print is copied over the user's file, through WriteFileSafely; its error
    // text becomes the reason.
    if (!target.isEmpty()) {
        QFile made(scratch);
        if (!made.open(QIODevice::ReadOnly)) return fail(made.errorString());
        const QByteArray bytes = made.readAll();
        if (const std::optional<std::string> failure = kolv::WriteFileSafely(
                QFile::encodeName(target).toStdString(),
                std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
            return fail(QString::fromStdString(*failure));
        }
    }
    return PrintOutcome::Printed;
}

ReportPreviewDialog::ReportPreviewDialog(std::string text, kolv::TextPages pages,
                                         const TextPageFormat& format, QPrinter& printer,
                                         Prompts& prompts, QWidget* parent)
    : QDialog(parent),
      text_(std::move(text)),
      pages_(std::move(pages)),
      format_(format),
      printer_(printer),
      prompts_(prompts) {
    setObjectName("PrintPreview");
    setWindowTitle(tr("Print Preview"));
    setSizeGripEnabled(true);

    auto* printButton = new QPushButton(tr("Print..."));
    printButton->setObjectName("buPreviewPrint");
    auto* fitWidth = new QPushButton(tr("Fit Width"));
    fitWidth->setObjectName("buPreviewFitWidth");
    auto* fitPage = new QPushButton(tr("Fit Page"));
    fitPage->setObjectName("buPreviewFitPage");
    auto* zoomOut = new QPushButton(tr("Zoom Out"));
    zoomOut->setObjectName("buPreviewZoomOut");
    auto* zoomIn = new QPushButton(tr("Zoom In"));
    zoomIn->setObjectName("buPreviewZoomIn");
    pageNumber_ = new QSpinBox;
    pageNumber_->setObjectName("spPreviewPage");
    // The spin box counts pages from 1, and its top is capped so that the count fits an int.
    pageNumber_->setRange(1, static_cast<int>(std::min<std::size_t>(pages_.pageCount(), INT_MAX)));
    pageNumber_->setAccelerated(true);
    auto* pageCount = new QLabel(tr("of %1").arg(pages_.pageCount()));
    pageCount->setObjectName("lbPreviewPages");
    auto* pageLabel = new QLabel(tr("Page"));
    pageLabel->setBuddy(pageNumber_);

    auto* bar = new QHBoxLayout;
    bar->addWidget(printButton);
    bar->addSpacing(12);
    bar->addWidget(fitWidth);
    bar->addWidget(fitPage);
    bar->addWidget(zoomOut);
    bar->addWidget(zoomIn);
    bar->addStretch();
    bar->addWidget(pageLabel);
    bar->addWidget(pageNumber_);
    bar->addWidget(pageCount);

    view_ = new TextPageView(text_, pages_, format_, this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(view_, 1);
    resize(720, 760);

    view_->setOnPageShown([this](std::size_t page) { pageShown(page); });
    connect(printButton, &QPushButton::clicked, this, &ReportPreviewDialog::print);
    connect(fitWidth, &QPushButton::clicked, this,
            [this] { view_->setFit(TextPageView::Fit::Width); });
    connect(fitPage, &QPushButton::clicked, this,
            [this] { view_->setFit(TextPageView::Fit::Page); });
    connect(zoomOut, &QPushButton::clicked, this, [this] { view_->zoom(1 / kZoomStep); });
    connect(zoomIn, &QPushButton::clicked, this, [this] { view_->zoom(kZoomStep); });
    // The view scrolls only when the chosen page differs from the page now in the middle. This
    // keeps the view from snapping to a page top that is already shown.
    connect(pageNumber_, &QSpinBox::valueChanged, this, [this](int number) {
        if (static_cast<std::size_t>(number - 1) != view_->currentPage()) {
            view_->showPage(static_cast<std::size_t>(number - 1));
        }
    });
    view_->setFocus();
}

ReportPreviewDialog::~ReportPreviewDialog() = default;

std::size_t ReportPreviewDialog::currentPage() const { return view_->currentPage(); }

// A page past the end shows the last page.
void ReportPreviewDialog::showPage(std::size_t page) {
    view_->showPage(std::min(page, pages_.pageCount() - 1));
}

void ReportPreviewDialog::pageShown(std::size_t page) {
    // The blocker keeps this setValue from firing valueChanged, which would otherwise scroll the
    // view back to the page's top while the user scrolls.
    const QSignalBlocker quiet(pageNumber_);
    pageNumber_->setValue(static_cast<int>(page + 1));
}

// The printer setup comes first, and its cancel ends the print. A print the user stops shows no
// message; only a failure shows one, with its reason.
void ReportPreviewDialog::print() {
    if (!prompts_.printerSetup(printer_, tr("Print KOLV-WARE Report"))) return;
    QString reason;
    if (PrintTextReport(printer_, text_, prompts_, &reason) == PrintOutcome::Failed) {
        prompts_.message(PromptIcon::Exclamation, QStringLiteral("KOLV-WARE"),
                         tr("The report could not be printed.  %1").arg(reason), PromptButtons::Ok);
    }
}
