// The output page: the page copy and its grey shades, the JPEG written through the capture
// control, printing to a PDF file on one landscape page, and the print preview.

#include "zipchart/output_page.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include "tests/capture/capture_test_support.h"
#include "tests/support/pictures.h"
#include "tests/support/scripted_prompts.h"
#include "tests/zipchart/zip_fixture.h"
#include "zipchart/chart_view.h"

namespace {

using kolv::testing::PdfPages;
using kolv::testing::ReadPdfPages;
using kolv::testing::ToColor;

using kolv::ChartModel;
using kolv::Rgb;

// The expected fills of rings 1 to 4 in colour mode; the grey cases in the save test use their own
// values.
constexpr Rgb kPaleRed{255, 150, 150};
constexpr Rgb kPaleYellow{255, 255, 150};
constexpr Rgb kPaleGreen{150, 255, 150};
constexpr Rgb kWhite{255, 255, 255};

// SLYM at 28 C reacting on days 2, 4 and 5 and not yet: the three classes and white.
ChartModel FourColourChart() {
    kolv::testing::ZipFixture f;
    // Four pump times give four rings, whose captions read "15 min." to "60 min.", so ring index k
    // follows pump time k.
    const std::size_t at = f.addSample("Well 7", "28 C", {15, 30, 45, 60});
    // One SLYM tester per pump time; "00" gives the fourth tester no reaction day, so ring 4 keeps
    // the white fill of "not yet".
    f.addTesters("SLYM", {"02", "04", "05", "00"});
    // The chart is built from the sample found at the start-marker position that addSample
    // returned.
    return kolv::ZipChartModel(f.document, at);
}

// A point of the page in the middle of the ring's own band on its right side, halfway between
// its edge and the next ring inside (rings are 240 twips apart there).
QPoint RingPoint(const OutputPage& page, const char* ring) {
    const kolv::ChartElement* e = page.elementAt(ring);
    // MapTwips scales the element's twip rectangle into the page widget's own rectangle, so the
    // point is in the same pixels as the saved picture.
    const QRectF box = MapTwips(page.model(), e->rect, QRectF(page.rect()));
    // Pixels per twip along the width, used to turn the 120-twip offset into pixels.
    const double scale = page.width() / double(kolv::kPageWidthTwips);
    return QPoint(qRound(box.right() - 120 * scale), qRound(box.center().y()));
}

// Each test gets a fresh temporary folder, prompts and page; prompts_ is declared before page_ so
// it exists when page_ takes it.
class OutputPageTest : public testing::Test {
  protected:
    // Stops the test if the temporary folder could not be made, since every output path lies in
    // it.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString path(const QString& name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
    ScriptedPrompts prompts_;
    OutputPage page_{prompts_};
    ChartModel chart_ = FourColourChart();
};

TEST_F(OutputPageTest, SavesThePageAsAJpegOfItsSizeWithTheRingColours) {
    ChartView view;  // the chart tab
    view.setModel(chart_);
    // The same chart saved once in colour and once in black and white, where the classes become
    // grey levels 80, 135 and 200 from darkest to lightest.
    const struct {
        const char* what;
        bool blackAndWhite;
        Rgb colours[4];
    } cases[] = {
        {"colour", false, {kPaleRed, kPaleYellow, kPaleGreen, kWhite}},
        {"black and white", true, {{80, 80, 80}, {135, 135, 135}, {200, 200, 200}, kWhite}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A different file name per case keeps the second save from writing over the first
        // picture.
        const QString file = path(QString("chart %1.jpg").arg(c.blackAndWhite));
        prompts_.fileNames = {file};
        // Only the prompts of this pass are counted below.
        prompts_.calls.clear();
        // The model handed over is the chart tab's; the page works on its own copy, as the check
        // at the end of the loop shows.
        EXPECT_TRUE(page_.saveChartImage(view.model(), c.blackAndWhite));
        ASSERT_EQ(prompts_.calls.size(), 1u);
        EXPECT_EQ(prompts_.calls[0].kind, RecordedPrompt::Kind::SaveFile);
        EXPECT_EQ(prompts_.calls[0].title, "Save ZIP Chart Image");
        EXPECT_EQ(prompts_.calls[0].text, "JPEG Images (*.jpg)");
        EXPECT_EQ(page_.imageFileName(), file);
        // The page is drawn and saved without ever being shown.
        EXPECT_FALSE(page_.isVisible());

        const capture_test::JpegProbe jpeg = capture_test::ProbeJpeg(file);
        ASSERT_TRUE(jpeg.ok);
        // Quality and size are read back from the JPEG itself: it must be the page widget's exact
        // pixel size.
        EXPECT_EQ(jpeg.quality, 90);
        EXPECT_EQ(QSize(jpeg.width, jpeg.height), page_.size());
        // The fixed 713 x 497 holds only at 96 logical DPI, since the page size scales with the
        // screen's DPI.
        if (page_.logicalDpiX() == 96) {
            EXPECT_EQ(page_.size(), QSize(713, 497));
        }
        const char* rings[] = {"shRing(100)", "shRing(101)", "shRing(102)", "shRing(103)"};
        for (int i = 0; i < 4; ++i) {
            const QPoint at = RingPoint(page_, rings[i]);
            // JPEG is lossy, so each ring's colour is allowed a distance of up to 12 instead of an
            // exact match.
            EXPECT_LE(
                capture_test::ColourDistance(jpeg.pixels.pixelColor(at), ToColor(c.colours[i])), 12)
                << rings[i] << " at " << at.x() << "," << at.y();
        }
        // The chart tab keeps its colours.
        EXPECT_EQ(view.elementAt("shRing(100)")->fill, kPaleRed);
    }
    // The captions show that the page copy carries the sample name and the last pump time.
    EXPECT_EQ(page_.elementAt("lbSNZIP")->caption, "Well 7");
    EXPECT_EQ(page_.elementAt("lbDispPT(3)")->caption, "60 min.");
}

TEST_F(OutputPageTest, ACancelledSaveEndsSilentlyAndAFailedOneSaysWhy) {
    // A null file name stands for a cancelled save dialog: false, no message, nothing written.
    prompts_.fileNames = {std::nullopt};
    EXPECT_FALSE(page_.saveChartImage(chart_, false));
    EXPECT_TRUE(prompts_.messages().empty());
    EXPECT_FALSE(page_.isVisible());
    EXPECT_TRUE(QDir(dir_.path()).isEmpty());

    // A folder stands where the picture should go.
    ASSERT_TRUE(QDir().mkpath(path("taken.jpg")));
    // Writing over a folder must fail and report the folder problem.
    prompts_.fileNames = {path("taken.jpg")};
    EXPECT_FALSE(page_.saveChartImage(chart_, false));
    const auto messages = prompts_.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, PromptIcon::Exclamation);
    // The message quotes the path with native separators, as the user would type it.
    EXPECT_TRUE(messages[0].text.contains(QDir::toNativeSeparators(path("taken.jpg"))));
    EXPECT_TRUE(messages[0].text.contains("It is a folder, not a file."));
    EXPECT_FALSE(page_.isVisible());
}

TEST_F(OutputPageTest, PrintsOneLandscapePageAndRestoresTheOrientation) {
    // Printing from either starting orientation gives a landscape page and leaves the printer as
    // it was.
    for (const auto before : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        SCOPED_TRACE(before);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString file = path(QString("chart %1.pdf").arg(int(before)));
        printer.setOutputFileName(file);
        printer.setPageOrientation(before);
        // The printer dialog is answered with OK.
        prompts_.printerAnswers = {true};
        prompts_.calls.clear();

        EXPECT_TRUE(page_.printChart(chart_, true, printer));
        ASSERT_EQ(prompts_.calls.size(), 1u);
        EXPECT_EQ(prompts_.calls[0].kind, RecordedPrompt::Kind::Printer);
        EXPECT_EQ(printer.pageLayout().orientation(), before);
        const PdfPages pdf = ReadPdfPages(file);
        EXPECT_EQ(pdf.count, 1);
        // A page wider than it is tall is the landscape page.
        EXPECT_GT(pdf.width, pdf.height);
        // The page copy holds the grey rings.
        EXPECT_EQ(page_.elementAt("shRing(100)")->fill, (Rgb{80, 80, 80}));
        EXPECT_FALSE(page_.isVisible());
    }
}

// The command line writes its PDF without a printer (and so without Qt Widgets); the file holds
// the very page that printing to a PDF file gives.
TEST_F(OutputPageTest, APdfWrittenWithoutAPrinterIsThePrintedPage) {
    // The colour page model, printed once through QPrinter and once written directly.
    const ChartModel page = kolv::PageModel(chart_, false);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path("printed.pdf"));
    printer.setDocName("ZIP Chart");
    printer.setPageOrientation(QPageLayout::Landscape);
    // Both files go through the same page model, so their page count, size and file size can be
    // compared.
    ASSERT_TRUE(PrintPage(printer, page));
    QString reason;
    ASSERT_TRUE(WritePagePdf(path("written.pdf"), page, &reason)) << reason.toStdString();

    const PdfPages printed = ReadPdfPages(path("printed.pdf"));
    const PdfPages written = ReadPdfPages(path("written.pdf"));
    EXPECT_EQ(written.count, 1);
    EXPECT_EQ(written.width, printed.width);
    EXPECT_EQ(written.height, printed.height);
    EXPECT_GT(written.width, written.height);
    // The same objects (only the order of the embedded fonts may differ from run to run).
    EXPECT_EQ(QFileInfo(path("written.pdf")).size(), QFileInfo(path("printed.pdf")).size());

    // A missing folder fails and fills reason with the cause.
    EXPECT_FALSE(WritePagePdf(path("no such folder/chart.pdf"), page, &reason));
    EXPECT_TRUE(reason.contains("does not exist")) << reason.toStdString();
}

TEST_F(OutputPageTest, ACancelledPrintEndsSilentlyAndAFailedOneSaysWhy) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path("cancelled.pdf"));
    printer.setPageOrientation(QPageLayout::Portrait);
    // The printer dialog is cancelled: false, no message, no file, and the portrait setting
    // untouched.
    prompts_.printerAnswers = {false};
    EXPECT_FALSE(page_.printChart(chart_, false, printer));
    EXPECT_TRUE(prompts_.messages().empty());
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_FALSE(QFile::exists(path("cancelled.pdf")));

    // A path in a folder that does not exist makes printing fail after the dialog is accepted.
    const QString unreachable = path("no such folder/chart.pdf");
    printer.setOutputFileName(unreachable);
    prompts_.printerAnswers = {true};
    EXPECT_FALSE(page_.printChart(chart_, false, printer));
    const auto messages = prompts_.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains(QDir::toNativeSeparators(unreachable)));
    EXPECT_TRUE(messages[0].text.contains("does not exist"));
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
}

// The preview dialog is modal, so the test has to look at it from a timer that runs inside the
// dialog's own event loop.
TEST_F(OutputPageTest, PreviewShowsTheOnePageInLandscape) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageOrientation(QPageLayout::Portrait);
    int pages = -1;
    QPageLayout::Orientation shown = QPageLayout::Portrait;
    QString title;
    // Looks at the preview once it has drawn its pages, then closes it.
    std::function<void(int)> inspect = [&](int triesLeft) {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        auto* preview = dialog ? dialog->findChild<QPrintPreviewWidget*>() : nullptr;
        if ((preview == nullptr || preview->pageCount() == 0) && triesLeft > 0) {
            // triesLeft is copied because the timer fires after this call has returned; inspect
            // itself is still alive, as previewChart blocks until the dialog closes.
            QTimer::singleShot(20, [&, triesLeft] { inspect(triesLeft - 1); });
            return;
        }
        if (preview != nullptr) {
            pages = preview->pageCount();
            shown = preview->orientation();
        }
        if (dialog != nullptr) {
            title = dialog->windowTitle();
            // Rejecting the dialog ends its event loop, so previewChart returns.
            dialog->reject();
        }
    };
    // Queued before the modal call, so it runs once the dialog's loop starts.
    QTimer::singleShot(0, [&] { inspect(100); });
    page_.previewChart(chart_, false, printer);
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(shown, QPageLayout::Landscape);
    EXPECT_EQ(title, "Print ZIP Chart");
    // The preview shows landscape, but the printer keeps the portrait it came in with.
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
}

}  // namespace
