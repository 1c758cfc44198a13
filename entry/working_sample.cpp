#include "entry/working_sample.h"

#include "store/document.h"
#include "store/number_text.h"

namespace kolv {

WorkingSampleView WorkingSample(std::string_view document, std::size_t position,
                                WorkingSampleState& state) {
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

    state.familyCodeMode = RoundHalfEven(NumericValue(SampleField(header, "FC")));
    const PumpTimes pumpTimes = ReadPumpTimes(header);
    state.pumpTimeCount = pumpTimes.count;
    if (IsZipSample(header)) {
        view.noteBoxesEnabled = false;
        state.pumpTimes = pumpTimes.minutes;
        state.zipSampleFlag = true;
        state.familyCodeMode = kFamilyCodesZip;
    } else {
        view.noteBoxesEnabled = true;
        state.zipSampleFlag = false;
    }
    return view;
}

}  // namespace kolv
