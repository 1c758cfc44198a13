// The Help menu: F1 opens the guide shipped with the program; About names the version and the
// licences.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <memory>

#include "app/main_window.h"
#include "tests/support/scripted_prompts.h"

namespace {

class HelpMenuTest : public ::testing::Test {
  protected:
    // The window must be active before the test, or the F1 key click would not reach the window's
    // shortcut.
    void SetUp() override {
        window = std::make_unique<MainWindow>(prompts, dir.path());
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    QTemporaryDir dir;
    ScriptedPrompts prompts;
    std::unique_ptr<MainWindow> window;
};

TEST_F(HelpMenuTest, F1OpensTheGuideOnce) {
    auto* guide = window->findChild<QAction*>("mnuHelpContents");
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->text(), "KOLVWARE Help");
    EXPECT_EQ(guide->shortcut(), QKeySequence(Qt::Key_F1));

    // A single F1 press should open a non-modal help dialog whose text covers each listed topic.
    QTest::keyClick(window.get(), Qt::Key_F1);
    auto* help = window->findChild<QDialog*>("helpWindow");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_FALSE(help->isModal());
    auto* browser = help->findChild<QTextBrowser*>("helpBrowser");
    ASSERT_NE(browser, nullptr);
    const QString text = browser->toPlainText();
    for (const char* topic :
         {"reaction code", "The working day", "thousands, millions and billions",
          "from 0, no risk found, to 10", "clients.dat"}) {
        EXPECT_TRUE(text.contains(QLatin1String(topic))) << topic;
    }

    help->close();
    // Triggering the action after close shows the same dialog again instead of creating a second
    // one, and no prompt is raised along the way.
    guide->trigger();
    EXPECT_EQ(window->findChildren<QDialog*>("helpWindow").size(), 1);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(prompts.calls.empty());
}

TEST_F(HelpMenuTest, AboutNamesTheVersionAndTheLicences) {
    // About is shown as a scripted message, so an Ok answer is queued and the title and text are
    // read from the recorded message.
    prompts.answers = {PromptAnswer::Ok};
    window->findChild<QAction*>("mnuAbout")->trigger();
    const auto messages = prompts.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "About KOLVWARE");
    for (const char* part : {"KOLVWARE 5.0", "GNU General Public License version 3 or", "Qt ",
                             "Lesser General Public License", "libjpeg-turbo", "libzip"}) {
        EXPECT_TRUE(messages[0].text.contains(QLatin1String(part))) << part;
    }
}

}  // namespace
