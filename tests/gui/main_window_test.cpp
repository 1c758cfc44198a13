// The main window offscreen: file menu, changed-document guard, page rules, start-up.

#include "app/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "store/data_file.h"
#include "store/document.h"
#include "tests/support/scripted_prompts.h"

namespace {

const QString kGuardText = QStringLiteral(
    "The contents of the current file have changed.  Do you want to save the current file before "
    "proceeding?");

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

QString FixturePath(const char* name) {
    return QStringLiteral(KOLV_TEST_DATA_DIR "/") + QLatin1String(name);
}

class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override { makeWindow(QDateTime(QDate(2026, 12, 12), QTime(9, 30))); }

    void makeWindow(const QDateTime& now) {
        window.reset();
        window = std::make_unique<MainWindow>(prompts, dir.path(), [now] { return now; });
        window->show();
    }

    // A changed document that has never been saved.
    void makeChanges() {
        kolv::InsertSampleBlock(window->state().Document, "~<START SAMPLE~x>\r");
        window->documentChanged();
    }

    void trigger(const char* action) { window->findChild<QAction*>(action)->trigger(); }

    QTabWidget* mainTabs() { return window->findChild<QTabWidget*>("SSTab1"); }

    void clickMainTab(int index) {
        QTabBar* bar = mainTabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }

    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }

    QTemporaryDir dir;
    ScriptedPrompts prompts;
    std::unique_ptr<MainWindow> window;
};

TEST_F(MainWindowTest, StartsWithAnEmptyUntitledDocument) {
    const AppState& s = window->state();
    EXPECT_EQ(s.Document,
              "~<KOLVWAREV5>\r~<DC~2026/12/12>\r~<TC~09:30>\r~<END KOLVWARE DATA FILE>~");
    EXPECT_FALSE(s.DirtyFlag);
    EXPECT_TRUE(s.CurrentFileName.isEmpty());
    EXPECT_EQ(mainTabs()->currentIndex(), 0);
    EXPECT_EQ(window->findChild<QTabWidget*>("SSTab2")->currentIndex(), 0);
    EXPECT_TRUE(window->windowTitle().startsWith("Untitled"));
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_TRUE(prompts.calls.empty());

    QStringList captions;
    for (int i = 0; i < mainTabs()->count(); ++i) captions << mainTabs()->tabText(i);
    EXPECT_EQ(captions, (QStringList{"Set Up Sample", "Enter Sample Data", "ZIP Chart",
                                     "Save Report", "Population Calculator"}));

    makeChanges();
    EXPECT_TRUE(window->isWindowModified());
}

TEST_F(MainWindowTest, StartTimeIsTheClockRoundedDownToTheQuarterHour) {
    struct Case {
        QTime now;
        const char* shown;
    };
    const Case cases[] = {{QTime(14, 52), "14:45"},
                          {QTime(0, 0), "00:00"},
                          {QTime(23, 59), "23:45"},
                          {QTime(8, 15), "08:15"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        makeWindow(QDateTime(QDate(2026, 1, 2), c.now));
        auto* time = window->findChild<QComboBox*>("cbTime");
        EXPECT_EQ(time->count(), 96);
        EXPECT_EQ(time->currentText(), c.shown);
    }
}

TEST_F(MainWindowTest, GuardAnswersOnNew) {
    struct Case {
        const char* name;
        PromptAnswer answer;
        std::optional<QString> saveAsPath;  // the Save As dialog's answer after Yes
        bool replaced;
    };
    const Case cases[] = {
        {"cancel keeps the document", PromptAnswer::Cancel, std::nullopt, false},
        {"no discards the changes", PromptAnswer::No, std::nullopt, true},
        {"yes with a cancelled Save As keeps it", PromptAnswer::Yes, std::nullopt, false},
        {"yes saves, then starts anew", PromptAnswer::Yes, QString("saved.kv5"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeWindow(QDateTime(QDate(2026, 12, 12), QTime(9, 30)));
        makeChanges();
        const std::string changed = window->state().Document;
        prompts.calls.clear();
        prompts.answers = {c.answer};
        if (c.answer == PromptAnswer::Yes) {
            prompts.fileNames = {c.saveAsPath ? std::optional(path("saved.kv5")) : std::nullopt};
        }
        trigger("mnuNew");

        const auto messages = prompts.messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].title, "KOLV-WARE v5");
        EXPECT_EQ(messages[0].text, kGuardText);
        EXPECT_EQ(messages[0].buttons, PromptButtons::YesNoCancel);
        EXPECT_TRUE(prompts.allUsed());
        EXPECT_EQ(window->state().DirtyFlag, !c.replaced);
        EXPECT_EQ(window->state().Document == changed, !c.replaced);
        if (c.saveAsPath) {
            EXPECT_EQ(ReadBytes(path("saved.kv5")), QByteArray::fromStdString(changed + "\r\n"));
            EXPECT_TRUE(window->state().CurrentFileName.isEmpty());  // New forgets the name
        }
    }
}

TEST_F(MainWindowTest, GuardAnswersOnOpen) {
    struct Case {
        const char* name;
        PromptAnswer answer;
        bool dialogShown;
    };
    const Case cases[] = {{"cancel", PromptAnswer::Cancel, false}, {"no", PromptAnswer::No, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeWindow(QDateTime(QDate(2026, 12, 12), QTime(9, 30)));
        makeChanges();
        prompts.calls.clear();
        prompts.answers = {c.answer};
        if (c.dialogShown) prompts.fileNames = {FixturePath("well4.kv5")};
        trigger("mnuOpen");
        EXPECT_TRUE(prompts.allUsed());
        EXPECT_EQ(window->state().CurrentFileName == FixturePath("well4.kv5"), c.dialogShown);
        EXPECT_EQ(window->state().DirtyFlag, !c.dialogShown);
    }
    // An unchanged document opens without a question; the dialog's title and filter are fixed.
    makeWindow(QDateTime(QDate(2026, 12, 12), QTime(9, 30)));
    prompts.calls.clear();
    prompts.fileNames = {std::nullopt};
    trigger("mnuOpen");
    ASSERT_EQ(prompts.calls.size(), 1u);
    EXPECT_EQ(prompts.calls[0].kind, RecordedPrompt::Kind::OpenFile);
    EXPECT_EQ(prompts.calls[0].title, "Open KOLV-WARE v5 File");
    EXPECT_EQ(prompts.calls[0].text, "KOLV-WARE v5 Files (*.kv5)");
}

TEST_F(MainWindowTest, ClosingAsksOnlyForChangesAndCanBeCancelled) {
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(prompts.calls.empty());

    struct Case {
        const char* name;
        PromptAnswer answer;
        std::optional<QString> saveAsPath;
        bool closes;
    };
    const Case cases[] = {
        {"cancel", PromptAnswer::Cancel, std::nullopt, false},
        {"yes, Save As cancelled", PromptAnswer::Yes, std::nullopt, false},
        {"yes, saved", PromptAnswer::Yes, QString("closing.kv5"), true},
        {"no", PromptAnswer::No, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeWindow(QDateTime(QDate(2026, 12, 12), QTime(9, 30)));
        makeChanges();
        prompts.answers = {c.answer};
        if (c.answer == PromptAnswer::Yes) {
            prompts.fileNames = {c.saveAsPath ? std::optional(path("closing.kv5")) : std::nullopt};
        }
        EXPECT_EQ(window->close(), c.closes);
        EXPECT_TRUE(prompts.allUsed());
        EXPECT_EQ(window->state().DirtyFlag, !c.closes || c.answer == PromptAnswer::No);
    }
}

TEST_F(MainWindowTest, OpenAndSaveKeepTheFileByteForByte) {
    const QString original = FixturePath("well4.kv5");
    ASSERT_TRUE(window->openPath(original));
    EXPECT_EQ(mainTabs()->currentIndex(), 1);
    EXPECT_EQ(window->findChild<QTreeWidget*>("lsvBR")->topLevelItemCount(), 1);
    EXPECT_EQ(window->findChild<QTreeWidget*>("lsvBR")->topLevelItem(0)->text(3),
              "3/14/2006 09:15");

    prompts.fileNames = {path("copy.kv5")};
    trigger("mnuSaveAs");
    EXPECT_EQ(ReadBytes(path("copy.kv5")), ReadBytes(original) + "\r\n");
    EXPECT_EQ(window->state().CurrentFileName, path("copy.kv5"));
    EXPECT_TRUE(window->windowTitle().startsWith("copy.kv5"));

    // Save writes to the current name without a dialog, one more line end each cycle.
    ASSERT_TRUE(window->openPath(path("copy.kv5")));
    trigger("mnuSave");
    EXPECT_EQ(ReadBytes(path("copy.kv5")), ReadBytes(original) + "\r\n\r\n");
    EXPECT_EQ(prompts.calls.size(), 1u);
}

TEST_F(MainWindowTest, AFailedSaveTellsTheUserAndKeepsTheFlags) {
    makeChanges();
    const QString unwritable = path("no such folder/file.kv5");
    prompts.fileNames = {unwritable};
    trigger("mnuSaveAs");
    auto messages = prompts.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "KOLV-WARE v5");
    EXPECT_TRUE(messages[0].text.contains("file.kv5")) << messages[0].text.toStdString();
    EXPECT_TRUE(window->state().DirtyFlag);
    EXPECT_FALSE(window->state().SaveSucceeded);
    EXPECT_TRUE(window->state().CurrentFileName.isEmpty());

    // With a current name that became unwritable, Save keeps that name too, and the guard still
    // protects the changes.
    window->state().CurrentFileName = unwritable;
    prompts.calls.clear();
    prompts.answers = {PromptAnswer::Yes};
    trigger("mnuNew");
    EXPECT_EQ(prompts.messages().size(), 2u);  // the question, then the failure
    EXPECT_TRUE(window->state().DirtyFlag);
    EXPECT_EQ(window->state().CurrentFileName, unwritable);
    EXPECT_TRUE(kolv::Contains(window->state().Document, "~<START SAMPLE~x>"));
}

TEST_F(MainWindowTest, AnUnreadableFileLeavesTheDocumentAlone) {
    makeChanges();
    const std::string before = window->state().Document;
    prompts.answers = {PromptAnswer::No};
    prompts.fileNames = {path("missing.kv5")};
    trigger("mnuOpen");
    const auto messages = prompts.messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(messages[1].text.contains("missing.kv5"));
    EXPECT_EQ(window->state().Document, before);
    EXPECT_TRUE(window->state().CurrentFileName.isEmpty());
}

TEST_F(MainWindowTest, PagesNeedSamplesExceptSetUpAndCalculator) {
    for (int page : {1, 2, 3}) {
        SCOPED_TRACE(page);
        clickMainTab(page);
        EXPECT_EQ(mainTabs()->currentIndex(), 0);
    }
    clickMainTab(4);
    EXPECT_EQ(mainTabs()->currentIndex(), 4);
    clickMainTab(2);
    EXPECT_EQ(mainTabs()->currentIndex(), 4);  // back to where the user was

    // Double-clicking the tabs of a document without samples goes home.
    QTabBar* bar = mainTabs()->tabBar();
    QTest::mouseDClick(bar, Qt::LeftButton, {}, bar->tabRect(4).center());
    EXPECT_EQ(mainTabs()->currentIndex(), 0);

    ASSERT_TRUE(window->openPath(FixturePath("well4.kv5")));
    for (int page : {2, 3, 0, 1}) {
        clickMainTab(page);
        EXPECT_EQ(mainTabs()->currentIndex(), page);
    }
}

TEST_F(MainWindowTest, ReportPageShowsTheSampleListCheckBoxes) {
    ASSERT_TRUE(window->openPath(FixturePath("well4.kv5")));
    auto* checks = window->findChild<QCheckBox*>("ckShowChecks");
    QTreeWidgetItem* row = window->findChild<QTreeWidget*>("lsvBR")->topLevelItem(0);
    EXPECT_FALSE(checks->isChecked());
    EXPECT_FALSE(row->data(0, Qt::CheckStateRole).isValid());

    clickMainTab(3);
    EXPECT_TRUE(checks->isChecked());
    ASSERT_TRUE(row->data(0, Qt::CheckStateRole).isValid());
    EXPECT_EQ(row->checkState(0), Qt::Unchecked);
    row->setCheckState(0, Qt::Checked);

    clickMainTab(1);
    EXPECT_FALSE(checks->isChecked());
    EXPECT_FALSE(row->data(0, Qt::CheckStateRole).isValid());

    clickMainTab(3);  // later visits keep the ticks
    EXPECT_EQ(row->checkState(0), Qt::Checked);
}

TEST_F(MainWindowTest, ReservedCharacterPanelHidesWhenClicked) {
    auto* panel = window->findChild<QWidget*>("Frame10");
    EXPECT_FALSE(panel->isVisible());
    window->showReservedCharacterPanel();
    EXPECT_TRUE(panel->isVisible());
    QTest::mouseClick(window->findChild<QWidget*>("Label37"), Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(MainWindowTest, FileMenuHasTheUsualShortcuts) {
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

TEST_F(MainWindowTest, AFileThatIsNotADataFileOpensEmpty) {
    const QString path = dir.filePath("notes.kv5");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("~<START SAMPLE~broken\r\x80\xff garbage");
    file.close();
    ASSERT_TRUE(window->openPath(path));
    EXPECT_TRUE(prompts.calls.empty());
    EXPECT_EQ(window->state().CurrentFileName, path);
    EXPECT_FALSE(window->state().DirtyFlag);
    // The one start marker lists one (empty) row; nothing crashes on the missing fields.
    EXPECT_EQ(window->findChild<QTreeWidget*>("lsvBR")->topLevelItemCount(), 1);
}

}  // namespace
