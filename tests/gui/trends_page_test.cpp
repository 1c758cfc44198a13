// The "Trends" page in the real main window: it lists the locations, shows the chosen one's
// history in date order, opens the sample of a clicked marker or row, follows edits and new
// files, and prints, previews and saves the chart with its table through the scripted dialogs.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/main_window.h"
#include "entry/document_edits.h"
#include "store/data_file.h"
#include "tests/support/scripted_prompts.h"
#include "tests/trends/trend_fixture.h"
#include "trends/trend_chart_view.h"
#include "trends/trends_page.h"

namespace {

// Indices into SSTab1. Trends is the sixth page, after the Population Calculator at 4.
constexpr int kSampleDataTab = 1;
constexpr int kTrendsTab = 5;

// All item texts in order, so whole lists can be compared at once.
QStringList Items(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
}

// Returns an empty array when the file cannot be opened, so the checks fail on content instead of
// stopping.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The "[^s]" leaves out "/Type /Pages" tree nodes, so only the page objects themselves are
// counted.
int PdfPageCount(const QByteArray& pdf) {
    return int(QString::fromLatin1(pdf).count(QRegularExpression("/Type\\s*/Page[^s]")));
}

// Writes the well-history fixture to a temporary file and opens it in a real main window. The
// page's widgets are then looked up by object name.
class TrendsPageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        document = kolv::testing::WellHistory().document;
        const QString path = dir.filePath("wells.kv5");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Writes exactly document.size() bytes from the string.
        file.write(document.data(), qint64(document.size()));
        file.close();

        // The lambda always returns the same date and time, so whatever the window derives from it
        // is the same on every run.
        window = std::make_unique<MainWindow>(
            prompts, dir.path(), [] { return QDateTime(QDate(2026, 12, 12), QTime(9, 30)); });
        // The window is shown before the file opens, so isVisible checks on page widgets reflect
        // real visibility.
        window->show();
        ASSERT_TRUE(window->controller().openPath(path));
        // These pointers are owned by the window and are valid only while it lives.
        page = find<TrendsPage>("TrendsPage");
        chart = find<TrendChartView>("picTrend");
        table = find<QTableView>("lsvTrend");
        general = find<QComboBox>("cbTrendGenLoc");
        specific = find<QComboBox>("cbTrendSpecLoc");
    }

    template <typename T>
    T* find(const QString& name) {
        // EXPECT rather than ASSERT, since ASSERT cannot return a pointer. A missing widget is
        // recorded as a failure and null is returned.
        T* widget = window->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    QTabWidget* tabs() { return find<QTabWidget>("SSTab1"); }
    void showTrends() { tabs()->setCurrentIndex(kTrendsTab); }
    void click(const char* button) { QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton); }

    // The sample names of the table as it is sorted now.
    QStringList tableNames() {
        QStringList names;
        // Column 1 holds the sample name. Reading through the model gives the current sorted
        // order.
        for (int r = 0; r < table->model()->rowCount(); ++r) {
            names << table->model()->index(r, 1).data().toString();
        }
        return names;
    }
    // Recomputed on every call, because an applied edit shifts the offsets of the samples after
    // it.
    std::size_t positionOf(const std::string& name) {
        return kolv::Find(window->controller().document(), kolv::SampleStartMarker(name));
    }
    // The centre of the name cell, in viewport coordinates, which is where mouse clicks on the
    // table must be sent.
    QPoint rowPoint(int row) { return table->visualRect(table->model()->index(row, 1)).center(); }
    int selectedRow() {
        const QModelIndexList rows = table->selectionModel()->selectedRows();
        // Returns -1 when nothing or more than one row is selected.
        return rows.size() == 1 ? rows.front().row() : -1;
    }

    // Members are destroyed in reverse order, so the window goes before the prompts it was given
    // and before the directory holding its file.
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    std::string document;
    std::unique_ptr<MainWindow> window;
    TrendsPage* page = nullptr;
    TrendChartView* chart = nullptr;
    QTableView* table = nullptr;
    QComboBox* general = nullptr;
    QComboBox* specific = nullptr;
};

TEST_F(TrendsPageTest, ShowsTheWorkingSamplesLocationInDateOrder) {
    // The new page comes after the calculator; the others keep their places.
    ASSERT_EQ(tabs()->count(), 6);
    EXPECT_EQ(tabs()->tabText(4), "Population Calculator");
    EXPECT_EQ(tabs()->tabText(kTrendsTab), "Trends");

    showTrends();
    ASSERT_EQ(tabs()->currentIndex(), kTrendsTab);
    // "North field" and "north field" are kept as separate general locations.
    EXPECT_EQ(Items(general), (QStringList{"North field", "north field", "South field"}));
    EXPECT_EQ(general->currentText(), "North field");
    EXPECT_EQ(Items(specific), (QStringList{"All specific locations", "Pump house", "Well 4"}));
    EXPECT_EQ(specific->currentText(), "Well 4");
    EXPECT_EQ(tableNames(),
              (QStringList{"Well 4 Jan", "Well 4 Feb am", "Well 4 Feb pm", "Well 4 March"}));
    // One sample of this location has no readable date. It is left out of the table and chart and
    // only counted in this label. Plain text format keeps location names from being read as
    // markup.
    auto* undated = find<QLabel>("lbTrendUndated");
    EXPECT_TRUE(undated->isVisible());
    EXPECT_EQ(undated->text(),
              "1 sample of this location has no readable start date and is not shown.");
    EXPECT_EQ(undated->textFormat(), Qt::PlainText);
    EXPECT_EQ(chart->chart().title, "North field / Well 4, 1/10/2006 to 3/14/2006");
    EXPECT_EQ(chart->chart().series.size(), 3u);

    // The working sample (the file's first) is marked in the chart and selected in the table.
    EXPECT_EQ(chart->highlightedRow(), std::optional<std::size_t>(3));
    EXPECT_EQ(selectedRow(), 3);

    // Sorting by population sorts by value, not by text: 141 T, 550, 8, no tester.
    table->sortByColumn(5, Qt::DescendingOrder);
    EXPECT_EQ(table->model()->headerData(5, Qt::Horizontal).toString(), "IRB Population (cfu/ml)");
    EXPECT_EQ(tableNames(),
              (QStringList{"Well 4 March", "Well 4 Feb pm", "Well 4 Feb am", "Well 4 Jan"}));
    EXPECT_EQ(selectedRow(), 0);

    // Other locations: all specific locations of a general one, another general one.
    specific->setCurrentIndex(0);
    EXPECT_EQ(tableNames().size(), 5);
    EXPECT_TRUE(chart->chart().title.starts_with("North field (all specific locations)"));
    // Choosing a new general location rebuilds the specific list and resets it to index 0.
    general->setCurrentIndex(2);
    EXPECT_EQ(Items(specific), (QStringList{"All specific locations", "Tap 1", "Tap 2", "Tap 3"}));
    EXPECT_EQ(specific->currentIndex(), 0);
    EXPECT_EQ(tableNames().size(), 3);
    // The label hides when the shown location has no undated sample.
    EXPECT_FALSE(undated->isVisible());

    // The risks add their lines and columns.
    const int columns = table->model()->columnCount();
    find<QCheckBox>("ckTrendRisks")->setChecked(true);
    EXPECT_EQ(table->model()->columnCount(), columns + 3);
    EXPECT_EQ(chart->chart().risks.size(), 3u);
}

TEST_F(TrendsPageTest, AClickOnAMarkerOrARowOpensThatSample) {
    showTrends();
    // The SRB marker of January.
    const std::optional<QPointF> marker = chart->markerPoint(0, kolv::TesterType::SRB);
    ASSERT_TRUE(marker.has_value());
    QTest::mouseClick(chart, Qt::LeftButton, {}, marker->toPoint());
    EXPECT_EQ(window->state().Working.workingPointer, positionOf("Well 4 Jan"));
    EXPECT_EQ(chart->highlightedRow(), std::optional<std::size_t>(0));
    EXPECT_EQ(selectedRow(), 0);
    // A marker click changes the working sample but leaves the Trends page showing.
    EXPECT_EQ(tabs()->currentIndex(), kTrendsTab);

    // A click beside every marker opens nothing.
    QTest::mouseClick(chart, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(window->state().Working.workingPointer, positionOf("Well 4 Jan"));

    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rowPoint(2));
    EXPECT_EQ(window->state().Working.workingPointer, positionOf("Well 4 Feb pm"));
    EXPECT_EQ(chart->highlightedRow(), std::optional<std::size_t>(2));

    // A double click (its first click included) goes on to the sample's data.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rowPoint(1));
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, rowPoint(1));
    EXPECT_EQ(window->state().Working.workingPointer, positionOf("Well 4 Feb am"));
    EXPECT_EQ(tabs()->currentIndex(), kSampleDataTab);
}

TEST_F(TrendsPageTest, FollowsEditsAndNewFiles) {
    showTrends();
    ASSERT_EQ(tableNames().size(), 4);
    // A sample deleted while the page is shown leaves it; the rest keep their right samples.
    ASSERT_TRUE(window->controller().apply(
        kolv::DeleteSample(window->controller().document(), positionOf("Well 4 Feb am"))));
    // Lets the page handle the change notification before the table is read.
    QApplication::processEvents();
    EXPECT_EQ(tableNames(), (QStringList{"Well 4 Jan", "Well 4 Feb pm", "Well 4 March"}));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rowPoint(1));
    EXPECT_EQ(window->state().Working.workingPointer, positionOf("Well 4 Feb pm"));

    // An edit while the page is hidden is read when it is shown again.
    tabs()->setCurrentIndex(0);
    const std::string_view doc = window->controller().document();
    // Adding 5 skips "~<SL~" (five characters), so the replacement covers only the January
    // sample's specific location, up to ">ESL~".
    const std::size_t location = doc.find("~<SL~", positionOf("Well 4 Jan")) + 5;
    ASSERT_TRUE(window->controller().apply(
        kolv::ReplacementEdit(doc, location, doc.find(">ESL~", location) - location, "Well 5")));
    showTrends();
    // The renamed January sample moves to Well 5, so Well 4's table loses it but keeps its
    // selection.
    EXPECT_EQ(Items(specific),
              (QStringList{"All specific locations", "Pump house", "Well 4", "Well 5"}));
    EXPECT_EQ(specific->currentText(), "Well 4");
    EXPECT_EQ(tableNames(), (QStringList{"Well 4 Feb pm", "Well 4 March"}));

    // New: nothing of the old file stays, and the page cannot be shown without samples.
    prompts.answers = {PromptAnswer::No};  // do not save the changes
    window->controller().newDocument();
    EXPECT_EQ(general->count(), 0);
    EXPECT_EQ(table->model()->rowCount(), 0);
    EXPECT_TRUE(chart->chart().series.empty());
    tabs()->setCurrentIndex(kTrendsTab);
    // The tab change is refused while the document has no samples.
    EXPECT_NE(tabs()->currentIndex(), kTrendsTab);
}

TEST_F(TrendsPageTest, SavesThePictureAsPngOrVectorPdf) {
    showTrends();
    // The PDF extension is recognised in upper case too. A name without an extension is written
    // with ".png" appended.
    const struct {
        const char* chosen;
        const char* written;
        bool png;
    } saves[] = {
        {"trend.png", "trend.png", true},
        {"trend.PDF", "trend.PDF", false},
        {"no extension", "no extension.png", true},
    };
    for (const auto& s : saves) {
        SCOPED_TRACE(s.chosen);
        // The scripted answer to the save dialog. calls records each dialog shown, so it is
        // cleared before every save.
        prompts.fileNames = {dir.filePath(s.chosen)};
        prompts.calls.clear();
        click("buSaveTrendImage");
        ASSERT_EQ(prompts.calls.size(), 1u);
        EXPECT_EQ(prompts.calls[0].title, "Save Trend Chart");
        EXPECT_EQ(prompts.calls[0].text, "PNG Images (*.png);;PDF Documents (*.pdf)");
        const QByteArray bytes = ReadAll(dir.filePath(s.written));
        if (s.png) {
            const QImage picture = QImage::fromData(bytes, "PNG");
            ASSERT_FALSE(picture.isNull());
            // The PNG is 1100 pixels wide, the chart's base width.
            EXPECT_EQ(picture.width(), 1100);
        } else {
            EXPECT_TRUE(bytes.startsWith("%PDF"));
            EXPECT_GE(PdfPageCount(bytes), 1);
            // Vector graphics: no picture inside.
            EXPECT_FALSE(bytes.contains("/Subtype /Image"));
        }
    }

    // Refused and failed saves say why and write nothing; a cancel says nothing.
    const struct {
        QString chosen;
        QString message;
    } failures[] = {
        {dir.filePath("trend.jpg"), "The picture must be a .png or a .pdf file."},
        {dir.filePath("missing/trend.png"), "No such file or directory"},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.chosen.toStdString());
        prompts.fileNames = {f.chosen};
        prompts.calls.clear();
        click("buSaveTrendImage");
        ASSERT_EQ(prompts.messages().size(), 1u);
        EXPECT_EQ(prompts.messages()[0].icon, PromptIcon::Exclamation);
        EXPECT_TRUE(prompts.messages()[0].text.startsWith("The trend could not be saved as "));
        EXPECT_TRUE(prompts.messages()[0].text.contains(f.message));
        EXPECT_FALSE(QFile::exists(f.chosen));
    }
    // nullopt stands for a cancelled file dialog.
    prompts.fileNames = {std::nullopt};
    prompts.calls.clear();
    click("buSaveTrendImage");
    EXPECT_TRUE(prompts.messages().empty());
}

TEST_F(TrendsPageTest, PrintsLandscapePagesAndPreviewsThem) {
    showTrends();
    // The page's own printer, redirected to a PDF file. It is set to portrait to show that
    // printing uses landscape without changing the printer's setting.
    QPrinter& printer = page->printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageOrientation(QPageLayout::Portrait);
    const QString file = dir.filePath("printed.pdf");
    printer.setOutputFileName(file);

    // A false answer declines the print dialog, so nothing is written.
    prompts.printerAnswers = {false};
    click("buPrintTrend");
    EXPECT_FALSE(QFile::exists(file));

    prompts.printerAnswers = {true};
    prompts.calls.clear();
    click("buPrintTrend");
    ASSERT_EQ(prompts.calls.size(), 1u);
    EXPECT_EQ(prompts.calls[0].title, "Print Trend");
    const QByteArray pdf = ReadAll(file);
    EXPECT_EQ(PdfPageCount(pdf), 1);
    const QRegularExpressionMatch box =
        QRegularExpression("/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)")
            .match(QString::fromLatin1(pdf));
    ASSERT_TRUE(box.hasMatch());
    // A MediaBox wider than it is high means the page was printed in landscape.
    EXPECT_GT(box.captured(1).toDouble(), box.captured(2).toDouble());
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);

    int pages = -1;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    // The preview dialog is modal, so the click below does not return until the dialog closes.
    // This callback runs inside its event loop and retries every 20 ms, up to 100 times, until the
    // preview has pages. It then records them and rejects the dialog so the click returns.
    std::function<void(int)> inspect = [&](int triesLeft) {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        auto* preview = dialog ? dialog->findChild<QPrintPreviewWidget*>() : nullptr;
        if ((preview == nullptr || preview->pageCount() == 0) && triesLeft > 0) {
            QTimer::singleShot(20, [&, triesLeft] { inspect(triesLeft - 1); });
            return;
        }
        if (preview != nullptr) {
            pages = preview->pageCount();
            orientation = preview->orientation();
        }
        if (dialog != nullptr) dialog->reject();
    };
    // A zero timeout fires once the modal loop started by the click is running.
    QTimer::singleShot(0, [&] { inspect(100); });
    click("buPreviewTrend");
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(orientation, QPageLayout::Landscape);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
}

}  // namespace

namespace {

// A page shown on its own, not inside the main window, hides its table as it goes: the table
// must not read the page's rows after they are gone.
TEST(TrendsPageAlone, ClosesCleanlyWhileShown) {
    QTemporaryDir dir;
    const std::string document = kolv::testing::WellHistory().document;
    const QString path = dir.filePath("wells.kv5");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(document.data(), qint64(document.size()));
    file.close();
    ScriptedPrompts prompts;
    // A controller with no main window, so the page is the only widget showing the document.
    DocumentController controller(prompts);
    ASSERT_TRUE(controller.openPath(path));
    // Declared before the page, so it outlives the page.
    QPrinter printer;
    auto page = std::make_unique<TrendsPage>(controller, prompts, printer);
    page->show();
    ASSERT_EQ(page->findChild<QTableView*>("lsvTrend")->model()->rowCount(), 4);
    // The page is destroyed while still shown, before the printer and controller. The test passes
    // if this completes.
    page.reset();
}

}  // namespace
