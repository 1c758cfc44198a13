// "Set Up Sample" in the real window: refused input, creating normal and ZIP samples, and the file
// they are saved to.

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <memory>

#include "app/main_window.h"
#include "store/data_file.h"
#include "tests/support/scripted_prompts.h"

namespace {

const QString kReserved = QStringLiteral(
    " contains a character that is not allowed in user input.  KOLV-WARE reserves the following "
    "four characters: < > ; and ~.  Please reenter a ");

class SetupPageTest : public ::testing::Test {
  protected:
    // Each test gets a fresh temporary folder, scripted prompts whose recorded calls the tests
    // inspect, and a window whose clock always answers 2026-12-12 09:30, so today's calendar date
    // and the new document's stamp are fixed.
    void SetUp() override {
        // The members are declared in the order dir, prompts, window, so the window is built after
        // the folder and prompts it is handed and is destroyed before them.
        window = std::make_unique<MainWindow>(
            prompts, dir.path(), [] { return QDateTime(QDate(2026, 12, 12), QTime(9, 30)); });
        window->show();
    }

    template <typename T>
    T* find(const QString& name) {
        // EXPECT rather than ASSERT is used because gtest's ASSERT macros only work in functions
        // returning void; a missing widget records a failure naming the object and the pointer is
        // still returned.
        T* widget = window->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    QLineEdit* box(const QString& name) { return find<QLineEdit>(name); }
    // The six pump-time boxes are named txPumpTimes(0) to txPumpTimes(5).
    QLineEdit* pumpBox(int i) { return box(QStringLiteral("txPumpTimes(%1)").arg(i)); }

    void type(const QString& name, const QString& specific, const QString& general) {
        box("txSampleName")->setText(name);
        box("txSpecificLoc")->setText(specific);
        box("txGeneralLoc")->setText(general);
    }
    void typePumpTimes(const QStringList& texts) {
        // All six boxes are always written, so a shorter list empties the rest; for example {"30"}
        // fills box 0 and clears boxes 1 to 5, so nothing from an earlier case is left behind.
        for (int i = 0; i < 6; ++i) pumpBox(i)->setText(i < texts.size() ? texts[i] : QString());
    }
    // A real mouse click is sent, so the button's handler runs just as it would for a user.
    void click(const char* button) { QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton); }
    QStringList pumpBoxes() {
        QStringList out;
        for (int i = 0; i < 6; ++i) out << pumpBox(i)->text();
        return out;
    }
    // Each listing row becomes its first four columns joined by '|', for example "Well 5|Tap
    // 2|North|2026/03/14 08:15".
    QStringList rows() {
        QStringList out;
        const QAbstractItemModel* list = find<QTreeView>("lsvBR")->model();
        for (int i = 0; i < list->rowCount(); ++i) {
            QStringList columns;
            for (int c = 0; c < 4; ++c) columns << list->index(i, c).data().toString();
            out << columns.join('|');
        }
        return out;
    }
    QStringList listEntries(const char* name) {
        QStringList out;
        auto* list = find<QListWidget>(name);
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }

    QTemporaryDir dir;
    ScriptedPrompts prompts;
    std::unique_ptr<MainWindow> window;
};

TEST_F(SetupPageTest, RefusedInputShowsOneMessageAndChangesNothing) {
    // A valid sample is created first, so the later " Well 4 " case has a name to collide with
    // once it is trimmed.
    type("Well 4", "Tap 1", "North");
    click("buCreateNormal");
    ASSERT_TRUE(prompts.calls.empty());
    // Creating a sample switches to tab 1, so tab 0 is chosen again; the loop then checks that
    // each refusal stays on tab 0.
    find<QTabWidget>("SSTab1")->setCurrentIndex(0);

    struct Case {
        QString name, specific, general;
        const char* button;
        QStringList pumps;
        PromptIcon icon;
        QString title;
        QString text;
    };
    // Each case must produce exactly one message. The euro name in the fourth case passes, so only
    // the '<' in its specific location is reported. The last case, with all boxes empty, is
    // refused, while boxes holding zeros are accepted in the final test.
    const Case cases[] = {
        {"   ",
         "Tap",
         "North",
         "buCreateNormal",
         {},
         PromptIcon::Exclamation,
         "KOLVWARE v5",
         "Please input a Sample Name."},
        // A character Windows-1252 cannot store, or a pasted control character, is refused and
        // named; the euro sign is stored.
        {"Well \u2713",
         "Tap",
         "North",
         "buCreateNormal",
         {},
         PromptIcon::Information,
         "KOLV-WARE",
         "Your Sample Name contains a character that KOLV-WARE cannot store: U+2713.  Please "
         "reenter a Sample Name without it."},
        {"Ctl\x1b[31mRed\tTab",
         "Tap",
         "North",
         "buCreateNormal",
         {},
         PromptIcon::Information,
         "KOLV-WARE",
         "Your Sample Name contains a character that KOLV-WARE cannot store: U+001B (a control "
         "character).  Please reenter a Sample Name without it."},
        {"Well \u20ac",
         "Tap<2",
         "North",
         "buCreateZIP",
         {"30"},
         PromptIcon::Information,
         "KOLV-WARE",
         "Your Specific Location" + kReserved +
             "Specific Location that does contain any of these characters."},
        {"Well 5",
         "Tap",
         "",
         "buCreateNormal",
         {},
         PromptIcon::Exclamation,
         "KOLVWARE v5",
         "Please input a General Location."},
        {" Well 4 ",
         "Tap",
         "North",
         "buCreateZIP",
         {"30"},
         PromptIcon::Exclamation,
         "KOLVWARE v5",
         "You have already used this sample name.  Each sample name must be unique.  Please enter "
         "a new sample name."},
        {"Well 5",
         "Tap",
         "North",
         "buCreateZIP",
         {"30", "1x"},
         PromptIcon::Exclamation,
         "KOLVWARE v5",
         "You have entered an invalid pump time for this ZIP file.  Pump times music be numeric "
         "entries (in minutes).  Please reenter the pump time in slot 2"},
        {"Well 5",
         "Tap",
         "North",
         "buCreateZIP",
         {},
         PromptIcon::Exclamation,
         "KOLVWARE v5",
         "When creating a ZIP file, you must enter pump times.  A pump time is the time in "
         "minutes between when a well begins pumping and when the water sample is taken.  You "
         "must have between one and six pump times in your ZIP file.  Please enter them now."},
    };
    // The document and the listing are captured once, and every refusal must leave both exactly as
    // they were.
    const std::string document(window->controller().document());
    const QStringList listed = rows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Clearing the calls first means messages() holds only what this click produced.
        prompts.calls.clear();
        type(c.name, c.specific, c.general);
        typePumpTimes(c.pumps);
        // What was typed is recorded so it can be compared after the refusal, because a successful
        // ZIP creation rewrites the boxes.
        const QStringList typedPumps = pumpBoxes();
        click(c.button);
        const auto messages = prompts.messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].icon, c.icon);
        EXPECT_EQ(messages[0].title, c.title);
        EXPECT_EQ(messages[0].text, c.text);
        EXPECT_EQ(window->controller().document(), document);
        EXPECT_EQ(rows(), listed);
        EXPECT_EQ(pumpBoxes(), typedPumps);  // the boxes keep what was typed
        EXPECT_EQ(find<QTabWidget>("SSTab1")->currentIndex(), 0);
    }
    // Only the first, successful sample added a location; the refused "Tap<2" and "Tap" are not
    // listed.
    EXPECT_EQ(listEntries("lsSpecificLoc"), QStringList{"Tap 1"});
}

TEST_F(SetupPageTest, CreatedSamplesAreListedShownAndSavedAsTyped) {
    // In the expected headers below, calendar(1)'s date is the fourth field and the listed date,
    // calendar(0)'s is the fifth and calendar(2)'s is the sixth.
    find<QCalendarWidget>("calendar(0)")->setSelectedDate(QDate(2026, 3, 4));
    find<QCalendarWidget>("calendar(1)")->setSelectedDate(QDate(2026, 3, 14));
    find<QCalendarWidget>("calendar(2)")->setSelectedDate(QDate(2027, 1, 2));
    find<QComboBox>("cbTime")->setCurrentIndex(33);  // 08:15
    // Judging by the expected headers, opTemp(3) is saved as "36 C" and opTemp(0) as "12 C".
    find<QRadioButton>("opTemp(3)")->setChecked(true);
    find<QCheckBox>("ckUseFamilyCodes")->setChecked(true);

    // A normal sample: stored trimmed, listed as typed, the pump-time boxes left alone.
    type(" Well 4 ", "Tap 1", " North ");
    // A pump time is typed even for a normal sample, to show that its boxes are left alone.
    typePumpTimes({"5"});
    click("buCreateNormal");
    EXPECT_TRUE(prompts.calls.empty());
    const AppState& s = window->state();
    // The working pointer must be the offset of the new sample's start marker in the document
    // text.
    const std::size_t normal = window->controller().document().find("~<START SAMPLE~Well 4>");
    ASSERT_NE(normal, std::string::npos);
    EXPECT_EQ(s.Working.workingPointer, normal);
    EXPECT_FALSE(s.Working.zipSampleFlag);
    EXPECT_EQ(s.Working.familyCodeMode, kolv::FamilyCodeMode::On);
    EXPECT_TRUE(s.DirtyFlag);
    EXPECT_EQ(find<QTabWidget>("SSTab1")->currentIndex(), 1);
    EXPECT_EQ(pumpBoxes(), (QStringList{"5", "", "", "", "", ""}));
    EXPECT_EQ(box("txSampleName")->text(), " Well 4 ");  // the boxes keep their contents

    // A ZIP sample: the pump times checked, normalised, compacted and sorted.
    find<QCheckBox>("ckUseFamilyCodes")->setChecked(false);
    find<QRadioButton>("opTemp(0)")->setChecked(true);
    type("Well 5", "Tap 2", "North");
    // Blanks are dropped, "-60" becomes 60, and the values are sorted ascending and written back
    // with a leading space. The stored integers hold 12 for "12.5", so the count is 4 and the
    // times are {12, 30, 60, 90, 0, 0}.
    typePumpTimes({"90", "", "30", "-60", "", "12.5"});
    click("buCreateZIP");
    EXPECT_TRUE(prompts.calls.empty());
    EXPECT_EQ(pumpBoxes(), (QStringList{" 12.5", " 30", " 60", " 90", "", ""}));
    const std::size_t zip = window->controller().document().find("~<START SAMPLE~Well 5>");
    EXPECT_EQ(s.Working.workingPointer, zip);
    EXPECT_TRUE(s.Working.zipSampleFlag);
    EXPECT_EQ(s.Working.familyCodeMode, kolv::FamilyCodeMode::Zip);
    EXPECT_EQ(s.Working.pumpTimeCount, 4);
    EXPECT_EQ(s.Working.pumpTimes, (std::array<int, 6>{12, 30, 60, 90, 0, 0}));

    // Before saving, the listing shows the name and general location exactly as typed, spaces
    // included, and the date as year/month/day.
    EXPECT_EQ(rows(), (QStringList{" Well 4 |Tap 1| North |2026/03/14 08:15",
                                   "Well 5|Tap 2|North|2026/03/14 08:15"}));
    // The newly created sample's row is the current one.
    EXPECT_EQ(find<QTreeView>("lsvBR")->currentIndex().row(), 1);  // the new sample's row
    EXPECT_EQ(listEntries("lsSpecificLoc"), (QStringList{"Tap 1", "Tap 2"}));
    EXPECT_EQ(listEntries("lsGeneralLoc"), QStringList{"North"});

    // Saved, the file holds exactly the two blocks before the trailer.
    kolv::SampleHeader first{"Well 4", "North", "Tap 1", "3/14/2026", "3/4/2026", "1/2/2027",
                             "08:15",  "36 C",  true,    false,       0,          {}};
    kolv::SampleHeader second{"Well 5",   "North",    "Tap 2", "3/14/2026",
                              "3/4/2026", "1/2/2027", "08:15", "12 C",
                              false,      true,       4,       {12, 30, 60, 90, 0, 0}};
    // The expected file is a new document stamped with the fixed clock, with both sample blocks
    // inserted before the last occurrence of the trailer and the save suffix appended.
    std::string expected = kolv::NewDocument("2026/12/12", "09:30");
    expected.insert(expected.rfind(kolv::kTrailer),
                    kolv::SampleBlock(first) + kolv::SampleBlock(second));
    expected += kolv::kSaveSuffix;
    const QString path = dir.filePath("new.kv5");
    // The scripted prompts answer the save dialog with this path.
    prompts.fileNames = {path};
    window->controller().save();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), expected);

    // Reopened, the file lists both samples and shows the first.
    ASSERT_TRUE(window->controller().openPath(path));
    EXPECT_EQ(rows(), (QStringList{"Well 4|Tap 1|North|3/14/2026 08:15",
                                   "Well 5|Tap 2|North|3/14/2026 08:15"}));
    EXPECT_EQ(s.Working.workingPointer, normal);

    // A click on an earlier location copies it into its box.
    auto* locations = find<QListWidget>("lsSpecificLoc");
    // Mouse events on a list go to its viewport, so the click is sent to the centre of item 1,
    // "Tap 2".
    const QRect rect = locations->visualItemRect(locations->item(1));
    QTest::mouseClick(locations->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(box("txSpecificLoc")->text(), "Tap 2");
}

TEST_F(SetupPageTest, CalendarsMoveByDayAndWeekAndHandOverTheStoredForm) {
    auto* calendar = find<QCalendarWidget>("calendar(1)");
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 12, 12));  // today at start-up
    auto* days = calendar->findChild<QTableView*>();
    ASSERT_NE(days, nullptr);
    days->setFocus();
    // Starting from 2026-12-12, Right gives 13, Down twice gives 27, and Left gives 26.
    QTest::keyClick(days, Qt::Key_Right);
    QTest::keyClick(days, Qt::Key_Down);
    QTest::keyClick(days, Qt::Key_Down);
    QTest::keyClick(days, Qt::Key_Left);
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 12, 26));
    // Down moves one more week, from December 26 to 2027-01-02.
    QTest::keyClick(days, Qt::Key_Down);  // into the next month and year
    EXPECT_EQ(calendar->selectedDate(), QDate(2027, 1, 2));

    type("Dated", "Tap", "North");
    click("buCreateNormal");
    // The chosen date is stored in month/day/year form, without leading zeros, as the CD field.
    EXPECT_NE(window->controller().document().find("~<CD~1/2/2027>ECD~"), std::string::npos);
}

TEST_F(SetupPageTest, MonthArrowsAndMenusMoveTheDateThatIsStored) {
    auto* calendar = find<QCalendarWidget>("calendar(2)");
    calendar->setSelectedDate(QDate(2027, 1, 31));
    auto* next = calendar->findChild<QToolButton*>("qt_calendar_nextmonth");
    auto* previous = calendar->findChild<QToolButton*>("qt_calendar_prevmonth");
    ASSERT_NE(next, nullptr);
    ASSERT_NE(previous, nullptr);
    // Moving forward from January 31 keeps the day but clamps it to February's length, giving
    // February 28.
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(calendar->selectedDate(), QDate(2027, 2, 28));
    QTest::mouseClick(previous, Qt::LeftButton);
    // Stepping back twice keeps the clamped 28, giving January 28 and then 2026-12-28.
    QTest::mouseClick(previous, Qt::LeftButton);
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 12, 28));
    // Changing the page to February 2028 also keeps day 28 and moves the selection with it.
    calendar->setCurrentPage(2028, 2);  // what the month and year menus do
    EXPECT_EQ(calendar->selectedDate(), QDate(2028, 2, 28));
    EXPECT_EQ(calendar->monthShown(), 2);

    type("Kept", "Tap", "North");
    click("buCreateNormal");
    // The date that ends up stored is the one the month moves last selected, 2/28/2028 in the SU
    // field.
    EXPECT_NE(window->controller().document().find("~<SU~2/28/2028>ESU~"), std::string::npos);
}

TEST_F(SetupPageTest, BoxesOfZerosMakeAZipSampleWithoutPumpTimes) {
    type("Zeros", "Tap", "North");
    // "0", "-0" and "0.0" all count as zero, and zeros are dropped like blanks.
    typePumpTimes({"0", "0", "-0", "0.0", "", ""});
    click("buCreateZIP");
    EXPECT_TRUE(prompts.calls.empty());
    // Every box ends up cleared, and unlike all-empty boxes this is not refused: a ZIP sample is
    // made with zero pump times.
    EXPECT_EQ(pumpBoxes(), (QStringList{"", "", "", "", "", ""}));
    EXPECT_TRUE(window->state().Working.zipSampleFlag);
    EXPECT_EQ(window->state().Working.pumpTimeCount, 0);
    // A pump-time count of zero is written into the document as the NP field.
    EXPECT_NE(window->controller().document().find("~<NP~0>ENP~"), std::string::npos);
}

}  // namespace
