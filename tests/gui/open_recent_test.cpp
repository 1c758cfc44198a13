// File > Open Recent and files dropped on the real window: each opens through the changed-document
// guard, and a file that cannot be opened leaves the list.

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

#include "app/main_window.h"
#include "entry/document_edits.h"
#include "store/data_file.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/test_files.h"

namespace {

using kolv::testing::WriteBytes;

// Each test gets a fresh folder holding two new data files, a.kv5 and b.kv5, and a window that
// uses that folder; makeWindow can be called again to stand in for a restart.
class OpenRecentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"a.kv5", "b.kv5"}) {
            ASSERT_TRUE(WriteBytes(dir.filePath(name), QByteArray::fromStdString(kolv::NewDocument(
                                                           "2026/12/12", "09:30"))));
        }
        makeWindow();
    }
    void makeWindow() {
        // make_unique builds the new window before the assignment destroys the old one, so both
        // exist briefly.
        window = std::make_unique<MainWindow>(
            prompts, dir.path(), [] { return QDateTime(QDate(2026, 12, 12), QTime(9, 30)); });
    }

    QMenu* recentMenu() { return window->findChild<QMenu*>("mnuRecent"); }
    // Only actions named "mnuRecent(n)" are counted, so any other action in the menu is skipped.
    QStringList captions() {
        QStringList out;
        for (QAction* a : recentMenu()->actions()) {
            if (a->objectName().startsWith("mnuRecent(")) out << a->text();
        }
        return out;
    }
    // The index starts at zero: entry(2) is the third caption, for example "&3 a.kv5" after the
    // saves in the first test.
    QAction* entry(int i) {
        return window->findChild<QAction*>(QStringLiteral("mnuRecent(%1)").arg(i));
    }
    // A change, so that the guard asks before another file replaces the document.
    void change() {
        // Applies an edit at the last kTrailer, so the document no longer matches any file. A
        // failed ASSERT here only leaves this helper, not the test.
        const std::string_view doc = window->controller().document();
        ASSERT_TRUE(window->controller().apply({doc.rfind(kolv::kTrailer), "", "x", {}}));
    }
    // Sends a drag of `files` onto the window; true when the window accepts it.
    bool dragOnto(const QStringList& files, bool drop) {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& f : files) urls << QUrl::fromLocalFile(f);
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(window.get(), &enter);
        // A refused drag never gets a drop event, so callers can test acceptance alone by passing
        // drop as false.
        if (!enter.isAccepted() || !drop) return enter.isAccepted();
        QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(window.get(), &dropped);
        // Lets any work the window posted in answer to the drop run before the caller checks the
        // state.
        QCoreApplication::processEvents();
        return dropped.isAccepted();
    }

    QTemporaryDir dir;
    ScriptedPrompts prompts;
    std::unique_ptr<MainWindow> window;
};

TEST_F(OpenRecentTest, OpenedAndSavedFilesAreOfferedAgainAfterARestart) {
    EXPECT_FALSE(recentMenu()->isEnabled());
    ASSERT_TRUE(window->controller().openPath(dir.filePath("a.kv5")));
    ASSERT_TRUE(window->controller().openPath(dir.filePath("b.kv5")));
    prompts.fileNames = {dir.filePath("c & d.kv5")};
    window->controller().saveAs();
    // Most recent comes first. The "&" in "c & d" is doubled so Qt shows it as a literal character
    // and not a shortcut marker, and "&1" gives each entry its number key.
    EXPECT_EQ(captions(), (QStringList{"&1 c && d.kv5", "&2 b.kv5", "&3 a.kv5"}));
    EXPECT_EQ(entry(2)->toolTip(), QDir::toNativeSeparators(dir.filePath("a.kv5")));

    makeWindow();
    EXPECT_TRUE(recentMenu()->isEnabled());
    EXPECT_EQ(captions(), (QStringList{"&1 c && d.kv5", "&2 b.kv5", "&3 a.kv5"}));

    // An entry opens its file, through the guard: Cancel keeps the changed document.
    change();
    // The first trigger meets Cancel at the guard and leaves the unsaved new document in place;
    // the second answers No and opens a.kv5, which then moves to the front.
    prompts.answers = {PromptAnswer::Cancel, PromptAnswer::No};
    entry(2)->trigger();
    EXPECT_TRUE(window->state().CurrentFileName.isEmpty());
    entry(2)->trigger();
    EXPECT_EQ(window->state().CurrentFileName, dir.filePath("a.kv5"));
    EXPECT_EQ(captions(), (QStringList{"&1 a.kv5", "&2 c && d.kv5", "&3 b.kv5"}));
    EXPECT_TRUE(prompts.allUsed());

    // A file that is gone says so and leaves the list.
    ASSERT_TRUE(QFile::remove(dir.filePath("b.kv5")));
    prompts.calls.clear();
    entry(2)->trigger();
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(window->state().CurrentFileName, dir.filePath("a.kv5"));
    EXPECT_EQ(captions(), (QStringList{"&1 a.kv5", "&2 c && d.kv5"}));

    window->findChild<QAction*>("mnuClearRecent")->trigger();
    EXPECT_TRUE(captions().isEmpty());
    EXPECT_FALSE(recentMenu()->isEnabled());
}

TEST_F(OpenRecentTest, ADroppedDataFileOpensThroughTheGuard) {
    ASSERT_TRUE(WriteBytes(dir.filePath("notes.txt"), "text"));
    // Only a local data file is taken; among several, the first data file.
    EXPECT_FALSE(dragOnto({dir.filePath("notes.txt")}, false));
    EXPECT_FALSE(dragOnto({dir.filePath("missing.kv5")}, false));
    EXPECT_TRUE(dragOnto({dir.filePath("notes.txt"), dir.filePath("b.kv5")}, false));

    change();
    // Cancel leaves the changed document unsaved and still marked changed; the second drop answers
    // No and opens b.kv5, the first data file of the drag.
    prompts.answers = {PromptAnswer::Cancel, PromptAnswer::No};
    EXPECT_TRUE(dragOnto({dir.filePath("b.kv5")}, true));
    EXPECT_TRUE(window->state().CurrentFileName.isEmpty());
    EXPECT_TRUE(window->state().DirtyFlag);
    EXPECT_TRUE(dragOnto({dir.filePath("notes.txt"), dir.filePath("b.kv5")}, true));
    EXPECT_EQ(window->state().CurrentFileName, dir.filePath("b.kv5"));
    // Nothing else was opened in this test, so the dropped file is the only entry.
    EXPECT_EQ(captions(), QStringList{"&1 b.kv5"});
    EXPECT_TRUE(prompts.allUsed());
}

}  // namespace
