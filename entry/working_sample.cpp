/*
 * Turns the sample header at a document position into the labels the page shows and the run-level
 * working-sample state. WorkingSample records the position first and returns empty labels when no
 * sample marker stands there. Otherwise it reads each field from that header alone.
 * WorkingSampleLabels runs the same reading against a throwaway state, so the caller's state is
 * untouched.
 */
#include "entry/working_sample.h"

#include "store/document.h"
#include "store/number_text.h"

namespace kolv {

FamilyCodeMode FamilyCodeModeOf(int fieldValue) {
    switch (fieldValue) {
        case static_cast<int>(FamilyCodeMode::On):
            return FamilyCodeMode::On;
        case static_cast<int>(FamilyCodeMode::Zip):
            return FamilyCodeMode::Zip;
        default:
            return FamilyCodeMode::Off;
    }
}

WorkingSampleView WorkingSample(std::string_view document, std::size_t position,
                                WorkingSampleState& state) {
    // Set before the marker check, so the pointer moves even when nothing starts at `position`.
    state.workingPointer = position;
    WorkingSampleView view;
    if (document.substr(position, kStartSample.size()) != kStartSample) return view;

    const std::string_view header = SampleHeaderView(document, position);
    auto field = [&](std::string_view code) { return std::string(SampleField(header, code)); };
    view.name = field("SN");
    view.generalLocation = field("GL");
    view.specificLocation = field("SL");
    view.startDate = field("CD");
    view.startTime = field("CT");
    view.temperature = field("TP");
    view.comment = field("CO");

    // The FC text is read as a number and rounded to an integer before the mode is chosen; a ZIP
    // header overrides the result just below.
    state.familyCodeMode = FamilyCodeModeOf(RoundHalfEven(NumericValue(SampleField(header, "FC"))));
    const PumpTimes pumpTimes = ReadPumpTimes(header);
    state.pumpTimeCount = pumpTimes.count;
    // Only a ZIP sample copies its pump times into the state, so a normal sample leaves the
    // previous pump times in place. The count is updated in both cases.
    if (IsZipSample(header)) {
        view.noteBoxesEnabled = false;
        state.pumpTimes = pumpTimes.minutes;
        state.zipSampleFlag = true;
        state.familyCodeMode = FamilyCodeMode::Zip;
    } else {
        view.noteBoxesEnabled = true;
        state.zipSampleFlag = false;
    }
    return view;
}

WorkingSampleView WorkingSampleLabels(std::string_view document, std::size_t position) {
    WorkingSampleState unused;
    return WorkingSample(document, position, unused);
}

}  // namespace kolv
