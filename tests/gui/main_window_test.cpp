// The main window offscreen: start-up, the File menu and closing wired to the document
// controller, the page rules, and what the pages show of the open document.

#include "app/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <memory>

#include "entry/document_edits.h"
#include "entry/setup_page.h"
#include "store/data_file.h"
#include "store/document.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/test_files.h"

namespace {

using kolv::testing::FixturePath;
using kolv::testing::ReadBytes;

// The exact question the controller asks before it drops unsaved changes; the File menu test
// compares the first recorded message with it word for word.
const QString kGuardText = QStringLiteral(
    "The contents of the current file have changed.  Do you want to save the current file before "
    "proceeding?");

// A sample block as stored, with the given header fields after its start marker.
std::string Sample(const std::string& marker, const std::string& fields) {
    // Each marker ends with a bare carriage return, and the records section stays empty; for
    // example, Sample("A", "") gives "~<START SAMPLE~A>\r~<START RECORDS~A>\r~<END
    // RECORDS~A>\r~<END SAMPLE~A>\r". The marker name is set apart from the stored name field,
    // which lets the damaged-samples test give a marker a name that no field holds.
    return "~<START SAMPLE~" + marker + ">\r" + fields + "~<START RECORDS~" + marker +
           ">\r~<END RECORDS~" + marker + ">\r~<END SAMPLE~" + marker + ">\r";
}

// The arguments come as name, specific, general, received, but the fields are stored as general,
// specific, name, received, so callers must keep the argument order straight.
std::string Fields(const std::string& name, const std::string& specific, const std::string& general,
                   const std::string& received) {
    // Start time and temperature are fixed at 08:00 and 22 C and the comment is empty, which is
    // why every list row built from these fields ends in " 08:00".
    return "~<GL~" + general + ">EGL~\r~<SL~" + specific + ">ESL~\r~<SN~" + name + ">ESN~\r~<CD~" +
           received + ">ECD~\r~<CT~08:00>ECT~\r~<TP~22 C>ETP~\r~<CO~>ECO~\r";
}

std::string DataFile(const std::string& samples) {
    // The trailer here is followed by "\r\n", unlike the in-memory document of a new window, which
    // ends right after the trailer.
    return "~<KOLVWAREV5>\r~<DC~2026/01/02>\r~<TC~10:00>\r" + samples +
           "~<END KOLVWARE DATA FILE>~\r\n";
}

// Each test gets a fresh temporary folder, scripted prompts that record every message and hand out
// queued answers and file names, and a window built on both.
class MainWindowTest : public ::testing::Test {
  protected:
    // A fixed clock makes the new document's creation date and time predictable: 2026-12-12 09:30
    // becomes "2026/12/12" and "09:30" in the header.
    void SetUp() override { makeWindow(QDateTime(QDate(2026, 12, 12), QTime(9, 30))); }

    void makeWindow(const QDateTime& now) {
        // Destroying the old window first means at most one window exists at a time, so a rebuilt
        // window never runs beside the one it replaces.
        window.reset();
        // The clock captures the time by value and returns that same moment on every call.
        window = std::make_unique<MainWindow>(prompts, dir.path(), [now] { return now; });
        window->show();
    }

    // A changed document that has never been saved.
    void makeChanges() {
        const std::string_view doc = window->controller().document();
        // Any applied edit marks the document changed. This one, placed at the last trailer and
        // carrying a lone start-sample marker, is enough for the guard and title tests.
        window->controller().apply({doc.rfind(kolv::kTrailer), "", "~<START SAMPLE~x>\r", {}});
    }

    QString writeFile(const char* name, const std::string& content) {
        // The content is written as raw bytes with no text translation, so bare carriage returns
        // and bytes such as \x80 reach the file exactly as given.
        const QString path = dir.filePath(QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content.data(), static_cast<qint64>(content.size()));
        return path;
    }

    // A copy of a fixture in the test's folder: the window locks the file it opens, and other
    // tests open the fixture too.
    QString copyOfFixture(const char* name) {
        const QString copy = dir.filePath(QLatin1String(name));
        EXPECT_TRUE(QFile::copy(FixturePath(name), copy));
        return copy;
    }

    void trigger(const char* action) { window->findChild<QAction*>(action)->trigger(); }

    template <typename T>
    T* find(const QString& name) {
        T* widget = window->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    // The main page tabs and the sample list, looked up by their object names as they stand.
    QTabWidget* mainTabs() { return find<QTabWidget>("SSTab1"); }
    QTreeView* sampleList() { return find<QTreeView>("lsvBR"); }
    // Column 0 is the sample name column; the other three are specific location, general location
    // and start date.
    QModelIndex rowIndex(int row, int column = 0) {
        return sampleList()->model()->index(row, column);
    }

    void clickMainTab(int index) {
        QTabBar* bar = mainTabs()->tabBar();
        // This is a real click at the centre of the tab, so the change of page takes the same path
        // as a user's click, where the window's page rules can refuse it.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }

    void clickRow(int row) {
        QTreeView* list = sampleList();
        // visualRect is in viewport coordinates, which is why the click is sent to the viewport
        // rather than the view.
        const QRect rect = list->visualRect(rowIndex(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // Every row of the sample list, its columns joined by "|".
    QStringList rows() {
        QStringList out;
        for (int i = 0; i < sampleList()->model()->rowCount(); ++i) {
            QStringList columns;
            // Exactly four columns are read, matching the headers. The last column joins date and
            // time, for example "3/14/2006 09:15".
            for (int c = 0; c < 4; ++c) columns << rowIndex(i, c).data().toString();
            out << columns.join('|');
        }
        return out;
    }

    // The header of the "Enter Sample Data" page, joined by "|".
    QString shownHeader() {
        QStringList out;
        // The order is name, specific location, general location, start date; a document with no
        // sample shown gives "|||".
        for (const char* name : {"lbSampName", "lbSloc", "lbGLoc", "lbStartDate"}) {
            out << find<QLabel>(name)->text();
        }
        return out.join('|');
    }

    QStringList listEntries(const char* name) {
        QStringList out;
        auto* list = find<QListWidget>(name);
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }

    // Members are destroyed in reverse order, so the window goes before the prompts it was given
    // and before the folder holding the files it opened is removed.
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    std::unique_ptr<MainWindow> window;
};

TEST_F(MainWindowTest, StartsWithAnEmptyUntitledDocument) {
    const AppState& s = window->state();
    // The header date and time come from the fixed clock. Nothing follows the trailer in memory,
    // while a saved file gains "\r\n".
    EXPECT_EQ(s.Document,
              "~<KOLVWAREV5>\r~<DC~2026/12/12>\r~<TC~09:30>\r~<END KOLVWARE DATA FILE>~");
    EXPECT_FALSE(s.DirtyFlag);
    EXPECT_TRUE(s.CurrentFileName.isEmpty());
    EXPECT_EQ(mainTabs()->currentIndex(), 0);
    EXPECT_EQ(find<QTabWidget>("SSTab2")->currentIndex(), 0);
    // Qt replaces "[*]" with a mark only while the window is flagged modified, so the title text
    // itself stays the same.
    EXPECT_EQ(window->windowTitle(), "Untitled[*] - KOLVWARE v5");
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_TRUE(prompts.calls.empty());
    EXPECT_TRUE(find<QRadioButton>("opTemp(1)")->isChecked());
    EXPECT_FALSE(find<QCheckBox>("ckShowChecks")->isChecked());

    QStringList captions;
    for (int i = 0; i < mainTabs()->count(); ++i) captions << mainTabs()->tabText(i);
    // This order fixes the page indices used below: 0 set-up, 1 data entry, 2 ZIP chart, 3 report,
    // 4 calculator, 5 trends.
    EXPECT_EQ(captions, (QStringList{"Set Up Sample", "Enter Sample Data", "ZIP Chart",
                                     "Save Report", "Population Calculator", "Trends"}));
    QStringList columns;
    for (int i = 0; i < sampleList()->model()->columnCount(); ++i) {
        columns << sampleList()->model()->headerData(i, Qt::Horizontal).toString();
    }
    EXPECT_EQ(columns, (QStringList{"Smp. Name", "Spec. Loc.", "Gen. Loc.", "Start Date"}));

    // The title follows every edit.
    makeChanges();
    EXPECT_TRUE(window->isWindowModified());
}

TEST_F(MainWindowTest, StartTimeIsTheClockRoundedDownToTheQuarterHour) {
    struct Case {
        QTime now;
        const char* shown;
    };
    // The time is rounded down to the quarter hour: 14:52 gives 52 / 15 = 3 quarters, so 14:45;
    // 23:59 gives 23:45; 08:15 is already on a quarter and stays.
    const Case cases[] = {{QTime(14, 52), "14:45"},
                          {QTime(0, 0), "00:00"},
                          {QTime(23, 59), "23:45"},
                          {QTime(8, 15), "08:15"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        makeWindow(QDateTime(QDate(2026, 1, 2), c.now));
        auto* time = find<QComboBox>("cbTime");
        // 96 entries are 24 hours times 4 quarters starting at 00:00, so entry 1 is 00:15.
        EXPECT_EQ(time->count(), 96);
        EXPECT_EQ(time->itemText(1), "00:15");
        EXPECT_EQ(time->currentText(), c.shown);
    }
}

TEST_F(MainWindowTest, FileMenuRunsTheGuardAndFollowsTheDocument) {
    makeChanges();
    // "No" to the guard discards the changes and lets the open go on; the queued file name stands
    // in for the choice in the open dialog.
    prompts.answers = {PromptAnswer::No};
    prompts.fileNames = {copyOfFixture("well4.kv5")};
    trigger("mnuOpen");
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0].text, kGuardText);
    // allUsed confirms that the guard consumed its answer and the open consumed its file name, so
    // neither step was skipped.
    EXPECT_TRUE(prompts.allUsed());
    EXPECT_EQ(window->windowTitle(), "well4.kv5[*] - KOLVWARE v5");
    EXPECT_FALSE(window->isWindowModified());
    // Opening a file with samples moves to the data-entry page.
    EXPECT_EQ(mainTabs()->currentIndex(), 1);
    EXPECT_EQ(rows(), QStringList{"Well 4|Pump house tap|North field|3/14/2006 09:15"});
    EXPECT_EQ(shownHeader(), "Well 4|Pump house tap|North field|3/14/2006");
    EXPECT_EQ(find<QLabel>("lbStartTime")->text(), "09:15");
    EXPECT_EQ(find<QLabel>("lbTemp")->text(), "22 C");
    EXPECT_EQ(listEntries("lsSpecificLoc"), QStringList{"Pump house tap"});
    EXPECT_EQ(listEntries("lsGeneralLoc"), QStringList{"North field"});

    prompts.fileNames = {dir.filePath("copy.kv5")};
    trigger("mnuSaveAs");
    // Save As writes the document back as the fixture's bytes followed by "\r\n", and the title
    // follows the new name.
    EXPECT_EQ(ReadBytes(dir.filePath("copy.kv5")), ReadBytes(FixturePath("well4.kv5")) + "\r\n");
    EXPECT_EQ(window->windowTitle(), "copy.kv5[*] - KOLVWARE v5");

    // New empties every list and box and goes back to the first page.
    find<QLineEdit>("txSampleName")->setText("typed");
    trigger("mnuNew");
    EXPECT_EQ(mainTabs()->currentIndex(), 0);
    EXPECT_EQ(window->windowTitle(), "Untitled[*] - KOLVWARE v5");
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(shownHeader(), "|||");
    EXPECT_TRUE(find<QLineEdit>("txSampleName")->text().isEmpty());
    EXPECT_TRUE(listEntries("lsSpecificLoc").isEmpty());
    EXPECT_TRUE(prompts.allUsed());
}

TEST_F(MainWindowTest, ClosingAsksOnlyForChangesAndCanBeCancelled) {
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(prompts.calls.empty());

    struct Case {
        const char* name;
        PromptAnswer answer;
        bool closes;
    };
    // "Cancel" keeps the window open; "No" closes it without saving.
    const Case cases[] = {{"cancel", PromptAnswer::Cancel, false}, {"no", PromptAnswer::No, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh window for each case, because the previous case may have closed its window.
        makeWindow(QDateTime(QDate(2026, 12, 12), QTime(9, 30)));
        makeChanges();
        prompts.answers = {c.answer};
        EXPECT_EQ(window->close(), c.closes);
        EXPECT_TRUE(prompts.allUsed());
        EXPECT_EQ(window->isVisible(), !c.closes);
    }
}

TEST_F(MainWindowTest, PagesNeedSamplesExceptSetUpAndCalculator) {
    for (int page : {1, 2, 3, 5}) {
        SCOPED_TRACE(page);
        clickMainTab(page);
        // A refused page leaves the current page selected; it does not jump elsewhere.
        EXPECT_EQ(mainTabs()->currentIndex(), 0);
    }
    clickMainTab(4);
    EXPECT_EQ(mainTabs()->currentIndex(), 4);
    clickMainTab(2);
    // Refused from the calculator, the click keeps the calculator page rather than returning to
    // set-up.
    EXPECT_EQ(mainTabs()->currentIndex(), 4);  // back to where the user was

    // Double-clicking the tabs of a document without samples goes home.
    QTabBar* bar = mainTabs()->tabBar();
    // A double-click on the tab bar with no samples returns to set-up, even from the calculator,
    // which a single click may reach.
    QTest::mouseDClick(bar, Qt::LeftButton, {}, bar->tabRect(4).center());
    EXPECT_EQ(mainTabs()->currentIndex(), 0);

    ASSERT_TRUE(window->controller().openPath(copyOfFixture("well4.kv5")));
    // Once a sample exists, every page can be reached in any order, including going back to
    // set-up.
    for (int page : {2, 3, 5, 0, 1}) {
        clickMainTab(page);
        EXPECT_EQ(mainTabs()->currentIndex(), page);
    }
}

TEST_F(MainWindowTest, ReportPageShowsTheSampleListCheckBoxes) {
    ASSERT_TRUE(window->controller().openPath(copyOfFixture("well4.kv5")));
    auto* checks = find<QCheckBox>("ckShowChecks");
    // This index is taken once and reused after every page change, so the test also requires that
    // switching pages does not reset the list model.
    const QModelIndex row = rowIndex(0);
    EXPECT_FALSE(checks->isChecked());
    EXPECT_FALSE(row.data(Qt::CheckStateRole).isValid());

    clickMainTab(3);
    // The report page turns the check boxes on; any other page turns them off, and the list then
    // gives no check state at all.
    EXPECT_TRUE(checks->isChecked());
    ASSERT_TRUE(row.data(Qt::CheckStateRole).isValid());
    EXPECT_EQ(row.data(Qt::CheckStateRole), Qt::Unchecked);
    sampleList()->model()->setData(row, Qt::Checked, Qt::CheckStateRole);

    clickMainTab(1);
    EXPECT_FALSE(checks->isChecked());
    EXPECT_FALSE(row.data(Qt::CheckStateRole).isValid());

    clickMainTab(3);  // later visits keep the ticks
    // Ticks made on an earlier visit to the report page come back on the next visit.
    EXPECT_EQ(row.data(Qt::CheckStateRole), Qt::Checked);
}

TEST_F(MainWindowTest, ButtonsOfBuiltFeaturesAreEnabled) {
    // These are checked on a new, empty document, before any file is opened.
    for (const char* name :
         {"buCreateNormal", "buCreateZIP", "buDeleteSample", "buDisplaySelSamp"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(find<QPushButton>(name)->isEnabled());
    }
    EXPECT_TRUE(find<QPushButton>("buCalc")->isEnabled());
    EXPECT_TRUE(find<QPushButton>("buInterpret")->isEnabled());
}

TEST_F(MainWindowTest, ReservedCharacterPanelHidesWhenClicked) {
    // The panel starts hidden, appears only on request, and a click on its label hides it again.
    auto* panel = find<QWidget>("Frame10");
    EXPECT_FALSE(panel->isVisible());
    window->showReservedCharacterPanel();
    EXPECT_TRUE(panel->isVisible());
    QTest::mouseClick(find<QWidget>("Label37"), Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(MainWindowTest, FileMenuHasTheUsualShortcuts) {
    // The menus in the order users look for them.
    QStringList menus;
    for (const QAction* menu : window->menuBar()->actions()) menus << menu->text();
    EXPECT_EQ(menus, (QStringList{"&File", "&Edit", "&Help"}));
    // Shortcuts are compared as key sequences rather than as display text.
    const std::pair<const char*, QKeySequence> expected[] = {
        {"mnuNew", QKeySequence("Ctrl+N")},  {"mnuOpen", QKeySequence("Ctrl+O")},
        {"mnuSave", QKeySequence("Ctrl+S")}, {"mnuSaveAs", QKeySequence("Ctrl+Shift+S")},
        {"mnuExit", QKeySequence("Ctrl+Q")},
    };
    for (const auto& [name, key] : expected) {
        SCOPED_TRACE(name);
        auto* action = window->findChild<QAction*>(name);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->shortcut(), key);
    }
}

TEST_F(MainWindowTest, AFileThatIsNotADataFileOpensEmptyWhenTheUserSaysSo) {
    // No file header and bytes that are not valid UTF-8: the file must still open after the
    // question, not fail while its text is read.
    const QString path = writeFile("notes.kv5", "Shopping list\r\x80\xff garbage <>;~\r\n");
    clickMainTab(4);
    prompts.answers = {PromptAnswer::Yes};
    // "Yes" opens the file as an empty document. The path becomes the current file name, and the
    // document is not marked changed.
    ASSERT_TRUE(window->controller().openPath(path));
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0].text,
              "notes.kv5 does not look like a KOLV-WARE data file.  Open it anyway?");
    EXPECT_EQ(window->state().CurrentFileName, path);
    EXPECT_FALSE(window->state().DirtyFlag);
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(shownHeader(), "|||");
    // The open leaves the calculator page for set-up.
    EXPECT_EQ(mainTabs()->currentIndex(), 0);
    clickMainTab(1);
    EXPECT_EQ(mainTabs()->currentIndex(), 0);  // no samples: the data pages stay closed
}

// Names from a file are shown as the characters they are: markup in them is never drawn, and
// nothing it points at is loaded.
TEST_F(MainWindowTest, MarkupInAFileIsShownAsText) {
    // The name carries bold markup and an image pointing into the test folder; plain-text labels
    // neither draw it nor load the picture.
    const std::string name =
        "<b>Well 1</b><img src=\"" + dir.filePath("picture.png").toStdString() + "\">";
    kolv::SampleHeader header;
    header.name = name;
    header.specificLocation = "<h1 style=\"color:red\">Tap</h1>";
    header.generalLocation = "<a href=\"http://example.com\">Field</a>";
    header.dateReceived = header.startDate = header.storeUntil = "3/14/2006";
    header.startTime = "09:15";
    header.temperature = "22 C";
    // A ZIP sample needs pump times, so one is given; this also makes the ZIP legend show the
    // three fields.
    header.zip = true;
    header.pumpTimeCount = 1;
    header.pumpTimes = {15};
    std::string doc = kolv::NewDocument("2006/03/14", "09:30");
    ASSERT_TRUE(kolv::InsertSampleBlock(doc, kolv::SampleBlock(header)));
    ASSERT_TRUE(window->controller().openPath(writeFile("markup.kv5", doc)));
    EXPECT_EQ(shownHeader(), QString::fromStdString(name + "|" + header.specificLocation + "|" +
                                                    header.generalLocation + "|3/14/2006"));
    int shown = 0;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        // Only labels whose text holds a closing tag are checked, and each must be set to plain
        // text rather than rich-text detection.
        if (!label->text().contains(QLatin1String("</"))) continue;
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        ++shown;
    }
    EXPECT_GE(shown, 6);  // the three fields on the sample page and in the ZIP legend
}

// Damaged samples: each row shows and reaches its own sample, never a neighbour's.
TEST_F(MainWindowTest, DamagedSamplesShowOnlyTheirOwnFields) {
    // The "lost" sample has no name or general location field. The two "Twin" samples share a
    // name, and "Open" has neither a records section nor end markers before the trailer.
    const std::string doc =
        DataFile(Sample("A", Fields("A", "Tap A", "Field A", "1/1/2026")) +
                 // The marker of a sample without name and general location, then two samples of
                 // one name, then a sample whose end marker is lost.
                 Sample("lost", "~<SL~Tap L>ESL~\r~<CD~1/2/2026>ECD~\r~<CT~08:00>ECT~\r") +
                 Sample("Twin", Fields("Twin", "Tap 1", "Field 1", "1/3/2026")) +
                 Sample("Twin", Fields("Twin", "Tap 2", "Field 2", "1/4/2026")) +
                 "~<START SAMPLE~Open>\r" + Fields("Open", "Tap O", "Field O", "1/5/2026"));
    ASSERT_TRUE(window->controller().openPath(writeFile("damaged.kv5", doc)));
    // All damaged samples are reported together in one message, not one message each.
    ASSERT_EQ(prompts.messages().size(), 1u);  // one message names the damaged samples
    EXPECT_TRUE(prompts.messages()[0].text.contains("is damaged"))
        << prompts.messages()[0].text.toStdString();
    // Rows keep file order. The sample with missing fields shows empty columns instead of
    // borrowing a neighbour's values.
    EXPECT_EQ(rows(),
              (QStringList{"A|Tap A|Field A|1/1/2026 08:00", "|Tap L||1/2/2026 08:00",
                           "Twin|Tap 1|Field 1|1/3/2026 08:00", "Twin|Tap 2|Field 2|1/4/2026 08:00",
                           "Open|Tap O|Field O|1/5/2026 08:00"}));
    // The location lists are sorted, and the missing general location appears as an empty entry at
    // the top.
    EXPECT_EQ(listEntries("lsSpecificLoc"),
              (QStringList{"Tap 1", "Tap 2", "Tap A", "Tap L", "Tap O"}));
    EXPECT_EQ(listEntries("lsGeneralLoc"),
              (QStringList{"", "Field 1", "Field 2", "Field A", "Field O"}));
    auto* setup = window->findChild<SetupPage*>();
    EXPECT_TRUE(setup->hasSampleName("Twin"));
    EXPECT_FALSE(setup->hasSampleName("lost"));  // the marker's name is not the stored name

    const QString shown[] = {"A|Tap A|Field A|1/1/2026", "|Tap L||1/2/2026",
                             "Twin|Tap 1|Field 1|1/3/2026", "Twin|Tap 2|Field 2|1/4/2026",
                             "Open|Tap O|Field O|1/5/2026"};
    std::vector<std::size_t> starts;
    // The offset of every start marker, including the unterminated last one, in document order;
    // row N must map to the N-th offset.
    for (std::size_t at = doc.find(kolv::kStartSample); at != std::string::npos;
         at = doc.find(kolv::kStartSample, at + 1)) {
        starts.push_back(at);
    }
    ASSERT_EQ(starts.size(), 5u);
    // Rows are clicked out of order, so each click must find its own sample, and the twins are
    // told apart by their offsets, not their names.
    for (int row : {3, 1, 4, 2, 0}) {
        SCOPED_TRACE(row);
        clickRow(row);
        EXPECT_EQ(shownHeader(), shown[row]);
        EXPECT_EQ(window->state().Working.workingPointer, starts[row]);
    }
}

TEST_F(MainWindowTest, RowsFollowTheirSamplesThroughEdits) {
    const std::string doc = DataFile(Sample("A", Fields("A", "Tap A", "Field A", "1/1/2026")) +
                                     Sample("B", Fields("B", "Tap B", "Field B", "1/2/2026")));
    ASSERT_TRUE(window->controller().openPath(writeFile("ab.kv5", doc)));
    // A longer comment in A moves B further into the document.
    const std::string_view opened = window->controller().document();
    // The comment grows sample A, which moves B's start marker later; the list must not keep B's
    // old offset.
    ASSERT_TRUE(window->controller().apply(kolv::StoreComment(
        opened, opened.find("~<START SAMPLE~A>"), "a much longer comment than before")));
    clickRow(1);
    EXPECT_EQ(shownHeader(), "B|Tap B|Field B|1/2/2026");
    // The working pointer must be B's new start, found in the edited document.
    EXPECT_EQ(window->state().Working.workingPointer,
              window->controller().document().find("~<START SAMPLE~B>"));
    clickRow(0);
    EXPECT_EQ(shownHeader(), "A|Tap A|Field A|1/1/2026");
    // The stored comment is shown when A is selected again.
    EXPECT_EQ(find<QLineEdit>("txComment")->text(), "a much longer comment than before");
}

}  // namespace

// The next start finds the window as it was closed: its size and where its divider stood.
TEST_F(MainWindowTest, TheWindowRemembersItsSizeAndDivider) {
    window->resize(1100, 720);
    auto* splitter = window->findChild<QSplitter*>();
    ASSERT_NE(splitter, nullptr);
    // Processing events lets the layout give the splitter real sizes before they are read.
    QApplication::processEvents();
    const QList<int> before = splitter->sizes();
    // 120 pixels move from the first pane to the second, while the total stays the same.
    splitter->setSizes({before[0] - 120, before[1] + 120});
    // The sizes are read back rather than computed, because the splitter may adjust the ones
    // requested.
    const QList<int> moved = splitter->sizes();
    ASSERT_TRUE(window->close());

    // The new window is built only after the old one has closed, so anything restored must come
    // from what that close kept.
    makeWindow(QDateTime(QDate(2026, 12, 12), QTime(9, 30)));
    QApplication::processEvents();
    EXPECT_EQ(window->size(), QSize(1100, 720));
    EXPECT_EQ(window->findChild<QSplitter*>()->sizes(), moved);
}
