/*
 * These tests cover how a document's sample blocks are listed as rows with their stored texts and
 * start positions, and how sorted lists of previous locations are built. A deletion cuts one
 * block, and the SampleList rows, removed first, then follow the edit. Rows follow edits lazily:
 * Follow records an edit and positions come out of PositionOf, RowAt and indexing as if every row
 * had been moved by MovedPosition. Removing and inserting rows keeps Find answering each name with
 * its first row in file order.
 */
#include "entry/sample_rows.h"

#include <gtest/gtest.h>

#include <functional>

#include "entry_fixture.h"
#include "store/document.h"

namespace kolv {
namespace {

using testing::EntryFixture;
using testing::Well4Form;

bool StartsSample(const std::string& document, const SampleRow& row, std::string_view name) {
    // std::string_view::substr throws when the row's position lies past the document's end.
    // Otherwise this is true only when the named start marker begins exactly at the row's
    // position.
    return std::string_view(document).substr(row.position).starts_with(SampleStartMarker(name));
}

// Three samples as a file holds them, the last two at one general location.
EntryFixture ThreeSamples() {
    // The form is reset for each sample. Well 3 keeps the default date and specific location but
    // shares Well 2's general location, which yields two general and two specific locations.
    EntryFixture fixture;
    SetupForm form = Well4Form("Well 1");
    fixture.Create(form);
    form = Well4Form("Well 2");
    form.specificLocation = "pump house tap";
    form.generalLocation = "South field";
    form.dateReceived = "12/1/2006";
    fixture.Create(form);
    form = Well4Form("Well 3");
    form.generalLocation = "South field";
    form.startTime = "23:45";
    fixture.Create(form);
    return fixture;
}

TEST(SampleRows, OpeningListsEverySampleWithItsStoredTextsAndPosition) {
    const EntryFixture fixture = ThreeSamples();
    const ListedSamples listed = ListSamples(fixture.document);
    ASSERT_EQ(listed.rows.size(), 3u);
    const SampleRow& second = listed.rows[1];
    EXPECT_EQ(second.name, "Well 2");
    EXPECT_EQ(second.specificLocation, "pump house tap");
    EXPECT_EQ(second.generalLocation, "South field");
    EXPECT_EQ(second.startDate, "12/1/2006 09:15");  // stored texts, unlike a new sample's row
    EXPECT_EQ(listed.rows[2].startDate, "3/14/2006 23:45");
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(StartsSample(fixture.document, listed.rows[i], listed.rows[i].name)) << i;
    }
    // Find trims the name but keeps its case, so " Well 3 " finds row 2 while "well 3" finds
    // nothing.
    EXPECT_EQ(listed.rows.Find(" Well 3 "), 2u);
    EXPECT_FALSE(listed.rows.Find("well 3").has_value());
    // Each location once, sorted without regard to case.
    EXPECT_EQ(listed.specificLocations.entries(),
              (std::vector<std::string>{"Pump house tap", "pump house tap"}));
    // "Pump house tap" and "pump house tap" differ only in case, and both stay in the list.
    EXPECT_EQ(listed.generalLocations.entries(),
              (std::vector<std::string>{"North field", "South field"}));
}

TEST(SampleRows, DeletingTheSecondOfThreeCutsItsBlockAndMovesTheRowsBehind) {
    EntryFixture fixture = ThreeSamples();
    const std::string before = fixture.document;
    // With three samples a deletion is allowed, and SampleDeleteQuestion trims the name it asks
    // about.
    ASSERT_FALSE(CheckSampleDelete(fixture.samples).has_value());
    EXPECT_EQ(SampleDeleteQuestion(" Well 2 ").argument, "Well 2");

    const TextEdit edit =
        fixture.Apply(DeleteSample(fixture.document, fixture.samples.PositionOf(1)));
    // The deleted sample's row is taken out before the edit is followed, so only the rows behind
    // it move back by the cut.
    fixture.samples.Remove(1);
    fixture.samples.Follow(edit);
    // The file loses exactly the block, from its start marker line through its end marker line.
    const std::size_t start = before.find("~<START SAMPLE~Well 2>");
    const std::string endLine = "~<END SAMPLE~Well 2>\r";
    const std::size_t end = before.find(endLine) + endLine.size();
    EXPECT_EQ(fixture.document, before.substr(0, start) + before.substr(end));
    EXPECT_EQ(edit.position, start);
    EXPECT_EQ(edit.name, kDeleteSampleEdit);

    const testing::CheckedDocument checked = fixture.ExpectWellFormed();
    ASSERT_EQ(checked.samples.size(), 2u);
    ASSERT_EQ(fixture.samples.size(), 2u);
    EXPECT_TRUE(StartsSample(fixture.document, fixture.samples[0], "Well 1"));
    EXPECT_TRUE(StartsSample(fixture.document, fixture.samples[1], "Well 3"));
    EXPECT_FALSE(fixture.samples.Contains("Well 2"));
    EXPECT_EQ(fixture.samples.Find("Well 3"), 1u);

    const TextEdit first = DeleteSample(fixture.document, fixture.samples.PositionOf(0));
    fixture.samples.Remove(0);
    fixture.samples.Follow(fixture.Apply(first));
    EXPECT_TRUE(StartsSample(fixture.document, fixture.samples[0], "Well 3"));
    // With one sample left, CheckSampleDelete refuses the deletion with an information message.
    ASSERT_TRUE(CheckSampleDelete(fixture.samples).has_value());
    const UserMessage refusal = *CheckSampleDelete(fixture.samples);
    EXPECT_EQ(refusal.kind, EntryMessage::TooFewSamplesToDelete);
    EXPECT_EQ(refusal.title, "KOLV-Ware 2006");
    EXPECT_EQ(refusal.icon, MessageIcon::Information);
}

// An undone deletion puts the row back in its file place, and every name again answers with its
// first row, also where two samples share a name.
TEST(SampleRows, ARowTakenOutAndPutBackKeepsTheNamesFirstRows) {
    SampleList list;
    // The last row's name has a leading blank, so it is listed as " Twin" but answers Find("Twin")
    // like the first twin.
    list.Load({{"A", "", "", "", "", 100},
               {"Twin", "", "", "", "", 300},
               {"B", "", "", "", "", 500},
               {" Twin", "", "", "", "", 700}});
    // This concatenates the first rows found for A, Twin and B, with "-" for a name no row
    // answers.
    const auto firsts = [&list] {
        std::string out;
        for (const char* name : {"A", "Twin", "B"}) {
            const auto row = list.Find(name);
            out += row ? std::to_string(*row) : "-";
        }
        return out;
    };
    const struct {
        const char* step;
        std::function<void()> change;
        const char* names;
        const char* firstRows;  // of A, Twin, B
    } steps[] = {
        {"the first twin out", [&] { list.Remove(1); }, "A,B, Twin", "021"},
        {"put back",
         [&] {
             // InsertionRow(300) is the row where position 300 belongs in file order: 1, between A
             // at 100 and B at 500.
             list.Insert(list.InsertionRow(300), {"Twin", "", "", "", 300});
         },
         "A,Twin,B, Twin", "012"},
        {"A out", [&] { list.Remove(0); }, "Twin,B, Twin", "-01"},
        {"the last twin out", [&] { list.Remove(2); }, "Twin,B", "-01"},
        {"A back at the front",
         [&] {
             list.Insert(list.InsertionRow(100), {"A", "", "", "", 100});
         },
         "A,Twin,B", "012"},
        {"a row behind the last",
         [&] {
             list.Insert(list.InsertionRow(900), {"C", "", "", "", 900});
         },
         "A,Twin,B,C", "012"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        step.change();
        std::string names;
        for (std::size_t row = 0; row < list.size(); ++row) {
            if (row > 0) names += ',';
            names += list.Text(row, SampleColumn::Name);
            // Positions must rise strictly in list order, and RowAt must map each position back to
            // its own row.
            if (row > 0) {
                EXPECT_LT(list.PositionOf(row - 1), list.PositionOf(row));
            }
            EXPECT_EQ(list.RowAt(list.PositionOf(row)), row);
        }
        EXPECT_EQ(names, step.names);
        EXPECT_EQ(firsts(), step.firstRows);
    }
}

// Adding a tester to Well 1, another to Well 2, and deleting Well 1's tester each shift every
// later sample. Each row must still sit on its own start marker.
TEST(SampleRows, RowsFollowEditsInsideEarlierSamples) {
    EntryFixture fixture = ThreeSamples();
    const WorkingSampleState first = fixture.Work(fixture.samples[0].position);
    fixture.samples.Follow(fixture.Apply(AddTester(fixture.document, first, TesterType::IRB)));
    const WorkingSampleState second = fixture.Work(fixture.samples[1].position);
    fixture.samples.Follow(fixture.Apply(AddTester(fixture.document, second, TesterType::DN)));
    fixture.samples.Follow(
        fixture.Apply(DeleteTester(fixture.document, first.workingPointer, {TesterType::IRB, 1})));
    for (const char* name : {"Well 1", "Well 2", "Well 3"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(
            StartsSample(fixture.document, fixture.samples[*fixture.samples.Find(name)], name));
    }
}

// Rows follow edits lazily; whatever the order of the edits, every row reads the position that
// moving it edit by edit gives.
TEST(SampleRows, EveryRowEndsWhereMovedPositionPutsIt) {
    // Each row is named by its own position, so row and position can be matched at a glance.
    const auto Row = [](std::size_t position) {
        return SampleRow{std::to_string(position), "", "", "", position};
    };
    // These edits insert or remove that many 'x' bytes at a position. The expected positions are
    // moved by the edit's own MovedPosition, edit by edit.
    const auto Insert = [](std::size_t at, std::size_t bytes) {
        return TextEdit{at, "", std::string(bytes, 'x'), {}};
    };
    const auto Cut = [](std::size_t at, std::size_t bytes) {
        return TextEdit{at, std::string(bytes, 'x'), "", {}};
    };
    const struct {
        const char* name;
        std::vector<std::size_t> positions;  // the rows, in list order
        std::vector<TextEdit> edits;
    } cases[] = {
        {"keys typed in one sample, then in others",
         {100, 200, 300, 400, 500},
         {Insert(150, 1), Insert(151, 1), Cut(151, 1), Insert(150, 3), Insert(450, 2), Cut(120, 5),
          Insert(10, 4), Insert(600, 9)}},
        {"an insertion at a sample's start goes in front of it",
         {100, 200, 300},
         {Insert(200, 7), Insert(100, 2), Insert(212, 1)}},
        {"a cut that takes a sample's start leaves it where the cut began",
         {100, 200, 300, 400},
         {Insert(250, 5), Cut(190, 30), Cut(290, 200)}},
        {"a replacement of equal size moves only a start it covers",
         {100, 200},
         {TextEdit{150, "ab", "cd", {}}, TextEdit{199, "ab", "cd", {}}}},
        {"a list out of file order (a sample behind the trailer)",
         {100, 300, 200},
         {Insert(150, 1), Insert(250, 2), Cut(190, 20)}},
    };
    // The list is checked after each edit, so deferred following must agree with moving every row
    // at once, even when the list is out of file order.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SampleList list;
        std::vector<std::size_t> expected = c.positions;
        for (std::size_t p : c.positions) list.Append(Row(p));
        for (std::size_t e = 0; e < c.edits.size(); ++e) {
            SCOPED_TRACE(e);
            list.Follow(c.edits[e]);
            for (std::size_t& p : expected) p = c.edits[e].MovedPosition(p);
            for (std::size_t row = 0; row < expected.size(); ++row) {
                EXPECT_EQ(list.PositionOf(row), expected[row]) << "row " << row;
                EXPECT_EQ(list[row].position, expected[row]) << "row " << row;
            }
        }
        // Rows found by position, appended and dropped while an edit is pending.
        EXPECT_EQ(list.RowAt(expected[1]), 1u);
        // RowAt finds a row only at its exact position; one byte past it gives nullopt.
        EXPECT_EQ(list.RowAt(expected[1] + 1), std::nullopt);
        const std::size_t last = expected.back() + 50;
        // A row is appended, an edit is followed, and another row is dropped, all before the
        // positions are read again.
        list.Append(Row(last));
        expected.push_back(last);
        list.Follow(Insert(expected[0] + 1, 3));
        for (std::size_t& p : expected) p = Insert(expected[0] + 1, 3).MovedPosition(p);
        list.Remove(1);
        expected.erase(expected.begin() + 1);
        for (std::size_t row = 0; row < expected.size(); ++row) {
            EXPECT_EQ(list.PositionOf(row), expected[row]) << "row " << row;
            EXPECT_EQ(list.RowAt(expected[row]), row);
        }
    }
}

// A damaged file may hold two samples of one name: each row keeps its own sample.
TEST(SampleRows, TwoSamplesOfOneNameKeepTheirOwnRows) {
    EntryFixture fixture;
    fixture.Create(Well4Form("Twin"));
    // A second Twin block is put in front of the trailer, which makes a damaged file with two
    // samples of one name.
    fixture.document.insert(
        fixture.document.find(kTrailer),
        SampleBlock(HeaderOfForm(Well4Form("Twin"), SampleKind::Normal, 0, {})));
    const std::size_t secondAt = fixture.document.rfind(SampleStartMarker("Twin"));
    // The second block's specific location is changed so the two rows can be told apart.
    ASSERT_TRUE(PutText(fixture.document, secondAt, SampleStartMarker("Twin"), "~<SL~", ">ESL~",
                        "Other tap"));

    ListedSamples listed = ListSamples(fixture.document);
    ASSERT_EQ(listed.rows.size(), 2u);
    EXPECT_EQ(listed.rows[0].specificLocation, "Pump house tap");
    EXPECT_EQ(listed.rows[1].specificLocation, "Other tap");
    EXPECT_EQ(listed.rows[1].position, secondAt);
    // Find answers with the first Twin, even though two rows carry the name.
    EXPECT_EQ(listed.rows.Find("Twin"), 0u);

    // Deleting the second row cuts the second block, not the first of that name.
    fixture.Apply(DeleteSample(fixture.document, listed.rows.PositionOf(1)));
    // The surviving block is the first one, still showing its original location.
    EXPECT_EQ(ListSamples(fixture.document).rows[0].specificLocation, "Pump house tap");
    EXPECT_EQ(ListSamples(fixture.document).rows.size(), 1u);
}

TEST(SampleRows, ANewLocationIsAddedOnceInItsSortedPlace) {
    PreviousEntries entries;
    // Load sorts without regard to case and drops exact duplicates, so the second "b" is dropped.
    entries.Load({"b", "C", "a", "b"});
    EXPECT_EQ(entries.entries(), (std::vector<std::string>{"a", "b", "C"}));
    // Add returns the row the new entry takes: "B" goes in at 1 ahead of "b", "d" at the end at 4.
    // An entry already present exactly gives nullopt.
    EXPECT_EQ(entries.Add("B"), 1u);
    EXPECT_EQ(entries.Add("b"), std::nullopt);
    EXPECT_EQ(entries.Add("d"), 4u);
    EXPECT_EQ(entries.entries(), (std::vector<std::string>{"a", "B", "b", "C", "d"}));
}

TEST(SampleRows, ANewSampleRowShowsTheDateReceivedYearFirst) {
    // "12/1/2006" and "2006-12-01" both become year, month and day with two-digit month and day. A
    // date that cannot be read, like "someday", is kept as written, with the time after it.
    EXPECT_EQ(RowOfNewSample(" A ", "s", "g", "12/1/2006", "07:30", 5).startDate,
              "2006/12/01 07:30");
    EXPECT_EQ(RowOfNewSample("A", "s", "g", "2006-12-01", "07:30", 5).startDate,
              "2006/12/01 07:30");
    EXPECT_EQ(RowOfNewSample("A", "s", "g", "someday", "07:30", 5).startDate, "someday 07:30");
}

}  // namespace
}  // namespace kolv
