// "Navigate" in the real window: deleting a sample, sorting, filtering, moving through the list,
// the expander and the report ticks.

#include "entry/navigate_panel.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <memory>

#include "app/main_window.h"
#include "store/data_file.h"
#include "tests/support/scripted_prompts.h"

namespace {

std::string Sample(const std::string& name, const std::string& specific, const std::string& date) {
    return "~<START SAMPLE~" + name + ">\r~<GL~Field>EGL~\r~<SL~" + specific + ">ESL~\r~<SN~" +
           name + ">ESN~\r~<CD~" + date + ">ECD~\r~<CT~08:00>ECT~\r~<TP~22 C>ETP~\r~<CO~>ECO~\r" +
           "~<FC~0>EFC~\r~<ZI~0>EZI~\r~<NP~0>ENP~\r~<START RECORDS~" + name + ">\r~<END RECORDS~" +
           name + ">\r~<END SAMPLE~" + name + ">\r";
}

const std::string kHead = "~<KOLVWAREV5>\r~<DC~2026/01/02>\r~<TC~10:00>\r";
const std::string kTail = "~<END KOLVWARE DATA FILE>~";

class NavigatePanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window = std::make_unique<MainWindow>(
            prompts, dir.path(), [] { return QDateTime(QDate(2026, 12, 12), QTime(9, 30)); });
        window->show();
        const QString path = dir.filePath("three.kv5");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const std::string content = kHead + Sample("B", "Tap 2", "1/2/2026") +
                                    Sample("C", "Tap 1", "1/3/2026") +
                                    Sample("A", "Tap 3", "1/1/2026") + kTail + "\r\n";
        file.write(content.data(), static_cast<qint64>(content.size()));
        file.close();
        ASSERT_TRUE(window->controller().openPath(path));
        // The short sample blocks of this fixture lack fields: Open said so once.
        ASSERT_EQ(prompts.messages().size(), 1u);
        prompts.calls.clear();
    }

    template <typename T>
    T* find(const QString& name) {
        T* widget = window->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    QTreeView* list() { return find<QTreeView>("lsvBR"); }
    QModelIndex rowIndex(int row) { return list()->model()->index(row, 0); }
    NavigatePanel* panel() { return window->findChild<NavigatePanel*>(); }
    void click(const char* button) { QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton); }
    void clickRow(int row) {
        QCoreApplication::processEvents();  // the list lays out its rows later
        const QRect rect = list()->visualRect(rowIndex(row));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, QPoint(60, rect.center().y()));
    }
    void clickHeader(int column) {
        QHeaderView* header = list()->header();
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }
    QString names() {
        QString out;
        for (int i = 0; i < list()->model()->rowCount(); ++i) out += rowIndex(i).data().toString();
        return out;
    }
    std::size_t start(const std::string& name) {
        return window->controller().document().find("~<START SAMPLE~" + name + ">");
    }

    QTemporaryDir dir;
    ScriptedPrompts prompts;
    std::unique_ptr<MainWindow> window;
};

TEST_F(NavigatePanelTest, DeletingTheSecondOfThreeCutsItsBlockAndShowsTheFirst) {
    clickRow(1);
    EXPECT_EQ(window->state().Working.workingPointer, start("C"));

    // Cancel keeps everything.
    const std::string before(window->controller().document());
    prompts.answers = {PromptAnswer::Cancel, PromptAnswer::Ok};
    click("buDeleteSample");
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0].icon, PromptIcon::Question);
    EXPECT_EQ(prompts.messages()[0].title, "KOLV-Ware 2006");
    EXPECT_EQ(prompts.messages()[0].buttons, PromptButtons::OkCancel);
    EXPECT_EQ(prompts.messages()[0].text,
              "You have indicated that you wish to delete the sample named C. Is this correct? "
              "(This action cannot be undone.)");
    EXPECT_EQ(window->controller().document(), before);
    EXPECT_FALSE(window->state().DirtyFlag);

    click("buDeleteSample");
    EXPECT_EQ(window->controller().document(), kHead + Sample("B", "Tap 2", "1/2/2026") +
                                                   Sample("A", "Tap 3", "1/1/2026") + kTail +
                                                   "\r\n");
    EXPECT_TRUE(window->state().DirtyFlag);
    EXPECT_EQ(names(), "BA");
    EXPECT_EQ(list()->currentIndex(), rowIndex(0));
    EXPECT_EQ(window->state().Working.workingPointer, start("B"));

    // The rows behind the cut reach their moved samples; the deleted name may be used again.
    clickRow(1);
    EXPECT_EQ(window->state().Working.workingPointer, start("A"));
    EXPECT_FALSE(window->controller().samples().Contains("C"));

    // The last two: one more goes, the last one stays.
    prompts.calls.clear();
    prompts.answers = {PromptAnswer::Ok};
    click("buDeleteSample");
    EXPECT_EQ(names(), "B");
    prompts.calls.clear();
    click("buDeleteSample");
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0].text,
              "There must be at least two samples in the sample list before one can be deleted.");
    EXPECT_EQ(prompts.messages()[0].icon, PromptIcon::Information);
    EXPECT_EQ(prompts.messages()[0].title, "KOLV-Ware 2006");
    EXPECT_EQ(names(), "B");
}

TEST_F(NavigatePanelTest, AHeaderClickSortsOneWayThenTheOther) {
    EXPECT_EQ(names(), "BCA");  // file order until a column is clicked
    clickHeader(0);
    EXPECT_EQ(names(), "ABC");
    clickHeader(0);
    EXPECT_EQ(names(), "CBA");
    clickHeader(1);             // the direction flips for every click, whichever the column
    EXPECT_EQ(names(), "CBA");  // Tap 1, Tap 2, Tap 3
    clickHeader(3);
    EXPECT_EQ(names(), "CBA");  // 1/3 before 1/2 before 1/1, descending
    // Rows keep their samples when sorted.
    clickRow(1);
    EXPECT_EQ(window->state().Working.workingPointer, start("B"));
    clickRow(0);
    click("buDisplaySelSamp");
    EXPECT_EQ(window->state().Working.workingPointer, start("C"));
}

// Sorted rows stand in another order than the samples of the file; after a deletion and a comment
// typed into an earlier sample, every row still reaches its own sample.
TEST_F(NavigatePanelTest, SortedRowsFollowADeletionAndTheEditsBehindIt) {
    clickHeader(0);
    ASSERT_EQ(names(), "ABC");
    clickRow(1);  // B, the first sample of the file
    prompts.answers = {PromptAnswer::Ok};
    click("buDeleteSample");
    ASSERT_EQ(names(), "AC");
    EXPECT_EQ(window->state().Working.workingPointer, start("A"));

    clickRow(1);
    ASSERT_EQ(window->state().Working.workingPointer, start("C"));
    QTest::keyClicks(find<QLineEdit>("txComment"), "pumped");
    EXPECT_NE(window->controller().document().find("~<CO~pumped>ECO~"), std::string::npos);
    clickRow(0);
    EXPECT_EQ(window->state().Working.workingPointer, start("A"));
    EXPECT_EQ(find<QLineEdit>("txComment")->text(), "");

    click("buAllChecked");
    EXPECT_EQ(panel()->checkedSamplePositions(),
              (std::vector<std::size_t>{start("A"), start("C")}));
}

TEST_F(NavigatePanelTest, TheExpanderSwitchesBetweenTheTwoWidths) {
    auto* expander = find<QPushButton>("buExpander");
    auto* sideTabs = find<QTabWidget>("SSTab2");
    struct Step {
        bool expanded;
        const char* caption;
        NavigatePanel::Widths twips;
    };
    for (const Step& step : {Step{true, ">>", NavigatePanel::kWideTwips},
                             Step{false, "<<", NavigatePanel::kNarrowTwips}}) {
        SCOPED_TRACE(step.caption);
        QTest::mouseClick(expander, Qt::LeftButton);
        EXPECT_EQ(window->state().NavigatorExpanded, step.expanded);
        EXPECT_EQ(expander->text(), step.caption);
        EXPECT_EQ(list()->maximumWidth(), panel()->toPixels(step.twips.list));
        EXPECT_EQ(sideTabs->width(), panel()->toPixels(step.twips.sideTabs));
    }
    // 15 twips a pixel at 96 dpi; twice as many pixels at twice the density or on a screen twice
    // as wide; never fewer on a small screen.
    EXPECT_EQ(NavigatePanel::twipsToPixels(5220, 96.0), 348);
    EXPECT_EQ(NavigatePanel::twipsToPixels(3375, 192.0), 450);
    EXPECT_EQ(NavigatePanel::twipsToPixels(3375, 96.0, 2.0), 450);
    EXPECT_EQ(NavigatePanel::twipsToPixels(3375, 96.0, 0.5), 225);
}

TEST_F(NavigatePanelTest, ReportTicksAreClearedOnFirstShowingAndSetByTheButtons) {
    // Ticks made before the boxes were ever shown are cleared when they first show.
    click("buAllChecked");
    EXPECT_EQ(panel()->checkedSamplePositions().size(), 3u);
    auto* checks = find<QCheckBox>("ckShowChecks");
    checks->setChecked(true);
    EXPECT_TRUE(window->state().ChecksCleared);
    EXPECT_TRUE(panel()->checkedSamplePositions().empty());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rowIndex(i).data(Qt::CheckStateRole), Qt::Unchecked);

    click("buAllChecked");
    checks->setChecked(false);
    checks->setChecked(true);  // later showings keep the ticks
    EXPECT_EQ(panel()->checkedSamplePositions(),
              (std::vector<std::size_t>{start("B"), start("C"), start("A")}));

    clickRow(2);
    click("buSelCurrentr");
    EXPECT_EQ(panel()->checkedSamplePositions(), std::vector<std::size_t>{start("A")});
    clickHeader(0);  // list order, as shown
    click("buAllChecked");
    EXPECT_EQ(panel()->checkedSamplePositions(),
              (std::vector<std::size_t>{start("A"), start("B"), start("C")}));
    click("buNoneChecked");
    EXPECT_TRUE(panel()->checkedSamplePositions().empty());
}

TEST_F(NavigatePanelTest, TheFilterBoxKeepsTheRowsWhoseNameOrLocationsHoldItsText) {
    auto* filter = find<QLineEdit>("txFilter");
    EXPECT_EQ(filter->placeholderText(), "Filter samples");
    clickHeader(0);  // sorted by name: the filter keeps the order
    struct Case {
        const char* typed;
        const char* shown;
    };
    for (const Case& c : {Case{"", "ABC"}, Case{"b", "B"}, Case{"TAP 1", "C"}, Case{"fIeLd", "ABC"},
                          Case{"1/2/2026", ""}, Case{"tap 4", ""}}) {
        SCOPED_TRACE(c.typed);
        filter->clear();
        QTest::keyClicks(filter, c.typed);
        EXPECT_EQ(names(), c.shown);
    }

    // Ticks made while filtered stay on the hidden rows, and the reports take them in list order.
    find<QCheckBox>("ckShowChecks")->setChecked(true);
    filter->setText("tap 3");
    ASSERT_EQ(names(), "A");
    list()->model()->setData(rowIndex(0), Qt::Checked, Qt::CheckStateRole);
    filter->setText("b");
    list()->model()->setData(rowIndex(0), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(panel()->checkedSamplePositions(),
              (std::vector<std::size_t>{start("A"), start("B")}));
    filter->clear();
    EXPECT_EQ(names(), "ABC");
    EXPECT_EQ(rowIndex(0).data(Qt::CheckStateRole), Qt::Checked);
    EXPECT_EQ(rowIndex(2).data(Qt::CheckStateRole), Qt::Unchecked);
}

TEST_F(NavigatePanelTest, KeysMoveThroughTheListAndShowEachSample) {
    clickRow(0);
    ASSERT_EQ(window->state().Working.workingPointer, start("B"));
    struct Step {
        Qt::Key key;
        const char* shown;
    };
    for (const Step& step :
         {Step{Qt::Key_Down, "C"}, Step{Qt::Key_End, "A"}, Step{Qt::Key_Home, "B"},
          Step{Qt::Key_PageDown, "A"}, Step{Qt::Key_Up, "C"}}) {
        SCOPED_TRACE(step.shown);
        QTest::keyClick(list(), step.key);
        EXPECT_EQ(window->state().Working.workingPointer, start(step.shown));
    }
    QTest::keyClick(list(), Qt::Key_A);  // type-ahead
    EXPECT_EQ(window->state().Working.workingPointer, start("A"));
}

// A sample shown from elsewhere selects its row, so the buttons act on the sample on screen; a
// working sample the filter hides leaves no row to act on.
TEST_F(NavigatePanelTest, TheSelectedRowFollowsTheWorkingSample) {
    EXPECT_EQ(list()->currentIndex().row(), 0);  // Open shows the first sample
    clickHeader(0);                              // A B C
    clickRow(2);
    ASSERT_EQ(window->state().Working.workingPointer, start("C"));
    ASSERT_TRUE(window->controller().setWorkingSample(start("B")));
    EXPECT_EQ(list()->currentIndex().row(), 1);

    find<QLineEdit>("txFilter")->setText("tap 3");  // only A
    EXPECT_FALSE(list()->currentIndex().isValid());
    click("buDeleteSample");
    EXPECT_TRUE(prompts.messages().empty());
    find<QLineEdit>("txFilter")->clear();
    EXPECT_EQ(list()->currentIndex().row(), 1);

    prompts.answers = {PromptAnswer::Ok};
    click("buDeleteSample");
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_NE(prompts.messages()[0].text.indexOf("sample named B."), -1);
    EXPECT_EQ(names(), "AC");
    EXPECT_EQ(list()->currentIndex().row(), 0);
    EXPECT_EQ(window->state().Working.workingPointer, start("A"));
}

}  // namespace
