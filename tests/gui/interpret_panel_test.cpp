// The "Interpret" page in the real main window: what Interpret shows for the selected tester,
// the risk figures on request, the help message when no visible row is selected, and what
// EraseInterp keeps.

#include "interpret/interpret_panel.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "app/main_window.h"
#include "entry/document_edits.h"
#include "entry/reaction_codes.h"
#include "entry/tester_grid_model.h"
#include "entry/working_sample.h"
#include "tests/support/scripted_prompts.h"

namespace {

using kolv::TesterType;

const QString kHelpTitle = QStringLiteral("KOLV-WARE v5 Help");
const QString kHelpText = QStringLiteral(
    "Please indicate which KOLV you want to interpret by selecting a line.  To do so, click the "
    "circle to the left of the KOLV name.  The filled-in circle indicates which KOLV is being "
    "interpreted.");

const QString kBC = QStringLiteral("BC - Brown Cloudy - Iron oxidizing bacteria;");
const QString kRC = QStringLiteral("RC - Red Cloudy - Enteric bacteria most active;");

// What the panel shows, field by field.
struct Shown {
    QString aggressivity, population, familyCode, reactions, corrosion, plugging, health;
    friend bool operator==(const Shown&, const Shown&) = default;
};

// The panel after an interpretation without risks.
Shown Tester(const QString& aggressivity, const QString& population, const QString& familyCode,
             const QString& reactions) {
    return {aggressivity, population, familyCode, reactions, {}, {}, {}};
}

std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << "{agg '" << s.aggressivity.toStdString() << "', pop '"
               << s.population.toStdString() << "', code '" << s.familyCode.toStdString()
               << "', lines '" << s.reactions.toStdString() << "', risks '"
               << s.corrosion.toStdString() << "' '" << s.plugging.toStdString() << "' '"
               << s.health.toStdString() << "'}";
}

// The sample "Well 4" at 22 C with, in display order:
//   0 IRB-01  BC on day 2, BC RC on day 4
//   1 IRB-02  DY on day 3 (a code of another type)
//   2 IRB-03  no reaction
//   3 SRB-01  BB on day 3
//   4 NA1-01  QP on day 1 (a spare type)
class InterpretPanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window = std::make_unique<MainWindow>(
            prompts, dir.path(), [] { return QDateTime(QDate(2026, 12, 12), QTime(9, 30)); });
        window->show();
        // A copy: the window locks the file it opens, and other tests open the fixture too.
        const QString copy = dir.filePath(QStringLiteral("well4.kv5"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(KOLV_TEST_DATA_DIR "/well4.kv5"), copy));
        ASSERT_TRUE(window->controller().openPath(copy));
        for (TesterType type :
             {TesterType::IRB, TesterType::IRB, TesterType::SRB, TesterType::NA1}) {
            addTester(type);
        }
        setDays({TesterType::IRB, 1}, {{2, "BC"}, {4, "BC RC"}});
        setDays({TesterType::IRB, 2}, {{3, "DY"}});
        setDays({TesterType::SRB, 1}, {{3, "BB"}});
        setDays({TesterType::NA1, 1}, {{1, "QP"}});
        ASSERT_EQ(kolv::ListTesters(doc(), pointer()).size(), 5u);
    }

    DocumentController& controller() { return window->controller(); }
    std::string_view doc() { return controller().document(); }
    std::size_t pointer() { return controller().workingPointer(); }

    void addTester(TesterType type) {
        ASSERT_TRUE(controller().apply(kolv::AddTester(doc(), controller().workingSample(), type)));
    }

    void setDays(const kolv::TesterKey& tester,
                 std::initializer_list<std::pair<int, const char*>> days) {
        kolv::DayCells cells;
        for (const auto& [day, caption] : days) cells[static_cast<std::size_t>(day - 1)] = caption;
        ASSERT_TRUE(controller().apply(kolv::EnterRCodesIntoFile(doc(), pointer(), tester, cells)));
    }

    template <typename T>
    T* find(const char* name) {
        T* widget = window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    InterpretPanel* panel() { return find<InterpretPanel>("InterpretPanel"); }

    void clickInterpret() { QTest::mouseClick(find<QPushButton>("buInterpret"), Qt::LeftButton); }

    void interpretTester(int ordinal) {
        controller().setSelectedTester(ordinal);
        clickInterpret();
    }

    Shown shown() {
        auto text = [&](const char* name) { return find<QLineEdit>(name)->text(); };
        return {text("txAgg"),   text("txPop"),
                text("txRCode"), find<QPlainTextEdit>("lbRCodeInterp")->toPlainText(),
                text("txCorr"),  text("txPlug"),
                text("txHeal")};
    }

    QTemporaryDir dir;
    ScriptedPrompts prompts;
    std::unique_ptr<MainWindow> window;
};

TEST_F(InterpretPanelTest, ShowsEveryCaptionOfThePage) {
    QStringList captions;
    for (const QLabel* label : panel()->findChildren<QLabel*>()) captions << label->text();
    for (const char* caption :
         {"Aggressivity:", "Population (est.):", "Family Code:",
          "Interpretation of Reaction Pattern Sequence:", "Corrosion:", "Plugging:", "Health Risk:",
          "T = Thousands, M = Millions and B = Billions (in populaton values)",
          "Click the \"Interpret\" button for an interpretation of the reactions of the Selected "
          "KOLV.",
          "Check this box to include an estimate of corrosion, plugging and health risks for the "
          "entire sample.  Make sure all KOLVs have had a chance to go positive."}) {
        EXPECT_TRUE(captions.contains(QString::fromUtf8(caption))) << caption;
    }
    EXPECT_EQ(find<QLabel>("Label27")->text(), "Family Code:");
    EXPECT_TRUE(find<QLabel>("Label32")->text().startsWith("Check this box"));
    EXPECT_TRUE(find<QCheckBox>("ckRisks")->text().isEmpty());
    EXPECT_TRUE(find<QPushButton>("buInterpret")->isEnabled());
    EXPECT_EQ(find<QPushButton>("buInterpret")->text(), "Interpret");
}

TEST_F(InterpretPanelTest, InterpretsTheSelectedRowAndChangesNothing) {
    const std::string before(doc());
    const bool dirty = controller().state().DirtyFlag;
    struct Row {
        int tester;
        Shown expected;
    };
    const Row rows[] = {
        // BC on day 2, BC RC on day 4 at 22 C: every code in day order, one line each.
        {0, Tester("High Aggressivity", " 141 T cfu/ml", "BC BC RC ",
                   kBC + "\n" + kBC + "\n" + kRC + "\n")},
        // A code of another type is listed but has no line: the type's not-detected text.
        {1, Tester("High Aggressivity", " 35.3 T cfu/ml", "DY ", "IRB not detected")},
        {2, Tester("", "No Time Lag", "", "IRB not detected")},
        {3,
         Tester("High Aggressivity", " 46.6 T cfu/ml", "BB ",
                "BB - Black in KOLV Base - Anaerobic SRB dominate in deeply set porous media;\n")},
        // A spare type: only the population field speaks.
        {4, Tester("", "No Time Lag", "", "")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tester);
        interpretTester(row.tester);
        EXPECT_EQ(shown(), row.expected);
    }
    EXPECT_EQ(doc(), before);
    EXPECT_EQ(controller().state().DirtyFlag, dirty);
    EXPECT_TRUE(prompts.calls.empty());
}

TEST_F(InterpretPanelTest, RisksOfTheWholeSampleOnlyWhileTicked) {
    // Ticked through the text beside the check box: its highest figures over all testers, each
    // figure on its own (SRB BB day 3: 7.2; IRB BC day 2: 8.1; IRB RC day 4: 3.5).
    QTest::mouseClick(find<QLabel>("Label32"), Qt::LeftButton);
    ASSERT_TRUE(find<QCheckBox>("ckRisks")->isChecked());
    for (int tester : {0, 4}) {
        SCOPED_TRACE(tester);
        interpretTester(tester);
        const Shown s = shown();
        EXPECT_EQ(QStringList({s.corrosion, s.plugging, s.health}),
                  QStringList({" 7.2", " 8.1", " 3.5"}));
    }

    find<QCheckBox>("ckRisks")->click();
    interpretTester(0);
    const Shown s = shown();
    EXPECT_EQ(QStringList({s.corrosion, s.plugging, s.health}), QStringList({"", "", ""}));
    EXPECT_EQ(s.familyCode, "BC BC RC ");
}

TEST_F(InterpretPanelTest, HelpMessageWhenNoVisibleRowIsSelected) {
    interpretTester(0);
    const Shown before = shown();

    prompts.answers = {PromptAnswer::Ok, PromptAnswer::Ok};
    interpretTester(10);  // the row below the last visible one
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_I, Qt::ControlModifier);

    const auto messages = prompts.messages();
    ASSERT_EQ(messages.size(), 2u);
    for (const RecordedPrompt& message : messages) {
        EXPECT_EQ(message.icon, PromptIcon::Information);
        EXPECT_EQ(message.title, kHelpTitle);
        EXPECT_EQ(message.text, kHelpText);
        EXPECT_EQ(message.buttons, PromptButtons::Ok);
    }
    EXPECT_EQ(shown(), before);

    // Ctrl+I interprets like the button, and shows the page.
    auto* sideTabs = find<QTabWidget>("SSTab2");
    sideTabs->setCurrentIndex(0);
    controller().setSelectedTester(3);
    QTest::keyClick(window.get(), Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(shown().familyCode, "BB ");
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_EQ(prompts.messages().size(), 2u);
}

TEST_F(InterpretPanelTest, RowIsTheSelectedTesterLessTheGridsScrollValue) {
    // Twelve testers: the grid scrolls by up to two rows. IRB-01 to IRB-10 come first.
    for (int i = 0; i < 7; ++i) addTester(TesterType::IRB);
    setDays({TesterType::IRB, 10}, {{5, "BG"}});
    ASSERT_EQ(kolv::ListTesters(doc(), pointer()).size(), 12u);
    panel()->setGridTop(2);

    interpretTester(9);  // visible row 7: IRB-10
    EXPECT_EQ(shown().familyCode, "BG ");

    prompts.answers = {PromptAnswer::Ok};
    interpretTester(1);  // scrolled out of sight above
    EXPECT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(shown().familyCode, "BG ");
}

TEST_F(InterpretPanelTest, EraseKeepsOnlyTheFamilyCode) {
    find<QCheckBox>("ckRisks")->setChecked(true);
    interpretTester(0);
    ASSERT_FALSE(shown().aggressivity.isEmpty());

    // A code entry erases all but the family code.
    panel()->erase();
    EXPECT_EQ(shown(), (Shown{"", "", "BC BC RC ", "", "", "", ""}));

    // Selecting another tester empties the family code too: it belonged to the tester before.
    ASSERT_TRUE(controller().setWorkingSample(pointer()));  // the grid shows the added testers
    interpretTester(0);
    find<QRadioButton>("opRecSel(3)")->click();
    EXPECT_EQ(shown(), (Shown{"", "", "", "", "", "", ""}));

    // Showing a sample empties the family code too: it belonged to the tester shown before.
    interpretTester(0);
    ASSERT_TRUE(controller().setWorkingSample(pointer()));
    EXPECT_EQ(shown(), (Shown{"", "", "", "", "", "", ""}));
}

TEST_F(InterpretPanelTest, ASelectionLeftOnAnEmptyRowAsksForATester) {
    interpretTester(4);  // NA1-01, the last row
    ASSERT_TRUE(prompts.calls.empty());

    // The sample loses its last tester; the selection now points at an empty row.
    ASSERT_TRUE(controller().apply(kolv::DeleteTester(doc(), pointer(), {TesterType::NA1, 1})));
    ASSERT_TRUE(controller().setWorkingSample(pointer()));
    prompts.answers = {PromptAnswer::Ok};
    clickInterpret();

    const auto messages = prompts.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, kHelpTitle);
    EXPECT_EQ(messages[0].text, kHelpText);
    EXPECT_EQ(shown(), (Shown{"", "", "", "", "", "", ""}));
}

}  // namespace
