// The "ZIP Chart" page and the "ZIP Legend" panel in the real main window: the chart and the
// legend follow the working sample and every edit, the comment is edited on the legend and goes
// into the output, and the chart is saved as a JPEG and printed to a PDF file through the
// scripted dialogs.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/main_window.h"
#include "entry/document_edits.h"
#include "entry/notes.h"
#include "store/data_file.h"
#include "store/document.h"
#include "tests/support/pictures.h"
#include "tests/support/scripted_prompts.h"
#include "tests/zipchart/zip_fixture.h"
#include "zipchart/chart_page.h"
#include "zipchart/chart_view.h"
#include "zipchart/output_page.h"

namespace {

using kolv::testing::ColourDistance;
using kolv::testing::PdfPages;
using kolv::testing::ReadPdfPages;
using kolv::testing::ToColor;

using kolv::Rgb;

// Ring fills for the three reaction classes, and white for a tester that has not yet reacted.
constexpr Rgb kPaleRed{255, 150, 150};
constexpr Rgb kPaleYellow{255, 255, 150};
constexpr Rgb kPaleGreen{150, 255, 150};
constexpr Rgb kWhite{255, 255, 255};
// Both are 2 but index different tab widgets: the chart tab in SSTab1 and the legend tab in
// SSTab2.
constexpr int kChartTab = 2;
constexpr int kLegendTab = 2;

// A point in the middle of a ring's own band on its right side: rings lie 240 twips apart there.
QPoint RingPoint(const kolv::ChartModel& model, const char* ring, const QRectF& target) {
    // The ring's twip rectangle is mapped into the target, and the offset of 120 twips (half the
    // 240-twip spacing) is scaled with the smaller of the two axis ratios. At a scale of 0.05 the
    // point lies 6 pixels inside the right edge, at the vertical centre.
    const QRectF box = MapTwips(model, model.find(ring)->rect, target);
    const double scale = std::min(target.width() / model.width, target.height() / model.height);
    return QPoint(qRound(box.right() - 120 * scale), qRound(box.center().y()));
}

class ChartPageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // A ZIP sample at 28 C with three pump times: SLYM reacting on days 2, 4, 5 (the three
        // classes), SRB with testers 1, 2 and 4 only, HAB not yet reacted, DN without its
        // pump-time-1 tester; then a normal sample.
        kolv::testing::ZipFixture f;
        // The positions of the samples are kept so tests can switch the working sample and find
        // fields relative to it.
        zipSample = f.addSample("Well 7", "28 C", {15, 30, 45});
        f.addTesters("SRB", {"03", "06", "00", "02"});
        f.removeTester("SRB", 3);
        f.addTesters("SLYM", {"02", "04", "05"});
        f.addTesters("HAB", {"00"});
        f.addTesters("DN", {"01", "01"});
        f.removeTester("DN", 1);
        f.setField("CO", "First pumping");
        // The false argument makes this a normal sample, used by the warnings test.
        normalSample = f.addSample("Tap 2", "22 C", {}, false);
        f.addTesters("IRB", {"03"});
        // A third sample, a ZIP one with its own comment, which the comment test switches to.
        f.addSample("Well 8", "22 C", {20});
        f.addTesters("IRB", {"04"});
        f.setField("CO", "Second well");
        // The document is written to a file and opened through the controller, as a user would
        // open it.
        const QString path = dir.filePath("wells.kv5");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(f.document.data(), qint64(f.document.size()));
        file.close();

        // A fixed clock callback, so anything the window takes from the clock is the same on every
        // run.
        window = std::make_unique<MainWindow>(
            prompts, dir.path(), [] { return QDateTime(QDate(2026, 12, 12), QTime(9, 30)); });
        window->show();
        // Opening the file makes the first sample, the ZIP one, the working sample; the tests
        // depend on that.
        ASSERT_TRUE(window->controller().openPath(path));
        ASSERT_EQ(window->state().Working.workingPointer, zipSample);
        page = find<ChartPage>("ChartPage");
        chart = find<ChartView>("Picture2");
    }

    template <typename T>
    T* find(const QString& name) {
        T* widget = window->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    QString text(const char* label) { return find<QLabel>(label)->text(); }
    bool shown(const char* name) { return find<QWidget>(name)->isVisible(); }
    void showChartTab() { find<QTabWidget>("SSTab1")->setCurrentIndex(kChartTab); }
    void click(const char* button) { QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton); }
    // Reads the comment field from the stored document at the working sample, so it shows what was
    // saved and not what the box displays.
    std::string storedComment() {
        return std::string(
            kolv::SampleField(kolv::SampleHeaderView(window->controller().document(),
                                                     window->state().Working.workingPointer),
                              "CO"));
    }

    // Members are destroyed in reverse order, so the window goes before the prompts and the folder
    // it was given.
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    std::unique_ptr<MainWindow> window;
    std::size_t zipSample = 0;
    std::size_t normalSample = 0;
    ChartPage* page = nullptr;
    ChartView* chart = nullptr;
};

TEST_F(ChartPageTest, ZipSampleShowsItsRingsAndTheLegendItsInformation) {
    showChartTab();
    ASSERT_EQ(find<QTabWidget>("SSTab1")->currentIndex(), kChartTab);
    EXPECT_FALSE(shown("lbWarnNoZIP"));
    for (const char* name : {"Picture2", "ckPrintBW", "buPrintZIP(0)", "buPrintZIP(1)",
                             "buPreviewZIP", "buZIPRight"}) {
        EXPECT_TRUE(shown(name)) << name;
    }

    // Panels in type order without gaps: SRB, SLYM, HAB; DN has no pump-time-1 tester.
    const struct {
        const char* ring;
        bool visible;
        Rgb colour;
    } rings[] = {
        {"shRing(100)", true, kPaleYellow},  // SRB day 3 at 28 C
        {"shRing(101)", true, kPaleGreen},   // SRB day 6
        {"shRing(102)", false, kWhite},      // slot 3 missing: the scan stops
        {"shRing(103)", false, kWhite},     {"shRing(106)", true, kPaleRed},  // SLYM day 2
        {"shRing(107)", true, kPaleYellow}, {"shRing(108)", true, kPaleGreen},
        {"shRing(112)", true, kWhite},  // HAB not yet reacted
        {"shRing(118)", false, kWhite},
    };
    // The widget is grabbed as drawn; its points are scaled by the device pixel ratio so the check
    // also holds on high-density screens.
    const QImage drawn = chart->grab().toImage();
    const QRectF target(QPointF(0, 0), QSizeF(chart->size()));
    for (const auto& r : rings) {
        SCOPED_TRACE(r.ring);
        const kolv::ChartElement* ring = chart->elementAt(r.ring);
        ASSERT_NE(ring, nullptr);
        EXPECT_EQ(ring->visible, r.visible);
        // Hidden rings are checked only for visibility, since their fill is never drawn.
        if (!r.visible) continue;
        EXPECT_EQ(ring->fill, r.colour);
        const QPoint at = RingPoint(chart->model(), r.ring, target) * drawn.devicePixelRatio();
        EXPECT_LE(ColourDistance(drawn.pixelColor(at), ToColor(r.colour)), 2);
    }
    EXPECT_EQ(chart->elementAt("lbZIPBT(0)")->caption, "SRB");
    EXPECT_EQ(chart->elementAt("lbZIPBT(2)")->caption, "HAB");
    // Only three types have a pump-time-1 tester, so the fourth type label stays hidden.
    EXPECT_FALSE(chart->elementAt("lbZIPBT(3)")->visible);

    // The legend.
    const struct {
        const char* label;
        QString text;
    } values[] = {
        {"lbSNZIP", "Well 7"},      {"lbSLZIP", "Well 7"},      {"lbGLZIP", "North field"},
        {"lbTempZIP", "28 C"},      {"lbDateZIP", "3/14/2006"}, {"lbTimeZIP", "09:15"},
        {"lbDispPT(0)", "15 min."}, {"lbDispPT(2)", "45 min."}, {"lbPTLoc(11)", ""},
    };
    // The legend tab is left first, so the test shows that buZIPRight is what switches to it.
    find<QTabWidget>("SSTab2")->setCurrentIndex(0);
    click("buZIPRight");
    EXPECT_EQ(find<QTabWidget>("SSTab2")->currentIndex(), kLegendTab);
    for (const auto& v : values) {
        SCOPED_TRACE(v.label);
        EXPECT_TRUE(shown(v.label));
        // An empty expected text means only visibility is checked here; the caption of lbPTLoc(11)
        // is checked below.
        if (!v.text.isEmpty()) {
            EXPECT_EQ(text(v.label), v.text);
        }
    }
    EXPECT_EQ(text("lbPTLoc(11)"), "Enter Comment (will be included in printout):");
    EXPECT_EQ(text("lbPTLoc(9)"), "Incubation Temp.:");
    EXPECT_EQ(text("lbPTLoc(2)"), "Pump Time 3:");
    // The sample has three pump times, so the fourth pump-time row is hidden.
    EXPECT_FALSE(shown("lbDispPT(3)"));
    EXPECT_FALSE(shown("lbPTLoc(3)"));
    EXPECT_FALSE(shown("lbWarnNoZIP2"));
    EXPECT_EQ(find<QLineEdit>("txCommentZIP")->text(), "First pumping");
}

TEST_F(ChartPageTest, NormalSampleShowsOnlyTheWarnings) {
    // Switching to the normal sample hides the chart, its buttons and the whole legend, and shows
    // both warnings.
    ASSERT_TRUE(window->controller().setWorkingSample(normalSample));
    showChartTab();
    find<QTabWidget>("SSTab2")->setCurrentIndex(kLegendTab);
    EXPECT_TRUE(shown("lbWarnNoZIP"));
    EXPECT_TRUE(shown("lbWarnNoZIP2"));
    EXPECT_EQ(text("lbWarnNoZIP"), "The current sample is not a ZIP Sample");
    EXPECT_EQ(text("lbWarnNoZIP2"), "The current sample is not a ZIP Sample");
    for (const char* name : {"Picture2", "ckPrintBW", "buPrintZIP(0)", "buPrintZIP(1)",
                             "buPreviewZIP", "buZIPRight", "lbSNZIP", "lbTimeZIP", "txCommentZIP",
                             "lnZIP1", "lnZIP2", "lbPTLoc(6)", "lbPTLoc(0)", "lbDispPT(0)"}) {
        EXPECT_FALSE(shown(name)) << name;
    }
    // Every element of the chart model is hidden as well, not only the widgets.
    for (const kolv::ChartElement& e : chart->model().elements) {
        EXPECT_FALSE(e.visible) << e.name;
    }

    // Back to the ZIP sample: everything returns.
    ASSERT_TRUE(window->controller().setWorkingSample(zipSample));
    EXPECT_FALSE(shown("lbWarnNoZIP"));
    EXPECT_TRUE(shown("buPrintZIP(1)"));
    EXPECT_EQ(text("lbSNZIP"), "Well 7");
}

TEST_F(ChartPageTest, EditsOfTheDocumentRedrawTheChart) {
    // HAB's tester reacts on day 2 and the sample gets a fourth pump time: the chart and the
    // legend follow each edit.
    // The edit of the field `code` that follows `place` in the ZIP sample.
    const auto fieldEdit = [this](std::string_view place, std::string_view code,
                                  std::string_view value) {
        const std::string_view doc = window->controller().document();
        const std::string open = kolv::OpenTag(code);
        const std::size_t start = doc.find(open, doc.find(place, zipSample)) + open.size();
        return kolv::ReplacementEdit(doc, start, doc.find(kolv::CloseTag(code), start) - start,
                                     value);
    };
    // HAB tester 1's first reaction day goes from 00 to 02, which the test expects to turn ring
    // 112 pale yellow.
    ASSERT_TRUE(
        window->controller().apply(fieldEdit(kolv::RecordStartMarker("HAB", 1), "D1", "02")));
    EXPECT_EQ(chart->elementAt("shRing(112)")->fill, kPaleYellow);
    // The stored pump-time count goes from 3 to 4, so the legend must show a fourth pump-time row.
    ASSERT_TRUE(
        window->controller().apply(fieldEdit(kolv::SampleStartMarker("Well 7"), "NP", "4")));
    find<QTabWidget>("SSTab2")->setCurrentIndex(kLegendTab);
    EXPECT_TRUE(shown("lbDispPT(3)"));
}

TEST_F(ChartPageTest, CommentIsFilteredStoredAndMirrored) {
    find<QTabWidget>("SSTab2")->setCurrentIndex(kLegendTab);
    auto* box = find<QLineEdit>("txCommentZIP");
    // The window must be active for the key clicks to reach the focused box.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    box->setFocus();
    box->selectAll();
    // The angle brackets are filtered out as they are typed, both in the box and in the stored
    // field.
    QTest::keyClicks(box, "Pump <on> 2");
    EXPECT_EQ(box->text(), "Pump on 2");
    // Each keystroke is stored at once and marks the document dirty.
    EXPECT_EQ(storedComment(), "Pump on 2");
    EXPECT_TRUE(window->state().DirtyFlag);
    EXPECT_TRUE(shown("Frame10"));

    // Another working sample brings its own comment, even into the box being edited, and the
    // next keystroke goes into that sample only.
    ASSERT_TRUE(box->hasFocus());
    // (The comment stored above moved the later samples.)
    const std::size_t well8 =
        kolv::Find(window->controller().document(), kolv::SampleStartMarker("Well 8"));
    // The focused box still takes the new working sample's comment.
    ASSERT_TRUE(window->controller().setWorkingSample(well8));
    EXPECT_EQ(box->text(), "Second well");
    // The typed character is appended to Well 8's comment and leaves the ZIP sample's comment
    // alone.
    QTest::keyClicks(box, "!");
    EXPECT_EQ(storedComment(), "Second well!");
    ASSERT_TRUE(window->controller().setWorkingSample(zipSample));
    EXPECT_EQ(box->text(), "Pump on 2");

    // A change stored elsewhere (the sample page's comment box) shows here.
    box->clearFocus();
    // An edit applied through the controller from elsewhere updates the legend box.
    ASSERT_TRUE(window->controller().apply(
        kolv::StoreComment(window->controller().document(), zipSample, "Second pumping")));
    EXPECT_EQ(box->text(), "Second pumping");

    // The comment as the box shows it goes into the output.
    prompts.fileNames = {dir.filePath("comment.jpg")};
    click("buPrintZIP(1)");
    EXPECT_EQ(page->outputPage().elementAt("txCommentZIP")->caption, "Second pumping");
    EXPECT_TRUE(prompts.messages().empty());
}

TEST_F(ChartPageTest, SavesTheChartPageAsAJpegInColourAndInGreys) {
    showChartTab();
    const struct {
        const char* what;
        bool blackAndWhite;
        Rgb ring100;
        Rgb ring106;
    } cases[] = {
        {"colour", false, kPaleYellow, kPaleRed},
        {"black and white", true, {135, 135, 135}, {80, 80, 80}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The checkbox is set before each save, and only the saved image changes with it.
        find<QCheckBox>("ckPrintBW")->setChecked(c.blackAndWhite);
        const QString file = dir.filePath(QStringLiteral("%1.jpg").arg(c.what));
        prompts.fileNames = {file};
        // With the record cleared, exactly one call means the save dialog was the only prompt.
        prompts.calls.clear();
        click("buPrintZIP(1)");
        ASSERT_EQ(prompts.calls.size(), 1u);
        EXPECT_EQ(prompts.calls[0].title, "Save ZIP Chart Image");
        EXPECT_EQ(prompts.calls[0].text, "JPEG Images (*.jpg)");

        const QImage jpeg(file, "JPG");
        ASSERT_FALSE(jpeg.isNull());
        const OutputPage& output = page->outputPage();
        EXPECT_EQ(jpeg.size(), output.size());
        // The output page's pixel size depends on its logical DPI, so the exact size is checked
        // only at 96 DPI.
        if (output.logicalDpiX() == 96) {
            EXPECT_EQ(jpeg.size(), QSize(713, 497));
        }
        const QRectF target(QPointF(0, 0), QSizeF(jpeg.size()));
        // The tolerance is 12 here, against 2 on screen, because JPEG compression alters colours
        // slightly.
        EXPECT_LE(ColourDistance(jpeg.pixelColor(RingPoint(output.model(), "shRing(100)", target)),
                                 ToColor(c.ring100)),
                  12);
        EXPECT_LE(ColourDistance(jpeg.pixelColor(RingPoint(output.model(), "shRing(106)", target)),
                                 ToColor(c.ring106)),
                  12);
        // The chart tab keeps its colours.
        EXPECT_EQ(chart->elementAt("shRing(100)")->fill, kPaleYellow);
        EXPECT_EQ(chart->elementAt("shRing(106)")->fill, kPaleRed);
        EXPECT_TRUE(prompts.messages().empty());
    }

    // A cancelled dialog writes nothing and says nothing.
    prompts.fileNames = {std::nullopt};
    prompts.calls.clear();
    click("buPrintZIP(1)");
    EXPECT_EQ(prompts.calls.size(), 1u);
    EXPECT_TRUE(prompts.messages().empty());
}

TEST_F(ChartPageTest, PrintsOneLandscapePageAndPreviewsIt) {
    showChartTab();
    QPrinter& printer = page->printer();
    // Printing goes to a PDF file and starts from portrait, so the test can show that the chart
    // prints in landscape and that the printer's own orientation is restored afterwards.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageOrientation(QPageLayout::Portrait);
    const QString file = dir.filePath("chart.pdf");
    printer.setOutputFileName(file);

    // A false answer cancels the print dialog, so no file is written and no message appears.
    prompts.printerAnswers = {false};
    click("buPrintZIP(0)");
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(prompts.messages().empty());

    prompts.printerAnswers = {true};
    prompts.calls.clear();
    click("buPrintZIP(0)");
    ASSERT_EQ(prompts.calls.size(), 1u);
    EXPECT_EQ(prompts.calls[0].kind, RecordedPrompt::Kind::Printer);
    EXPECT_EQ(prompts.calls[0].title, "Print ZIP Chart");
    // One page that is wider than it is high shows a single landscape page.
    const PdfPages pdf = ReadPdfPages(file);
    EXPECT_EQ(pdf.count, 1);
    EXPECT_GT(pdf.width, pdf.height);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);

    // The preview shows the same single landscape page.
    int pages = -1;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    // The preview dialog is modal and blocks the click, so this check runs from a timer. It
    // retries every 20 ms, at most 100 times, until the preview has pages, and then rejects the
    // dialog so the click returns.
    std::function<void(int)> inspect = [&](int triesLeft) {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        auto* preview = dialog ? dialog->findChild<QPrintPreviewWidget*>() : nullptr;
        if ((preview == nullptr || preview->pageCount() == 0) && triesLeft > 0) {
            // triesLeft is captured by value so each retry counts down from its own copy.
            QTimer::singleShot(20, [&, triesLeft] { inspect(triesLeft - 1); });
            return;
        }
        if (preview != nullptr) {
            pages = preview->pageCount();
            orientation = preview->orientation();
        }
        if (dialog != nullptr) dialog->reject();
    };
    // The timer is set before the click because the click does not return while the dialog is
    // open.
    QTimer::singleShot(0, [&] { inspect(100); });
    click("buPreviewZIP");
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(orientation, QPageLayout::Landscape);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
}

}  // namespace
