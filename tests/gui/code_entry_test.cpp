// Reaction-code entry in the real window: the code menu of a right-clicked day cell, the row
// written into the tester's slots after every right-click, the once-per-run two-code warning,
// and the row colours of the three aggressivity classes.

#include <optional>

#include <QAction>
#include <QApplication>

#include "entry/reaction_codes.h"
#include "tests/gui/grid_window.h"

namespace {

using kolv::TesterType;

constexpr int kRemove = kolv::kRemoveEntry;
constexpr int Code(int item) { return kolv::kFirstCodeEntry + item; }

const QString kTwoCodes = QStringLiteral(
    "You can only enter two Reaction Codes on any given day for an individual KOLV.  If you have "
    "entered a code in error, right-click the code and select 'Remove Reaction Code'.  You can "
    "then re-enter the Reaction Code(s) you just deleted.");

class CodeEntryTest : public GridWindowTest {
  protected:
    // A right-click on day `day` of row `row` with the popup answered by `choice`.
    void enter(int row, int day, std::optional<int> choice) {
        prompts.popupChoices.push_back(choice);
        clickCell(row * 10 + day - 1);
    }

    // The six slots of tester `type`-`number` as "dayCODE", free ones included.
    std::string readings(TesterType type, int number) {
        const std::string rec = record(type, number);
        std::string out;
        for (int k = 1; k <= 6; ++k) {
            if (!out.empty()) out += ' ';
            out += field(rec, "D" + std::to_string(k)) + field(rec, "R" + std::to_string(k));
        }
        return out;
    }

    const RecordedPrompt& lastPopup() {
        for (auto it = prompts.calls.rbegin(); it != prompts.calls.rend(); ++it) {
            if (it->kind == RecordedPrompt::Kind::Popup) return *it;
        }
        static const RecordedPrompt none{};
        ADD_FAILURE() << "no popup";
        return none;
    }
    // The codes the last popup offered, and whether it offered "Remove Reaction Code".
    std::string offered() {
        const auto& items = lastPopup().items;
        std::string out = items.at(0).enabled ? "remove:" : "-:";
        for (std::size_t i = kolv::kFirstCodeEntry; i < items.size(); ++i) {
            if (!items[i].visible || !items[i].enabled) continue;
            out += ' ';
            out += items[i].text.toStdString();
        }
        return out;
    }
    void focusWindow() {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // The two letters of a code typed on `cell`, as keys.
    void typeCode(QLabel* cell, const QString& code) {
        for (const QChar letter : code) QTest::keyClick(cell, letter.toLatin1());
    }
    std::string cells(int row) {
        std::string out;
        for (const std::string& c : rowCaptions(row)) out += c + ",";
        return out;
    }
};

struct Step {
    int day;
    std::optional<int> choice;
};
struct Case {
    const char* name;
    TesterType type;
    std::vector<Step> steps;  // the last one shows the menu checked
    const char* offered;
    const char* cells;
    const char* readings;
};
// Code entries on row 0 of a new tester, and what the menu, the cells and the slots show after
// them.
std::vector<Case> MenuCases() {
    return {
        {"SRB locks after one code",
         TesterType::SRB,
         {{4, Code(1)}, {5, std::nullopt}},
         "-:",
         ",,,BT,,,,,,,",
         "04BT 00XX 00XX 00XX 00XX 00XX"},
        {"SRB on an empty cell",
         TesterType::SRB,
         {{4, std::nullopt}},
         "-: BB BT",
         ",,,,,,,,,,",
         "00XX 00XX 00XX 00XX 00XX 00XX"},
        {"IRB BC on day 2, BG FO on day 3",
         TesterType::IRB,
         {{2, Code(0)}, {3, Code(1)}, {3, Code(5)}, {6, std::nullopt}},
         "-: BL BR CL GC RC DG",
         ",BC,BG FO,,,,,,,,",
         "02BC 03BG 03FO 00XX 00XX 00XX"},
        {"IRB with six codes offers none",
         TesterType::IRB,
         {{1, Code(0)},
          {2, Code(1)},
          {3, Code(2)},
          {4, Code(3)},
          {5, Code(4)},
          {6, Code(5)},
          {7, std::nullopt}},
         "-:",
         "BC,BG,BL,BR,CL,FO,,,,,",
         "01BC 02BG 03BL 04BR 05CL 06FO"},
        {"a full SLYM cell only offers removal",
         TesterType::SLYM,
         {{2, Code(0)}, {2, Code(1)}, {2, std::nullopt}},
         "remove:",
         ",DS SR,,,,,,,,,",
         "02DS 02SR 00XX 00XX 00XX 00XX"},
        {"removing day 2 shifts the later codes down",
         TesterType::IRB,
         {{2, Code(0)}, {5, Code(1)}, {7, Code(2)}, {2, kRemove}},
         "remove: BR CL FO GC RC DG",  // the menu as it stood before the removal
         ",,,,BG,,BL,,,,",
         "05BG 07BL 00XX 00XX 00XX 00XX"},
    };
}

TEST_F(CodeEntryTest, MenuStatesAndSlotsFollowEveryRightClick) {
    for (const Case& c : MenuCases()) {
        SCOPED_TRACE(c.name);
        SetUp();
        open({Sample("Well 4", "22 C")});
        add(c.type);
        for (const Step& step : c.steps) enter(0, step.day, step.choice);
        EXPECT_TRUE(prompts.allUsed());
        EXPECT_EQ(offered(), c.offered);
        EXPECT_EQ(cells(0), c.cells);
        EXPECT_EQ(readings(c.type, 1), c.readings);
        EXPECT_EQ(lastPopup().items.at(1).separator, true);
    }
}

// The same entries typed on the focused cell: a code's two letters where the menu chose the code,
// Delete where it chose "Remove Reaction Code"; no menu opens.
TEST_F(CodeEntryTest, TypedCodesFollowTheMenuRules) {
    for (const Case& c : MenuCases()) {
        SCOPED_TRACE(c.name);
        SetUp();
        open({Sample("Well 4", "22 C")});
        add(c.type);
        focusWindow();
        const auto codes = kolv::ReactionCodesOf(c.type);
        bool lowerCase = false;
        for (const Step& step : c.steps) {
            if (!step.choice) continue;
            QLabel* cell = find<QLabel>(at("lbRC", step.day - 1));
            cell->setFocus();
            if (*step.choice == kRemove) {
                QTest::keyClick(cell, Qt::Key_Delete);
                continue;
            }
            const std::string code(codes[static_cast<std::size_t>(*step.choice - Code(0))]);
            lowerCase = !lowerCase;
            typeCode(cell, lowerCase ? QString::fromStdString(code).toLower()
                                     : QString::fromStdString(code));
        }
        EXPECT_EQ(cells(0), c.cells);
        EXPECT_EQ(readings(c.type, 1), c.readings);

        // Where the last step only looked at the menu, the keys refuse what it did not offer.
        if (!c.steps.back().choice) {
            QLabel* last = find<QLabel>(at("lbRC", c.steps.back().day - 1));
            const std::string entered(doc());
            for (const std::string_view code : codes) {
                if (std::string(c.offered).find(" " + std::string(code)) != std::string::npos) {
                    continue;
                }
                typeCode(last, QString::fromLatin1(code.data(), static_cast<int>(code.size())));
                EXPECT_EQ(doc(), entered) << code;
                EXPECT_EQ(cells(0), c.cells) << code;
            }
        }
        for (const RecordedPrompt& call : prompts.calls) {
            EXPECT_NE(call.kind, RecordedPrompt::Kind::Popup);
        }
    }
}

// A first letter waits in the cell until the second comes or Escape drops it; a letter that
// makes no code the menu would offer is refused; a full cell warns once per run; Delete and
// Backspace empty the cell; Enter moves to the same day of the next row.
TEST_F(CodeEntryTest, KeysWaitRefuseRemoveAndMoveRows) {
    open({Sample("Well 4", "22 C")});
    add(TesterType::IRB, 2);
    focusWindow();
    QLabel* first = find<QLabel>(at("lbRC", 0));
    first->setFocus();
    const auto pending = [&](QLabel* cell) { return cell->property("pendingLetter").toString(); };
    const std::string opened(doc());

    QTest::keyClick(first, Qt::Key_X);  // no IRB code starts with X
    EXPECT_EQ(pending(first), "");
    QTest::keyClick(first, Qt::Key_B);
    EXPECT_EQ(pending(first), "B");
    EXPECT_EQ(doc(), opened);
    QTest::keyClick(first, Qt::Key_Escape);
    EXPECT_EQ(pending(first), "");
    QTest::keyClick(first, Qt::Key_C);  // C alone starts CL: waits, then C C is no code
    QTest::keyClick(first, Qt::Key_C);
    EXPECT_EQ(pending(first), "");
    EXPECT_EQ(doc(), opened);

    typeCode(first, "bc");
    EXPECT_EQ(cells(0), "BC,,,,,,,,,,");
    EXPECT_EQ(readings(TesterType::IRB, 1), "01BC 00XX 00XX 00XX 00XX 00XX");
    EXPECT_EQ(window->state().SelectedTester, 0);
    EXPECT_EQ(find<QAction>("mnuUndo")->text(), "&Undo Enter Reaction Code");
    QLabel* second = find<QLabel>(at("lbRC", 1));
    second->setFocus();
    typeCode(second, "BC");  // used on day 1
    EXPECT_EQ(cells(0), "BC,,,,,,,,,,");
    typeCode(first, "BG");
    EXPECT_EQ(cells(0), "BC BG,,,,,,,,,,");

    // A full cell: the first letter brings the warning, once in the run.
    QTest::keyClick(first, Qt::Key_F);
    QTest::keyClick(first, Qt::Key_F);
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0].text, kTwoCodes);
    EXPECT_TRUE(window->state().TwoCodeWarningShown);

    QTest::keyClick(first, Qt::Key_Backspace);
    EXPECT_EQ(cells(0), ",,,,,,,,,,");
    EXPECT_EQ(readings(TesterType::IRB, 1), "00XX 00XX 00XX 00XX 00XX 00XX");
    typeCode(second, "rc");
    QTest::keyClick(second, Qt::Key_Delete);
    EXPECT_EQ(doc(), opened);

    // Enter: the same day of the next row, which becomes the selected tester; the last row keeps
    // the focus. It opens no menu.
    QTest::keyClick(second, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), find<QLabel>(at("lbRC", 11)));
    EXPECT_EQ(window->state().SelectedTester, 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    EXPECT_EQ(QApplication::focusWidget(), find<QLabel>(at("lbRC", 11)));
    EXPECT_EQ(prompts.calls.size(), 1u);
}

TEST_F(CodeEntryTest, EachCodeOfTheMenuSaysWhatItMeans) {
    open({Sample("Well 4", "22 C")});
    add(TesterType::IRB);
    enter(0, 1, std::nullopt);
    const auto& items = lastPopup().items;
    EXPECT_EQ(items.at(kolv::kRemoveEntry).detail, "");
    EXPECT_EQ(items.at(kolv::kFirstCodeEntry).text, "BC");
    EXPECT_EQ(items.at(kolv::kFirstCodeEntry).detail, "Brown Cloudy");
    EXPECT_EQ(items.at(kolv::kFirstCodeEntry + 1).detail, "Brown Gel");
}

TEST_F(CodeEntryTest, FullCellWarnsOncePerRunAndLeftClickOnlySelects) {
    open({Sample("Well 4", "22 C")});
    add(TesterType::SLYM, 2);
    enter(0, 2, Code(0));
    enter(0, 2, Code(1));
    EXPECT_TRUE(prompts.messages().empty());
    prompts.answers = {PromptAnswer::Ok};
    enter(0, 2, std::nullopt);
    enter(0, 2, std::nullopt);
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0].text, kTwoCodes);
    EXPECT_EQ(prompts.messages()[0].title, "KOLV-WARE v5");
    EXPECT_EQ(prompts.messages()[0].icon, PromptIcon::Exclamation);
    EXPECT_TRUE(window->state().TwoCodeWarningShown);
    // Once shown, the warning stays away for the rest of the run, also in another row.
    enter(1, 4, Code(0));
    enter(1, 4, Code(1));
    enter(1, 4, std::nullopt);
    EXPECT_EQ(prompts.messages().size(), 1u);

    // A left-click selects the row and nothing else.
    const std::string before(doc());
    const std::size_t popups = prompts.calls.size();
    select(0);
    clickCell(13, Qt::LeftButton);
    EXPECT_EQ(window->state().SelectedTester, 1);
    EXPECT_TRUE(find<QAbstractButton>(at("opRecSel", 1))->isChecked());
    EXPECT_FALSE(find<QAbstractButton>(at("opRecSel", 0))->isChecked());
    EXPECT_EQ(prompts.calls.size(), popups);
    EXPECT_EQ(doc(), before);
    EXPECT_EQ(cells(1), ",,,DS SR,,,,,,,");
}

// The keyboard does what the mouse does: the arrow keys move between the day cells and select the
// row they reach, scrolling the grid past its last row; Space, Shift+F10 or the menu key open the
// code menu of the cell.
TEST_F(CodeEntryTest, CodesAreEnteredFromTheKeyboard) {
    open({Sample("Well 4", "22 C")});
    add(TesterType::IRB, 11);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QLabel* first = find<QLabel>(at("lbRC", 0));
    first->setFocus();
    ASSERT_TRUE(first->hasFocus());

    QTest::keyClick(first, Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), find<QLabel>(at("lbRC", 11)));
    EXPECT_EQ(window->state().SelectedTester, 1);
    prompts.popupChoices = {Code(0), std::nullopt, Code(0)};
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    const std::string code = rowCaptions(1)[1];
    ASSERT_FALSE(code.empty());
    EXPECT_EQ(cells(1), "," + code + ",,,,,,,,,");
    EXPECT_NE(readings(TesterType::IRB, 2).find(code), std::string::npos);
    const std::string entered(doc());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10, Qt::ShiftModifier);  // unchosen
    EXPECT_EQ(doc(), entered);

    // Down from the tenth row scrolls one tester on; the focus stays in the bottom row.
    for (int i = 0; i < 9; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), find<QLabel>(at("lbRC", 91)));
    EXPECT_EQ(place()->value(), 1);
    EXPECT_EQ(window->state().SelectedTester, 10);
    EXPECT_EQ(find<QLabel>(at("lbIDNum", 9))->text(), "11");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Menu);
    EXPECT_EQ(rowCaptions(9)[1], code);
    EXPECT_NE(readings(TesterType::IRB, 11).find(code), std::string::npos);
    EXPECT_TRUE(prompts.popupChoices.empty());
}

TEST_F(CodeEntryTest, RowsTakeTheColourOfTheirClass) {
    const QColor high(255, 150, 150), medium(255, 255, 150), low(150, 255, 150),
        white(255, 255, 255);
    open({Sample("Well 4", "22 C"), Sample("Well 5", "22 C")});
    add(TesterType::IRB, 3);
    // IRB at 22 C: high before day 6, medium before day 9, low from day 9.
    enter(0, 2, Code(0));
    enter(1, 6, Code(0));
    enter(2, 9, Code(0));
    enter(2, 10, std::nullopt);  // a menu closed without a choice keeps the row as it is
    auto colour = [&](int cell) {
        return find<QLabel>(at("lbRC", cell))->palette().color(QPalette::Window);
    };
    auto check = [&] {
        struct Row {
            int row;
            int lastColoured;  // the first reaction day
            QColor colour;
        };
        for (const Row& r : {Row{0, 2, high}, Row{1, 6, medium}, Row{2, 9, low}}) {
            SCOPED_TRACE(r.row);
            for (int day = 1; day <= 10; ++day) {
                EXPECT_EQ(colour(r.row * 10 + day - 1), day <= r.lastColoured ? r.colour : white)
                    << day;
            }
        }
    };
    check();
    // The grid fill colours the same way when the sample is shown again.
    const std::size_t first = window->state().Working.workingPointer;
    ASSERT_TRUE(window->controller().setWorkingSample(doc().find("~<START SAMPLE~Well 5>")));
    ASSERT_TRUE(window->controller().setWorkingSample(first));
    check();
    // Removing the only code leaves the row white.
    enter(0, 2, kRemove);
    for (int day = 1; day <= 10; ++day) EXPECT_EQ(colour(day - 1), white) << day;
}

}  // namespace
