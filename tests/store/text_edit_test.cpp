/*
 * Tests TextEdit, an edit that holds a byte position, the bytes it expects to find there, the
 * bytes that replace them and a name. Apply checks the expected bytes and changes the text,
 * Inverse swaps the removed and inserted bytes, and MovedPosition carries a position across the
 * edit. ReplacementEdit, RemovalEdit, JoinedEdit and ComposedEdit build edits from a text or from
 * other edits. Each case works on a copy of a fixed text and compares bytes, so any change in how
 * edits are built or applied shows up as a byte difference.
 */
#include "store/text_edit.h"

#include <gtest/gtest.h>

#include <optional>

namespace kolv {
namespace {

// The text shared by the first tests is 21 bytes long: "~<A~abc>EA~" and a CR take bytes 0 to 11,
// "~<B~>EB~" and a CR take bytes 12 to 20. Position 21 is therefore the end.
const std::string kText = "~<A~abc>EA~\r~<B~>EB~\r";

TEST(TextEdit, AnEditAndItsInverseChangeEveryByteBack) {
    const struct {
        const char* name;
        TextEdit edit;
        std::string after;
    } cases[] = {
        {"insert in front", {0, "", "xy", "Insert"}, "xy" + kText},
        {"insert at the end", {kText.size(), "", "\r", {}}, kText + "\r"},
        {"remove", {4, "abc", "", {}}, "~<A~>EA~\r~<B~>EB~\r"},
        {"replace by longer",
         {5, "b", "\r\x80\xff", {}},
         "~<A~a\r\x80\xff"
         "c>EA~\r~<B~>EB~\r"},
        {"replace all", {0, kText, "z", {}}, "z"},
    };
    // Each case is a round trip. The edit is applied to a fresh copy and the size change is
    // checked, then the inverse must keep the name, invert back to an equal edit and restore kText
    // byte for byte.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = kText;
        // ASSERT is used because the comparisons that follow mean nothing on an unchanged text.
        ASSERT_TRUE(c.edit.Apply(text));
        EXPECT_EQ(text, c.after);
        // SizeChange is signed: inserted bytes minus removed bytes. For "replace all" that is 1 −
        // 21 = −20, so both sizes are cast to ptrdiff_t before subtracting.
        EXPECT_EQ(
            static_cast<std::ptrdiff_t>(text.size()) - static_cast<std::ptrdiff_t>(kText.size()),
            c.edit.SizeChange());
        const TextEdit back = c.edit.Inverse();
        EXPECT_EQ(back.name, c.edit.name);
        EXPECT_EQ(back.Inverse(), c.edit);
        ASSERT_TRUE(back.Apply(text));
        EXPECT_EQ(text, kText);
    }
}

TEST(TextEdit, AnEditMadeForAnotherTextIsRefused) {
    // Each edit is refused for a different reason: "abd" is expected where "abc" stands, "\rX" is
    // expected at byte 20 where only the final CR remains, and the position lies one past the end.
    for (const TextEdit& edit : {TextEdit{4, "abd", "x", {}}, TextEdit{20, "\rX", "", {}},
                                 TextEdit{kText.size() + 1, "", "x", {}}}) {
        std::string text = kText;
        EXPECT_FALSE(edit.Apply(text));
        // A refused Apply must leave the text untouched, not half changed.
        EXPECT_EQ(text, kText);
    }
    // A default edit and one that puts back the same bytes it removes both count as no-ops. The
    // extra parentheses keep the braces' comma out of the macro's arguments.
    EXPECT_TRUE(TextEdit{}.IsNoOp());
    EXPECT_TRUE((TextEdit{3, "ab", "ab", {}}.IsNoOp()));
}

TEST(TextEdit, PositionsBeforeStayAndPositionsBehindMove) {
    const TextEdit replace{10, "abcd", "xy", {}};  // bytes 10 to 13 become two
    const TextEdit insert{10, "", "xyz", {}};
    // Positions before 10 stay. Positions 10 to 13, inside the removed bytes, all collapse to 10.
    // From 14 on they shift by 2 − 4 = −2, so 14 becomes 12 and 100 becomes 98.
    const std::pair<std::size_t, std::size_t> replaced[] = {{0, 0},   {9, 9},   {10, 10}, {12, 10},
                                                            {13, 10}, {14, 12}, {100, 98}};
    for (const auto& [before, after] : replaced) {
        SCOPED_TRACE(before);
        EXPECT_EQ(replace.MovedPosition(before), after);
        // Only positions outside the replaced bytes map back exactly. Those inside all landed on
        // 10, so the inverse cannot tell them apart.
        if (before < 10 || before >= 14) {
            EXPECT_EQ(replace.Inverse().MovedPosition(after), before);
        }
    }
    // Text inserted at a position goes in front of what stood there.
    EXPECT_EQ(insert.MovedPosition(9), 9u);
    EXPECT_EQ(insert.MovedPosition(10), 13u);
    EXPECT_EQ(insert.Inverse().MovedPosition(13), 10u);
    // The inverse removes bytes 10 to 12, so 11, which lies inside them, falls back to 10.
    EXPECT_EQ(insert.Inverse().MovedPosition(11), 10u);
}

TEST(TextEdit, AReplacementKeepsOnlyTheBytesThatDiffer) {
    const std::string text = "~<CO~Pumped a>ECO~";
    const struct {
        const char* name;
        std::string value;
        TextEdit expected;
    } cases[] = {
        {"a letter typed", "Pumped ab", {13, "", "b", {}}},
        {"a letter taken back", "Pumped ", {12, "a", "", {}}},
        {"a word replaced", "Pumpxd a", {9, "e", "x", {}}},
        {"emptied", "", {5, "Pumped a", "", {}}},
        {"the same text", "Pumped a", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The 8 bytes at 5 ("Pumped a") are replaced by the value, but the bytes both sides share
        // at the front and back are left out. For "Pumpxd a" the front "Pump" (4) and the back "d
        // a" (3) are shared, which leaves "e" at 5 + 4 = 9 replaced by "x".
        const TextEdit edit = ReplacementEdit(text, 5, 8, c.value);
        EXPECT_EQ(edit, c.expected);
        std::string changed = text;
        ASSERT_TRUE(edit.Apply(changed));
        EXPECT_EQ(changed, "~<CO~" + c.value + ">ECO~");
    }
    EXPECT_EQ(RemovalEdit(text, 5, 7, "Cut"), (TextEdit{5, "Pumped ", "", "Cut"}));
    // A removal that starts at the end of the text finds nothing to remove and gives a no-op edit.
    EXPECT_TRUE(RemovalEdit(text, text.size(), 3).IsNoOp());
}

TEST(TextEdit, EditsOfOneTextJoinIntoOne) {
    const std::string text = "0123456789";
    // The edits are all made against the same original text and are given out of order, with a
    // no-op among them. The joined edit spans from the first start, 2, to the last end, 8, and
    // fills the gaps with the original bytes: "+" then "23" then "6" then "seven".
    const TextEdit joined = JoinedEdit(text,
                                       {TextEdit{7, "7", "seven", {}}, TextEdit{2, "", "+", {}},
                                        TextEdit{}, TextEdit{4, "45", "", {}}},
                                       "Joined");
    EXPECT_EQ(joined, (TextEdit{2, "234567", "+236seven", "Joined"}));
    std::string changed = text;
    ASSERT_TRUE(joined.Apply(changed));
    EXPECT_EQ(changed, "01+236seven89");

    // An edit that overlaps an earlier one is left out; nothing to join is no edit.
    EXPECT_EQ(JoinedEdit(text, {TextEdit{2, "234", "", {}}, TextEdit{3, "3", "x", {}}}),
              (TextEdit{2, "234", "", {}}));
    EXPECT_TRUE(JoinedEdit(text, {TextEdit{}, TextEdit{5, "5", "5", {}}}).IsNoOp());
}

// Two edits in a row compose into one when the second touches what the first inserted; the one
// edit makes the same text from the text before both, and its inverse gives that text back.
TEST(TextEdit, EditsThatTouchComposeIntoOne) {
    const std::string text = "~<CO~note>ECO~";
    const struct {
        const char* name;
        TextEdit first;
        TextEdit second;
        std::optional<std::string> result;  // nothing: the edits do not compose
    } cases[] = {
        {"typing on", {9, "", "s", "Type"}, {10, "", "!", {}}, "~<CO~notes!>ECO~"},
        {"typing in front", {9, "", "s", "Type"}, {9, "", "e", {}}, "~<CO~notees>ECO~"},
        {"erasing backwards", {8, "e", "", "Type"}, {7, "t", "", {}}, "~<CO~no>ECO~"},
        {"erasing what was typed and more",
         {9, "", "xy", "Type"},
         {8, "exy", "", {}},
         "~<CO~not>ECO~"},
        {"overwriting the selection",
         {5, "note", "memo", "Type"},
         {6, "em", "EM", {}},
         "~<CO~mEMo>ECO~"},
        {"typed and erased again", {9, "", "ab", "Type"}, {9, "ab", "", {}}, text},
        {"apart", {5, "", "x", "Type"}, {8, "e", "", {}}, std::nullopt},
        {"not what was typed", {9, "", "ab", "Type"}, {9, "xy", "", {}}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // ComposedEdit returns nothing when the second edit neither touches the bytes the first
        // inserted nor finds the bytes it expects there. For "erasing what was typed and more",
        // "exy" at 8 covers the typed "xy", and the result is one removal of "e" at 8.
        const std::optional<TextEdit> composed = ComposedEdit(c.first, c.second);
        ASSERT_EQ(composed.has_value(), c.result.has_value());
        if (!composed) continue;
        // The composed edit keeps the first edit's name, because each second edit here has none.
        EXPECT_EQ(composed->name, "Type");
        std::string changed = text;
        ASSERT_TRUE(composed->Apply(changed));
        EXPECT_EQ(changed, *c.result);
        std::string stepByStep = text;
        // The single composed edit must produce the same text as applying the two edits in turn.
        ASSERT_TRUE(c.first.Apply(stepByStep) && c.second.Apply(stepByStep));
        EXPECT_EQ(stepByStep, changed);
        ASSERT_TRUE(composed->Inverse().Apply(changed));
        EXPECT_EQ(changed, text);
        // An edit that comes out equal to the text it started from, such as "typed and erased
        // again", must report itself as a no-op.
        EXPECT_EQ(composed->IsNoOp(), *c.result == text);
    }
}

}  // namespace
}  // namespace kolv
