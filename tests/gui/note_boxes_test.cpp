// Comments and tester notes typed and pasted in the real window: after every change the document
// holds exactly what the box shows, reserved characters never get in, and a note keeps to ten
// characters.

#include <QApplication>
#include <QClipboard>
#include <QFrame>

#include "entry/document_edits.h"
#include "entry/notes.h"
#include "store/text_codec.h"
#include "tests/gui/grid_window.h"

namespace {

using kolv::TesterType;

// The fixture's window holds one sample with one IRB record in these tests; the comment is read
// from the header of whichever sample the working pointer names, the note from the UN field of IRB
// record 1, which the txUserNotes(0) box edits.
class NotesTest : public GridWindowTest {
  protected:
    std::string storedComment() {
        return std::string(kolv::SampleField(
            kolv::SampleHeaderView(doc(), window->state().Working.workingPointer), "CO"));
    }
    std::string storedNote() { return field(record(TesterType::IRB, 1), "UN"); }
    // The frame whose visibility the cases check after their steps: it shows when reserved or
    // unstorable characters were dropped, and stays hidden when a note was only cut to length.
    QFrame* notice() { return find<QFrame>("Frame10"); }
};

TEST_F(NotesTest, EveryChangeIsStoredFilteredAndWhole) {
    enum class Act { Type, Paste, Backspace };
    struct Step {
        Act act;
        QString text;
    };
    // `shown` is the box text after all steps, and the cursor is expected at its end; `notice` is
    // whether Frame10 is visible afterwards.
    struct Case {
        const char* name;
        bool note;  // txUserNotes(0), else txComment
        std::vector<Step> steps;
        QString shown;
        bool notice;
    };
    // Worked cases: "a;b" stores "ab"; in "ok ✓ €" the check mark is dropped but both spaces and
    // the euro sign stay, giving "ok  €"; fourteen pasted letters keep the first ten; ten digits
    // then X stay ten, and Backspace leaves nine, "012345678".
    const Case cases[] = {
        {"typed comment, last key included", false, {{Act::Type, "xyz"}}, "xyz", false},
        {"typed semicolon in a comment", false, {{Act::Type, "a;b"}}, "ab", true},
        {"pasted reserved characters in a comment",
         false,
         {{Act::Type, "Tap "}, {Act::Paste, "x<y>z~;"}},
         "Tap xyz",
         true},
        {"a character the file cannot hold",
         false,
         {{Act::Paste, QString::fromUtf8("ok ✓ €")}},
         QString::fromUtf8("ok  €"),
         true},
        {"typed note", true, {{Act::Type, "Red cap"}}, "Red cap", false},
        {"pasted reserved characters in a note", true, {{Act::Paste, "x<y>z"}}, "xyz", true},
        {"fourteen characters pasted into a note",
         true,
         {{Act::Paste, "ABCDEFGHIJKLMN"}},
         "ABCDEFGHIJ",
         false},
        {"an eleventh character is refused, Backspace is not",
         true,
         {{Act::Type, "0123456789"}, {Act::Type, "X"}, {Act::Backspace, {}}},
         "012345678",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs again for each case, so the box starts empty and the notice hidden instead of
        // carrying over what the previous case left.
        SetUp();
        open({Sample("Well 4", "22 C")});
        add(TesterType::IRB);
        QLineEdit* box = find<QLineEdit>(c.note ? at("txUserNotes", 0) : QString("txComment"));
        box->setFocus();
        for (const Step& step : c.steps) {
            switch (step.act) {
                case Act::Type:
                    QTest::keyClicks(box, step.text);
                    break;
                case Act::Paste:
                    // Pasting goes through the clipboard and the box's paste shortcut, so text
                    // arrives in one piece rather than key by key.
                    QApplication::clipboard()->setText(step.text);
                    QTest::keySequence(box, QKeySequence::Paste);
                    break;
                case Act::Backspace:
                    QTest::keyClick(box, Qt::Key_Backspace);
                    break;
            }
            // The document follows the box after every single change.
            const std::string stored = c.note ? storedNote() : storedComment();
            // The stored bytes are CP1252, so they are converted to UTF-8 before they are compared
            // with the box; "€" compares equal only after that conversion.
            EXPECT_EQ(QString::fromStdString(kolv::Cp1252ToUtf8(stored)), box->text());
        }
        EXPECT_EQ(box->text(), c.shown);
        EXPECT_EQ(box->cursorPosition(), c.shown.size());
        EXPECT_EQ(notice()->isVisible(), c.notice);
        // Every case changes the document at least once, so each one must mark it changed.
        EXPECT_TRUE(window->state().DirtyFlag);
    }
}

// A refused "<" typed at position 2 must leave both the text and the cursor alone, so the
// following "X" lands between "b" and "c".
TEST_F(NotesTest, CursorStaysWhereTheUserTyped) {
    open({Sample("Well 4", "22 C")});
    QLineEdit* box = find<QLineEdit>("txComment");
    QTest::keyClicks(box, "abcd");
    box->setCursorPosition(2);
    QTest::keyClicks(box, "<");
    EXPECT_EQ(box->text(), "abcd");
    EXPECT_EQ(box->cursorPosition(), 2);
    QTest::keyClicks(box, "X");
    EXPECT_EQ(box->text(), "abXcd");
    EXPECT_EQ(storedComment(), "abXcd");
}

TEST_F(NotesTest, CommentBoxShowsTheStoredCommentAfterAnotherBoxChangedIt) {
    open({Sample("Well 4", "22 C"), Sample("Well 5", "22 C")});
    QLineEdit* box = find<QLineEdit>("txComment");
    QTest::keyClicks(box, "first");
    // The comment box of "ZIP Legend" stores through the same edit.
    const std::size_t pointer = window->state().Working.workingPointer;
    // This changes the comment without using the box, and the box must still show the stored text
    // afterwards.
    window->controller().apply(kolv::StoreComment(doc(), pointer, "from the legend"));
    EXPECT_EQ(box->text(), "from the legend");
    // Each sample shows its own comment.
    ASSERT_TRUE(window->controller().setWorkingSample(doc().find("~<START SAMPLE~Well 5>")));
    EXPECT_EQ(box->text(), "");
    QTest::keyClicks(box, "second");
    ASSERT_TRUE(window->controller().setWorkingSample(pointer));
    EXPECT_EQ(box->text(), "from the legend");
    EXPECT_NE(doc().find("~<CO~second>ECO~"), std::string::npos);
}

}  // namespace
