// Comments and user notes: the filter every change of a box goes through, and the text stored
// in the sample's comment field and the tester's note field.

#include "entry/notes.h"

#include <gtest/gtest.h>

#include <functional>

#include "entry_fixture.h"
#include "interpret/interpretation.h"
#include "store/document.h"
#include "store/text_codec.h"

namespace kolv {
namespace {

using testing::EntryFixture;
using testing::Well4Form;

// Each case runs through both filters. No shown text is longer than ten characters, so the note
// filter never cuts here. The cursor moves back by one for each dropped character before it: in
// "a<;~>b" with cursor 5, the four dropped characters all sit before it, so it lands on 1. A
// cursor outside the text is clamped, 9 to 2 and -1 to 0.
TEST(FreeTextFilter, DropsWhatCannotBeStoredAndKeepsTheCursorBehindTheSameCharacters) {
    const struct {
        const char* name;
        std::u16string text;
        int cursor;
        std::u16string shown;
        int shownCursor;
        bool dropped;
        std::string stored;
    } cases[] = {
        {"plain typing", u"xyz", 3, u"xyz", 3, false, "xyz"},
        {"a typed semicolon", u"ab;", 3, u"ab", 2, true, "ab"},
        {"pasted x<y>z", u"x<y>z", 5, u"xyz", 3, true, "xyz"},
        {"all four pasted in the middle", u"a<;~>b", 5, u"ab", 1, true, "ab"},
        {"cursor before the dropped ones", u"a<;~>b", 1, u"ab", 1, true, "ab"},
        {"Windows-1252 beyond ASCII", u"Caf\u00e9 \u2013 5 \u20ac", 3, u"Caf\u00e9 \u2013 5 \u20ac",
         3, false, "Caf\xe9 \x96 5 \x80"},
        {"a character Windows-1252 cannot hold", u"a\u4e2db", 2, u"ab", 1, true, "ab"},
        {"a surrogate pair", u"a\U0001F600b", 3, u"ab", 1, true, "ab"},
        {"an unpaired surrogate", std::u16string{u'a', char16_t{0xD800}, u'b'}, 3, u"ab", 2, true,
         "ab"},
        {"a pasted line break and tab", u"one\r\ntwo\tsix", 12, u"onetwosix", 9, true, "onetwosix"},
        {"a control character of the upper half", u"a\u0081b", 3, u"ab", 2, true, "ab"},
        {"a cursor past the end", u"ab>", 9, u"ab", 2, true, "ab"},
        {"a negative cursor", u"<ab", -1, u"ab", 0, true, "ab"},
        {"empty", u"", 0, u"", 0, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const FilteredText& r :
             {FilterFreeText(c.text, c.cursor), FilterUserNote(c.text, c.cursor)}) {
            EXPECT_EQ(r.text, c.shown);
            EXPECT_EQ(r.cursor, c.shownCursor);
            EXPECT_EQ(r.dropped, c.dropped);
            // altered() here equals dropped alone, because no case is long enough to be cut.
            EXPECT_EQ(r.altered(), c.dropped);
            EXPECT_EQ(r.stored, c.stored);
        }
    }
}

// The ten-character limit counts what remains after reserved characters are dropped. In
// "a;b;...;k" ten semicolons go, leaving eleven letters that are cut to ten, and cursor 21 becomes
// 10.
TEST(FreeTextFilter, UserNotesKeepTheirFirstTenCharacters) {
    const struct {
        const char* name;
        std::u16string text;
        int cursor;
        std::u16string shown;
        int shownCursor;
        bool cut;
    } cases[] = {
        {"fourteen characters pasted", u"Tank 3 inlet A", 14, u"Tank 3 inl", 10, true},
        {"exactly ten", u"abcdefghij", 10, u"abcdefghij", 10, false},
        {"Backspace at ten", u"abcdefghi", 9, u"abcdefghi", 9, false},
        {"an eleventh character in the middle", u"abcXdefghij", 4, u"abcXdefghi", 4, true},
        {"reserved characters do not count", u"a;b;c;d;e;f;g;h;i;j;k", 21, u"abcdefghij", 10, true},
        {"the cursor inside the kept part", u"abcdefghijklmn", 2, u"abcdefghij", 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FilteredText r = FilterUserNote(c.text, c.cursor);
        EXPECT_EQ(r.text, c.shown);
        EXPECT_EQ(r.cursor, c.shownCursor);
        // Every kept character takes one byte, so the stored length equals the shown length.
        EXPECT_EQ(r.stored.size(), r.text.size());
        EXPECT_EQ(r.cut, c.cut);
        EXPECT_EQ(r.altered(), r.cut || r.dropped);
    }
    // A comment has no limit.
    EXPECT_EQ(FilterFreeText(u"Tank 3 inlet A", 14).text, u"Tank 3 inlet A");
}

// A working sample "Well 4" with testers, between two samples that hold the same testers.
class StoredText : public ::testing::Test {
  protected:
    // A neighbour on each side, holding the same testers, lets each store show it touched only
    // Well 4.
    void SetUp() override {
        Sample("Before");
        at = Sample("Well 4");
        Sample("After");
    }

    std::size_t Sample(const std::string& name) {
        const std::size_t position = fixture.Create(Well4Form(name));
        WorkingSampleState working = fixture.Work(position);
        fixture.Apply(AddTester(fixture.document, working, TesterType::IRB));
        fixture.Apply(AddTester(fixture.document, working, TesterType::SRB));
        return position;
    }

    // Stores what a box shows after a change, as the page does, and checks the file.
    TextEdit Store(const TextEdit& edit) {
        const std::string outside = Outside();
        fixture.samples.Follow(fixture.Apply(edit));
        EXPECT_EQ(fixture.samples[2].position, fixture.document.find(SampleStartMarker("After")));
        EXPECT_EQ(Outside(), outside);
        fixture.ExpectWellFormed();
        return edit;
    }

    std::string Comment() const {
        return std::string(SampleField(SampleHeaderView(fixture.document, at), "CO"));
    }

    // "<no record>" tells a missing record apart from an empty note.
    std::string Note(const TesterKey& tester) const {
        const auto record =
            FindTesterRecord(SampleRecordsView(fixture.document, at), tester.type, tester.number);
        return record ? GetText(*record, 0, "~<UN~", ">EUN~") : "<no record>";
    }

    std::string Outside() const {
        const SampleSpan span = SampleSpanAt(fixture.document, at);
        return fixture.document.substr(0, span.begin) + "|" + fixture.document.substr(span.end);
    }

    EntryFixture fixture;
    std::size_t at = 0;
};

TEST_F(StoredText, EveryChangeOfTheCommentIsStoredAsTheBoxShowsIt) {
    // Typing x, y and z: the document holds the whole text after each key, the last one too.
    std::u16string box;
    // Each key stores the whole box again, so the document never lags behind the last keystroke.
    for (const char16_t key : std::u16string(u"xyz")) {
        box += key;
        const FilteredText shown = FilterFreeText(box, static_cast<int>(box.size()));
        EXPECT_EQ(Store(StoreComment(fixture.document, at, shown.stored)).name, kEditCommentEdit);
        EXPECT_EQ(Comment(), shown.stored);
    }
    EXPECT_EQ(Comment(), "xyz");

    // A paste with reserved characters and a character outside Windows-1252.
    const FilteredText pasted = FilterFreeText(u"xyz; pH<7 \u00e9t\u00e9 \u4e2d~", 10);
    Store(StoreComment(fixture.document, at, pasted.stored));
    EXPECT_EQ(Comment(), "xyz pH7 \xe9t\xe9 ");
    EXPECT_EQ(Cp1252ToUtf8(Comment()), "xyz pH7 \u00e9t\u00e9 ");

    // Emptying the box empties the field; storing the same text again changes nothing.
    Store(StoreComment(fixture.document, at, ""));
    EXPECT_EQ(Comment(), "");
    // Storing the same empty text again gives an edit with nothing to do.
    EXPECT_TRUE(Store(StoreComment(fixture.document, at, "")).IsNoOp());
}

TEST_F(StoredText, EveryChangeOfANoteIsStoredInItsOwnRecord) {
    const TesterKey srb{TesterType::SRB, 1};
    const FilteredText pasted = FilterUserNote(u"x<y>z", 5);
    EXPECT_EQ(Store(StoreUserNote(fixture.document, at, srb, pasted.stored)).name, kEditNoteEdit);
    EXPECT_EQ(Note(srb), "xyz");
    // The note went only into the SRB record. The IRB record in the same sample keeps its empty
    // note.
    EXPECT_EQ(Note({TesterType::IRB, 1}), "");

    const FilteredText longNote = FilterUserNote(u"Tank 3 inlet A", 14);
    // Fourteen typed characters are stored as the first ten.
    Store(StoreUserNote(fixture.document, at, srb, longNote.stored));
    EXPECT_EQ(Note(srb), "Tank 3 inl");
    // Backspace at ten characters.
    const FilteredText shorter = FilterUserNote(u"Tank 3 in", 9);
    Store(StoreUserNote(fixture.document, at, srb, shorter.stored));
    EXPECT_EQ(Note(srb), "Tank 3 in");
}

// Each case restores the intact document and optionally damages Well 4. The store must then yield
// no edit and leave the document exactly as damaged.
TEST_F(StoredText, NothingUnstorableAndNothingOutsideTheSample) {
    const std::string intact = fixture.document;
    const std::size_t well4 = at;
    const struct {
        const char* name;
        std::function<void(std::string&)> damage;
        std::function<TextEdit(std::string_view)> store;
    } cases[] = {
        {"a comment with a reserved character", [](std::string&) {},
         [&](std::string_view d) { return StoreComment(d, well4, "a;b"); }},
        {"a comment with a line break", [](std::string&) {},
         [&](std::string_view d) { return StoreComment(d, well4, "a\rb"); }},
        {"a note with a reserved character", [](std::string&) {},
         [&](std::string_view d) {
             return StoreUserNote(d, well4, {TesterType::IRB, 1}, "a~");
         }},
        {"a note of eleven characters", [](std::string&) {},
         [&](std::string_view d) {
             return StoreUserNote(d, well4, {TesterType::IRB, 1}, "abcdefghijk");
         }},
        {"a tester the sample does not hold", [](std::string&) {},
         [&](std::string_view d) {
             return StoreUserNote(d, well4, {TesterType::IRB, 2}, "abc");
         }},
        {"no sample at the position", [](std::string&) {},
         [&](std::string_view d) { return StoreComment(d, well4 + 1, "abc"); }},
        // A sample that lost its comment field does not write into the next sample's.
        {"a sample without its comment field",
         [&](std::string& d) { d.erase(d.find("~<CO~>ECO~", well4), 10); },
         [&](std::string_view d) { return StoreComment(d, well4, "abc"); }},
        {"a record without its note field",
         [&](std::string& d) {
             // Removes the five-character "~<UN~" opener from Well 4's IRB-01 record, found after
             // that record's start marker.
             d.erase(d.find("~<UN~", d.find(RecordStartMarker("IRB", 1), well4)), 5);
         },
         [&](std::string_view d) {
             return StoreUserNote(d, well4, {TesterType::IRB, 1}, "abc");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fixture.document = intact;
        c.damage(fixture.document);
        const std::string damaged = fixture.document;
        EXPECT_TRUE(c.store(fixture.document).IsNoOp());
        EXPECT_EQ(fixture.document, damaged);
    }
}

}  // namespace
}  // namespace kolv
