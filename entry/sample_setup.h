#pragma once
// "Set Up Sample": the checks of the typed input in their fixed order, each with the message it
// shows; the pump times of a ZIP sample (checked, normalised, compacted, sorted and rounded); and
// the edit that puts the new sample block into the document.
//
// The form's texts are UTF-8 exactly as typed, so that a character Windows-1252 cannot store is
// caught here: in a name or location it is refused like a reserved character. Everything this
// module hands back for the document and the lists is Windows-1252.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "entry/sample_rows.h"
#include "entry/user_message.h"
#include "store/data_file.h"
#include "store/tester_types.h"
#include "store/text_edit.h"

namespace kolv {

enum class SampleKind { Normal, Zip };

// What the "Set Up Sample" page holds when a create button is clicked. UTF-8, as typed.
struct SetupForm {
    std::string sampleName;                             // txSampleName
    std::string specificLocation;                       // txSpecificLoc
    std::string generalLocation;                        // txGeneralLoc
    Temperature temperature = Temperature::C22;         // opTemp(0..3)
    bool familyCodes = false;                           // ckUseFamilyCodes
    std::string startDate;                              // calendar(0), M/D/YYYY
    std::string dateReceived;                           // calendar(1)
    std::string storeUntil;                             // calendar(2)
    std::string startTime;                              // cbTime, hh:mm
    std::array<std::string, kPumpTimeSlots> pumpTimes;  // txPumpTimes(0..5)
};

// The checks both create buttons run, in order: name empty, name holds a reserved character (or
// one Windows-1252 cannot store), the same for the specific and then the general location, and the
// trimmed name already used by a row of `samples`. The first failing check's message, or nothing.
std::optional<UserMessage> ValidateSample(const SetupForm& form, const SampleList& samples);

// The pump-time boxes of a ZIP sample after their checks.
struct PumpTimeCheck {
    std::optional<UserMessage> refusal;  // the boxes are left as typed when set
    // The boxes' new texts: the accepted pump times compacted to the front, sorted ascending,
    // each written as its absolute value with one leading blank (" 30", " 12.5"); other boxes
    // empty.
    std::array<std::string, kPumpTimeSlots> boxes;
    int pumpTimeCount = 0;                        // PumpTimeCount
    std::array<int, kPumpTimeSlots> pumpTimes{};  // PumpTimes, rounded half to even
};

// Checks the six boxes in slot order: a trimmed text of more than four characters is too long, a
// text that is not a number is refused naming its slot, and six boxes without a number ask for
// pump times. Numbers are plain decimals: blanks around, an optional sign, digits with at most
// one decimal point. Boxes holding only zeros pass and give no pump times.
PumpTimeCheck CheckPumpTimes(const std::array<std::string, kPumpTimeSlots>& boxes);

// The block of a new sample from the form (names, locations, dates and time trimmed and in
// Windows-1252), of the given kind with the given pump times.
SampleHeader HeaderOfForm(const SetupForm& form, SampleKind kind, int pumpTimeCount,
                          const std::array<int, kPumpTimeSlots>& pumpTimes);

// CreateNewSample: the edit that puts the sample block directly before the document's trailer
// (the last one; every file this program writes has only one), and where the block's start marker
// lies once it is made. A document without a trailer (a file that is not a data file) gets the
// block and a trailer appended at its end, so the sample is never lost.
struct NewSampleEdit {
    TextEdit edit;
    std::size_t position = 0;
};
NewSampleEdit CreateNewSample(std::string_view document, const SampleHeader& header);

// What a click on buCreateNormal or buCreateZIP does, start to end (CreateSample in
// entry/document_edits.h).
struct CreationResult {
    // Set when the input is refused: the page shows it and nothing else changes.
    std::optional<UserMessage> refusal;
    // The pump-time boxes' new texts (a ZIP sample); a normal sample leaves them as typed.
    std::array<std::string, kPumpTimeSlots> pumpTimeBoxes;
    SampleHeader header;  // what is stored: trimmed names and locations for the lists
    TextEdit edit;        // Create Sample; nothing when refused
    // The new sample's start marker once the edit is made: WorkingSample(position) follows.
    std::size_t position = 0;
    SampleRow row;  // the new row of lsvBR
};

}  // namespace kolv
