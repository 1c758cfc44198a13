// The main window on a small screen: its smallest size fits 1024 x 768, every control of every
// page can be scrolled into view, and the side panel widens over the main pages, not the window.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFile>
#include <QLayout>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <memory>

#include "app/main_window.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/test_files.h"

namespace {

using kolv::testing::FixturePath;

// A 1024 x 768 screen at 100 % and a 1280 x 800 screen at 125 % (1024 x 640 logical pixels),
// less a window frame and a task bar.
const QSize kSmallScreenRoom(1000, 600);

// A control the user works with. The parts inside a composite control (a list's scroll bars, a
// calendar's buttons) are reached through the control itself.
bool IsControl(const QWidget* widget, const QWidget* page) {
    for (const QWidget* w = widget->parentWidget(); w && w != page; w = w->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(w) ||
            qobject_cast<const QCalendarWidget*>(w) || qobject_cast<const QComboBox*>(w) ||
            qobject_cast<const QAbstractSpinBox*>(w)) {
            return false;
        }
    }
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QCalendarWidget*>(widget) ||
           qobject_cast<const QAbstractItemView*>(widget) || qobject_cast<const QTextEdit*>(widget);
}

QRect RectIn(const QWidget* widget, const QWidget* window) {
    return {widget->mapTo(window, QPoint(0, 0)), widget->size()};
}

class WindowLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window = std::make_unique<MainWindow>(prompts, dir.path());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // A copy: the window locks the file it opens, and other tests open the fixture too.
        const QString copy = dir.filePath(QStringLiteral("well4.kv5"));
        ASSERT_TRUE(QFile::copy(FixturePath("well4.kv5"), copy));
        ASSERT_TRUE(window->controller().openPath(copy));
    }

    template <typename T>
    T* find(const QString& name) {
        T* widget = window->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }

    // The window at its smallest.
    QSize shrink() {
        window->resize(1, 1);
        QApplication::processEvents();
        return window->size();
    }

    QTemporaryDir dir;
    ScriptedPrompts prompts;
    std::unique_ptr<MainWindow> window;
};

TEST_F(WindowLayoutTest, SmallestWindowFitsASmallScreenAndEveryControlCanBeReached) {
    // Neither the window's own minimum nor what its pages need may exceed the room.
    const QSize needed = window->layout()->totalMinimumSize();
    EXPECT_LE(needed.width(), kSmallScreenRoom.width());
    EXPECT_LE(needed.height(), kSmallScreenRoom.height());
    const QSize smallest = shrink();
    EXPECT_LE(smallest.width(), kSmallScreenRoom.width());
    EXPECT_LE(smallest.height(), kSmallScreenRoom.height());

    for (const char* tabsName : {"SSTab1", "SSTab2"}) {
        auto* tabs = find<QTabWidget>(tabsName);
        for (int index = 0; index < tabs->count(); ++index) {
            SCOPED_TRACE(QStringLiteral("%1 page %2").arg(tabsName).arg(index).toStdString());
            tabs->setCurrentIndex(index);
            ASSERT_EQ(tabs->currentIndex(), index);
            QApplication::processEvents();
            EXPECT_EQ(window->size(), smallest);  // no page pushes the window wider

            auto* area = qobject_cast<QScrollArea*>(tabs->widget(index));
            ASSERT_NE(area, nullptr);
            const QWidget* page = area->widget();
            const QRect viewport = RectIn(area->viewport(), window.get());

            EXPECT_TRUE(window->rect().contains(viewport));
            for (QWidget* control : page->findChildren<QWidget*>()) {
                if (!IsControl(control, page) || !control->isVisibleTo(page)) continue;
                // Scrolled as far as the page goes towards the control's top left corner.
                const QPoint place = control->mapTo(page, QPoint(0, 0));
                area->horizontalScrollBar()->setValue(place.x());
                area->verticalScrollBar()->setValue(place.y());
                const QRect shown = RectIn(control, window.get());
                // A control larger than the page's view shows as much as the view holds.
                const QRect part = shown.intersected(viewport);
                EXPECT_TRUE(part.width() == std::min(shown.width(), viewport.width()) &&
                            part.height() == std::min(shown.height(), viewport.height()))
                    << control->objectName().toStdString() << " at " << shown.x() << ","
                    << shown.y() << " " << shown.width() << "x" << shown.height() << " in "
                    << viewport.x() << "," << viewport.y() << " " << viewport.width() << "x"
                    << viewport.height();
            }
        }
    }
}

// The pages on a 1024 x 768 screen at 100 %, the window filling it: what does not fit beside each
// other wraps, so that no page scrolls sideways. The side panel takes its width from the screen,
// so the test runs again in a process of its own whose offscreen screen has that size.
TEST_F(WindowLayoutTest, NoPageScrollsSidewaysOnA1024By768Screen) {
    if (!qEnvironmentVariableIsSet("KOLV_SMALL_SCREEN")) {
        const QString config = dir.filePath(QStringLiteral("screen.json"));
        ASSERT_TRUE(kolv::testing::WriteBytes(
            config, QByteArray(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1024,)"
                               R"( "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96,)"
                               R"( "dpr": 1}]})")));
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                           QStringLiteral("offscreen:configfile=") + config);
        environment.insert(QStringLiteral("KOLV_SMALL_SCREEN"), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=WindowLayoutTest.") +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name()});
        ASSERT_TRUE(child.waitForFinished(60000));
        EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
        return;
    }
    ASSERT_EQ(window->screen()->geometry().size(), QSize(1024, 768));
    window->resize(1024, 768);
    QApplication::processEvents();
    for (const char* tabsName : {"SSTab1", "SSTab2"}) {
        auto* tabs = find<QTabWidget>(tabsName);
        for (int index = 0; index < tabs->count(); ++index) {
            SCOPED_TRACE(QStringLiteral("%1 page %2").arg(tabsName).arg(index).toStdString());
            tabs->setCurrentIndex(index);
            QApplication::processEvents();
            auto* area = qobject_cast<QScrollArea*>(tabs->widget(index));
            ASSERT_NE(area, nullptr);
            EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0)
                << "page " << area->widget()->width() << " wide in a view of "
                << area->viewport()->width();
        }
    }
}

TEST_F(WindowLayoutTest, ExpanderMovesTheDividerAndKeepsTheWindowSize) {
    window->resize(kSmallScreenRoom);
    QApplication::processEvents();
    const QSize size = window->size();
    auto* mainTabs = find<QTabWidget>("SSTab1");
    auto* sideTabs = find<QTabWidget>("SSTab2");
    const int mainNarrow = mainTabs->width();
    const int sideNarrow = sideTabs->width();

    auto* expander = find<QPushButton>("buExpander");
    QTest::mouseClick(expander, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(window->size(), size);
    EXPECT_GT(sideTabs->width(), sideNarrow);
    EXPECT_EQ(mainTabs->width() + sideTabs->width(), mainNarrow + sideNarrow);

    QTest::mouseClick(expander, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(window->size(), size);
    EXPECT_EQ(sideTabs->width(), sideNarrow);
    EXPECT_EQ(mainTabs->width(), mainNarrow);
}

TEST_F(WindowLayoutTest, SaveReportShowsTheSampleListWithItsCheckBoxes) {
    auto* sideTabs = find<QTabWidget>("SSTab2");
    sideTabs->setCurrentIndex(1);                    // "Interpret"
    find<QTabWidget>("SSTab1")->setCurrentIndex(3);  // "Save Report"
    EXPECT_EQ(sideTabs->currentIndex(), 0);          // "Navigate"
}

}  // namespace
