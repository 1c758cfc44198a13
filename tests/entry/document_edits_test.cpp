/*
 * One test builds three samples, each with an IRB and an HAB tester, and gives the middle one a
 * reaction code. It then computes nine edits against that same unchanged document and applies each
 * to its own copy. Each edit has to name its command, keep the format, shift the surrounding
 * samples by the right amount and list the expected testers. Its inverse has to bring the copy
 * back byte for byte.
 */
#include "entry/document_edits.h"

#include <gtest/gtest.h>

#include "entry_fixture.h"
#include "store/document.h"

namespace kolv {
namespace {

using testing::EntryFixture;
using testing::Well4Form;

// Every command of the list on a working sample "Well 4" between two others: the edit carries
// its name, changes the document only inside what it is about, keeps the neighbours where
// MovedPosition says, and its inverse gives back every byte.
TEST(DocumentEdits, EveryEditIsNamedAndTakenBackExactly) {
    EntryFixture fixture;
    // Each sample gets an IRB and then an HAB tester through one working state read before both
    // additions, so every sample ends up listing "IRB-01", "HAB-01".
    const auto withTesters = [&](const std::string& name) {
        const std::size_t position = fixture.Create(Well4Form(name));
        const WorkingSampleState working = fixture.Work(position);
        fixture.Apply(AddTester(fixture.document, working, TesterType::IRB));
        fixture.Apply(AddTester(fixture.document, working, TesterType::HAB));
        return position;
    };
    const std::size_t before = withTesters("Before");
    const std::size_t at = withTesters("Well 4");
    withTesters("After");
    const TesterKey irb{TesterType::IRB, 1};
    // Day cell 2 gets a code first. Then replacing the cells with twoCodes counts as entering a
    // code, and passing empty DayCells counts as removing one.
    DayCells coded;
    coded[2] = "BG";
    fixture.Apply(EnterRCodesIntoFile(fixture.document, at, irb, coded));
    const std::string& doc = fixture.document;
    // Byte offset of the third sample. Every edit inside "Well 4" shifts it, and MovedPosition
    // must shift it by the same amount.
    const std::size_t after = doc.find(SampleStartMarker("After"));
    // Read after the code was entered, so AddTester and Replicate start from the sample's current
    // testers.
    const WorkingSampleState state = fixture.Work(at);

    DayCells twoCodes = coded;
    twoCodes[0] = "BC";
    const struct {
        TextEdit edit;
        std::string_view name;
        std::vector<std::string> labels;  // the testers of "Well 4" afterwards
    } cases[] = {
        {CreateSample(doc, Well4Form("New"), SampleKind::Normal, fixture.samples).edit,
         kCreateSampleEdit,
         {"IRB-01", "HAB-01"}},
        {DeleteSample(doc, at), kDeleteSampleEdit, {}},
        {AddTester(doc, state, TesterType::SRB), kAddTesterEdit, {"IRB-01", "SRB-01", "HAB-01"}},
        {Replicate(doc, state), kReplicateTesterEdit, {"IRB-01", "IRB-02", "HAB-01", "HAB-02"}},
        {DeleteTester(doc, at, irb), kDeleteTesterEdit, {"HAB-01"}},
        {EnterRCodesIntoFile(doc, at, irb, twoCodes), kEnterReactionCodeEdit, {"IRB-01", "HAB-01"}},
        {EnterRCodesIntoFile(doc, at, irb, DayCells{}),
         kRemoveReactionCodeEdit,
         {"IRB-01", "HAB-01"}},
        {StoreComment(doc, at, "Pumped"), kEditCommentEdit, {"IRB-01", "HAB-01"}},
        {StoreUserNote(doc, at, irb, "Tank 3"), kEditNoteEdit, {"IRB-01", "HAB-01"}},
    };
    // Every edit was computed against `doc`, so each one is applied to a fresh copy, never to the
    // result of the previous case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.edit.name, c.name);
        ASSERT_FALSE(c.edit.IsNoOp());
        std::string changed = doc;
        ASSERT_TRUE(c.edit.Apply(changed));
        EXPECT_EQ(testing::CheckFormat(changed).error, "");
        // The first sample lies wholly before the edited one, so no edit may move its position.
        EXPECT_EQ(c.edit.MovedPosition(before), before);
        EXPECT_TRUE(std::string_view(changed)
                        .substr(c.edit.MovedPosition(after))
                        .starts_with(SampleStartMarker("After")));
        // A deleted sample leaves no "Well 4" at `at` to list testers from. For that case the test
        // only checks that its start marker is gone.
        if (c.name != kDeleteSampleEdit) {
            EXPECT_EQ(c.edit.MovedPosition(at), at);
            std::vector<std::string> labels;
            for (const TesterKey& t : ListTesters(changed, at)) labels.push_back(TesterLabel(t));
            EXPECT_EQ(labels, c.labels);
        } else {
            EXPECT_EQ(changed.find(SampleStartMarker("Well 4")), std::string::npos);
        }
        ASSERT_TRUE(c.edit.Inverse().Apply(changed));
        // Whole-string equality, so the inverse must restore every byte, not only the parsed
        // fields.
        EXPECT_EQ(changed, doc);
    }
}

}  // namespace
}  // namespace kolv
