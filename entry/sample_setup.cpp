/*
 * Turns the typed "Set Up Sample" form into a new sample without touching the document.
 * CreateSample runs ValidateSample, then CheckPumpTimes for a ZIP sample, builds the stored header
 * with HeaderOfForm and the insertion with CreateNewSample, and returns the edit for the caller to
 * apply. The first refusal ends the run, so later checks never run and the pump-time boxes stay as
 * typed. Texts arrive as UTF-8 and leave trimmed and in Windows-1252.
 */
#include "entry/sample_setup.h"

#include <cmath>
#include <utility>

#include "entry/document_edits.h"
#include "entry/working_sample.h"
#include "store/document.h"
#include "store/number_text.h"
#include "store/text_codec.h"

namespace kolv {
namespace {

// Steps of one field: empty, then a reserved character, then a character that cannot be stored
// (a control character such as a pasted tab or line end, or one Windows-1252 does not have),
// named in the message.
std::optional<UserMessage> CheckField(std::string_view text, EntryMessage empty,
                                      EntryMessage reserved, EntryMessage cannotStore) {
    // The order decides which message a field with several faults gets: a blank-only text counts
    // as empty, and a text holding both a reserved and an unstorable character gets the reserved
    // message.
    if (Trimmed(text).empty()) return MakeMessage(empty);
    if (HasReservedCharacter(text)) return MakeMessage(reserved);
    if (const std::optional<char32_t> c = FirstUnstorableCharacter(text)) {
        return MakeMessage(cannotStore, DescribeCharacter(*c));
    }
    return std::nullopt;
}

// Trims before converting, so neither the stored text nor the name looked up in the list carries
// the blanks typed around it.
std::string Stored(std::string_view utf8) { return Utf8ToCp1252(Trimmed(utf8)); }

}  // namespace

std::optional<UserMessage> ValidateSample(const SetupForm& form, const SampleList& samples) {
    if (auto m =
            CheckField(form.sampleName, EntryMessage::SampleNameEmpty,
                       EntryMessage::SampleNameNotAllowed, EntryMessage::SampleNameCannotStore))
        return m;
    if (auto m = CheckField(form.specificLocation, EntryMessage::SpecificLocationEmpty,
                            EntryMessage::SpecificLocationNotAllowed,
                            EntryMessage::SpecificLocationCannotStore))
        return m;
    if (auto m = CheckField(form.generalLocation, EntryMessage::GeneralLocationEmpty,
                            EntryMessage::GeneralLocationNotAllowed,
                            EntryMessage::GeneralLocationCannotStore))
        return m;
    // Runs only after all three fields pass, so every character of the name converts; the lookup
    // uses the stored form because the rows hold Windows-1252 texts.
    if (samples.Contains(Stored(form.sampleName))) return MakeMessage(EntryMessage::SampleNameUsed);
    return std::nullopt;
}

PumpTimeCheck CheckPumpTimes(const std::array<std::string, kPumpTimeSlots>& boxes) {
    PumpTimeCheck check;
    // Starts as a copy of the typed texts, so every early return below leaves the boxes as typed.
    check.boxes = boxes;
    std::array<double, kPumpTimeSlots> values{};
    bool entered = false;
    for (std::size_t i = 0; i < kPumpTimeSlots; ++i) {
        const std::string_view text = Trimmed(boxes[i]);
        const std::string slot = std::to_string(i + 1);
        // Counts characters of the trimmed text, not bytes: "12.5" passes, "100.5" is refused;
        // slots are named from 1, so the third box is slot "3".
        if (Utf8CharacterCount(text) > 4) {
            check.refusal = MakeMessage(EntryMessage::PumpTimeTooLong, slot);
            return check;
        }
        const std::optional<double> number = ExactNumber(text);
        // An empty box is neither an error nor a number; only a non-empty text that ExactNumber
        // rejects is refused.
        if (!number && !text.empty()) {
            check.refusal = MakeMessage(EntryMessage::PumpTimeNotANumber, slot);
            return check;
        }
        // A zero counts as entered, so boxes holding only zeros pass the NoPumpTimes check and end
        // with no pump times.
        if (number) {
            entered = true;
            // The sign is dropped: "-30" becomes 30.
            values[i] = std::fabs(*number);
        }
    }
    if (!entered) {
        check.refusal = MakeMessage(EntryMessage::NoPumpTimes);
        return check;
    }

    // Every box shows its absolute value; an empty box counts as 0.
    for (std::size_t i = 0; i < kPumpTimeSlots; ++i) check.boxes[i] = NumberText(values[i]);
    // Each box holding 0 takes the text of the first later box above 0, which becomes 0.
    for (std::size_t i = 0; i < kPumpTimeSlots; ++i) {
        // Worked: values 0, 30, 0, 12, 0, 0 become 30, 0, 0, 12 when slot 0 takes slot 1's text,
        // then 30, 12, 0, 0 when slot 1 takes slot 3's; each donor gets "0" and value 0.
        if (values[i] != 0.0) continue;
        for (std::size_t j = i + 1; j < kPumpTimeSlots; ++j) {
            if (values[j] > 0.0) {
                check.boxes[i] = std::move(check.boxes[j]);
                check.boxes[j].assign(1, '0');
                values[i] = std::exchange(values[j], 0.0);
                break;
            }
        }
    }
    // After compaction the values above 0 form an unbroken prefix, so counting stops at the first
    // 0; all-zero input gives a count of 0.
    std::size_t count = 0;
    while (count < kPumpTimeSlots && values[count] > 0.0) ++count;
    check.pumpTimeCount = static_cast<int>(count);
    // Ascending; equal values keep their boxes.
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t j = i + 1; j < count; ++j) {
            if (values[i] > values[j]) {
                std::swap(values[i], values[j]);
                std::swap(check.boxes[i], check.boxes[j]);
            }
        }
        // Each pass of the inner loop leaves the smallest remaining value at i, so it is final
        // when rounded; 30, 12 become 12, 30, their texts swapping with them.
        check.pumpTimes[i] = RoundHalfEven(values[i]);
    }
    for (std::size_t i = 0; i < kPumpTimeSlots; ++i) {
        // Empty and all-zero boxes and the "0" texts left by compaction are emptied here.
        if (values[i] == 0.0) check.boxes[i].clear();
    }
    return check;
}

SampleHeader HeaderOfForm(const SetupForm& form, SampleKind kind, int pumpTimeCount,
                          const std::array<int, kPumpTimeSlots>& pumpTimes) {
    SampleHeader header;
    header.name = Stored(form.sampleName);
    header.generalLocation = Stored(form.generalLocation);
    header.specificLocation = Stored(form.specificLocation);
    header.dateReceived = Stored(form.dateReceived);
    header.startDate = Stored(form.startDate);
    header.storeUntil = Stored(form.storeUntil);
    header.startTime = Stored(form.startTime);
    header.temperature = std::string(TemperatureCaption(form.temperature));
    header.familyCodes = form.familyCodes;
    header.zip = kind == SampleKind::Zip;
    header.pumpTimeCount = pumpTimeCount;
    header.pumpTimes = pumpTimes;
    return header;
}

NewSampleEdit CreateNewSample(std::string_view document, const SampleHeader& header) {
    const std::string block = SampleBlock(header);
    // The trailer ends the document but for the line ends that saving adds, so it is found from
    // the end: a search from the front would read the whole document for it.
    const std::size_t trailer = document.rfind(kTrailer);
    NewSampleEdit created;
    created.edit.name = kCreateSampleEdit;
    // Found: the block goes in front of the trailer, so its start marker takes the trailer's old
    // position.
    if (trailer != kNotFound) {
        created.edit.position = created.position = trailer;
        created.edit.inserted = block;
    } else {
        created.edit.position = document.size();
        // Without a trailer, kCr goes first unless the document is empty or already ends in one; a
        // 10-byte document not ending in kCr gives position 11.
        if (!document.empty() && document.back() != kCr) created.edit.inserted.push_back(kCr);
        created.position = document.size() + created.edit.inserted.size();
        created.edit.inserted.append(block).append(kTrailer);
    }
    return created;
}

CreationResult CreateSample(std::string_view document, const SetupForm& form, SampleKind kind,
                            const SampleList& samples) {
    CreationResult result;
    result.pumpTimeBoxes = form.pumpTimes;
    // Validation precedes the pump times, so a faulty name is reported even when the pump times
    // are faulty too.
    if ((result.refusal = ValidateSample(form, samples))) return result;

    // A normal sample keeps count 0 and every pump time 0.
    int pumpTimeCount = 0;
    std::array<int, kPumpTimeSlots> pumpTimes{};
    if (kind == SampleKind::Zip) {
        PumpTimeCheck check = CheckPumpTimes(form.pumpTimes);
        if ((result.refusal = std::move(check.refusal))) return result;
        result.pumpTimeBoxes = std::move(check.boxes);
        pumpTimeCount = check.pumpTimeCount;
        pumpTimes = check.pumpTimes;
    }
    result.header = HeaderOfForm(form, kind, pumpTimeCount, pumpTimes);
    NewSampleEdit created = CreateNewSample(document, result.header);
    result.edit = std::move(created.edit);
    result.position = created.position;
    // The row shows the name and locations untrimmed, converted only, while the header stores them
    // trimmed; Find compares trimmed texts, so both agree.
    result.row = RowOfNewSample(Utf8ToCp1252(form.sampleName), Utf8ToCp1252(form.specificLocation),
                                Utf8ToCp1252(form.generalLocation), result.header.dateReceived,
                                result.header.startTime, result.position);
    return result;
}

}  // namespace kolv
