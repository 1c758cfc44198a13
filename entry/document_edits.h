#pragma once
// Every edit the pages make of the document, in one list, like the commands of an Edit menu.
//
// Each is a pure function: it reads the document, changes nothing, and returns the one TextEdit
// (store/text_edit.h) that makes the change, named for its command. When nothing would change
// (a refused or damaged case, or a value stored already) it returns an edit that changes nothing
// (TextEdit::IsNoOp). The pages hand the edit to DocumentController::apply, which makes it and
// tells everything that keeps a position; the edit's Inverse() takes it back exactly. Each
// function is defined beside the rules it uses: sample_setup.cpp, sample_rows.cpp,
// tester_grid_model.cpp, reaction_codes.cpp, notes.cpp. All texts are Windows-1252.

#include <cstddef>
#include <string_view>

#include "entry/sample_setup.h"
#include "entry/tester_grid_model.h"
#include "entry/working_sample.h"
#include "store/tester_types.h"
#include "store/text_edit.h"
#include "store/translatable.h"

namespace kolv {

// The names the edits carry, as an undo caption shows them.
inline constexpr std::string_view kCreateSampleEdit =
    KOLV_TRANSLATABLE("DocumentController", "Create Sample");
inline constexpr std::string_view kDeleteSampleEdit =
    KOLV_TRANSLATABLE("DocumentController", "Delete Sample");
inline constexpr std::string_view kAddTesterEdit =
    KOLV_TRANSLATABLE("DocumentController", "Add Tester");
inline constexpr std::string_view kReplicateTesterEdit =
    KOLV_TRANSLATABLE("DocumentController", "Replicate Tester");
inline constexpr std::string_view kDeleteTesterEdit =
    KOLV_TRANSLATABLE("DocumentController", "Delete Tester");
inline constexpr std::string_view kEnterReactionCodeEdit =
    KOLV_TRANSLATABLE("DocumentController", "Enter Reaction Code");
inline constexpr std::string_view kRemoveReactionCodeEdit =
    KOLV_TRANSLATABLE("DocumentController", "Remove Reaction Code");
inline constexpr std::string_view kEditCommentEdit =
    KOLV_TRANSLATABLE("DocumentController", "Edit Comment");
inline constexpr std::string_view kEditNoteEdit =
    KOLV_TRANSLATABLE("DocumentController", "Edit Note");

// ---- Samples ---------------------------------------------------------------------------------

// Create Sample (buCreateNormal, buCreateZIP on "Set Up Sample"), start to end: the form's checks,
// then the new sample block put in front of the trailer (CreateNewSample). The result holds the
// refusal, or the edit with the new sample's position and list row (entry/sample_setup.h).
CreationResult CreateSample(std::string_view document, const SetupForm& form, SampleKind kind,
                            const SampleList& samples);

// Delete Sample (buDeleteSample on "Navigate"), after the question was answered OK: cuts the
// sample whose start marker lies at `samplePosition`, from that marker through the carriage
// return after its end marker (or, in a damaged file, up to where the next sample or the trailer
// begins). Nothing when no sample starts there. The list drops the sample's row itself.
TextEdit DeleteSample(std::string_view document, std::size_t samplePosition);

// ---- Testers (the grid's buttons on "Enter Sample Data") --------------------------------------

// Add Tester (buAddKolv): one tester of `type` behind the type's highest count marker, numbered
// one above it. A normal sample gets one tester with ID = its number and an empty note. A ZIP
// sample gets one tester per pump time, numbered consecutively, with ID = the pump time's slot
// (1 to 6) and the note " 30 min.". Nothing changes when the type already holds number 99 (or a
// ZIP set would run past it), when a new number already has a record, or when the type block or
// its count markers are missing. Count markers that are not two digits are passed over; whatever
// follows the highest marker is kept.
TextEdit AddTester(std::string_view document, const WorkingSampleState& state, TesterType type);

// Replicate Tester (buReplicate): Add Tester once for each of the types IRB to DN that has a
// tester, as one edit.
TextEdit Replicate(std::string_view document, const WorkingSampleState& state);

// Delete Tester (buDelKOLV), after the question was answered OK (entry/tester_grid_model.h): cuts
// the tester's record from its start marker through its count marker and the carriage return
// after it; the carriage return before the start marker stays. Nothing changes when the record's
// markers are not both inside the working sample's records section.
TextEdit DeleteTester(std::string_view document, std::size_t workingPointer,
                      const TesterKey& tester);

// ---- Reaction codes --------------------------------------------------------------------------

// Enter Reaction Code, Remove Reaction Code (mnuRCodes): EnterRCodesIntoFile writes the grid row
// `rowCells` of `tester` into the six day/code slots of its record in the sample that starts at
// `workingPointer` (how, in entry/reaction_codes.h). The edit is named Remove Reaction Code when
// the record holds fewer codes afterwards, Enter Reaction Code otherwise.
TextEdit EnterRCodesIntoFile(std::string_view document, std::size_t workingPointer,
                             const TesterKey& tester, const DayCells& rowCells);

// ---- Free text -------------------------------------------------------------------------------

// Edit Comment (txComment on "Enter Sample Data", txCommentZIP on "ZIP Legend"): `comment` (as
// filtered, entry/notes.h) into the comment field CO of the sample that starts at
// `samplePosition`, found only inside that sample's header. Nothing changes when the sample or
// its field is missing, when the comment is not storable, or when the field already holds it.
TextEdit StoreComment(std::string_view document, std::size_t samplePosition,
                      std::string_view comment);

// Edit Note (txUserNotes): `note` (as filtered) into the user-note field UN of `tester`'s record
// in the sample that starts at `samplePosition`; the record is found only inside that sample's
// records section and the write stays inside the record. Nothing changes when the record or its
// field is missing, when the note is not storable or longer than kUserNoteLimit, or when the
// field already holds it.
TextEdit StoreUserNote(std::string_view document, std::size_t samplePosition,
                       const TesterKey& tester, std::string_view note);

}  // namespace kolv
