#include "entry/working_sample.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "store/document.h"

namespace kolv {
int RoundHalfEven(double value) {
    double whole = std::floor(value);
    const double fraction = value - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    if (whole >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (whole <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(whole);
}

int FieldInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    double value = 0.0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10.0 + (text[i] - '0');
    }
    if (i < text.size() && text[i] == '.') {
        double scale = 0.1;
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, scale /= 10.0) {
            value += (text[i] - '0') * scale;
        }
    }
    return RoundHalfEven(negative ? -value : value);
}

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

    state.familyCodeMode = FamilyCodeModeOf(FieldInteger(SampleField(header, "FC")));
    // The pump times are read slot by slot below; a count beyond the six slots would read past
    // them, so it is held within 0 to 6.
    state.pumpTimeCount =
        std::clamp(FieldInteger(SampleField(header, "NP")), 0, static_cast<int>(kPumpTimeSlots));

    const int kind = FieldInteger(SampleField(header, "ZI"));
    if (kind == 0) {
        view.noteBoxesEnabled = true;
        state.zipSampleFlag = false;
    } else if (kind == 1) {
        view.noteBoxesEnabled = false;
        std::string_view pumpTimes = SampleField(header, "PT");
        std::array<std::string, kPumpTimeSlots> labels;
        state.pumpTimes = {};
        for (int i = 0; i < state.pumpTimeCount; ++i) {
            // A stored value with fewer entries than its count reads the missing ones as 0.
            const std::size_t colon = pumpTimes.find(':');
            const int minutes = FieldInteger(pumpTimes.substr(0, colon));
            pumpTimes =
                colon == std::string_view::npos ? std::string_view{} : pumpTimes.substr(colon + 1);
            state.pumpTimes[static_cast<std::size_t>(i)] = minutes;
            labels[static_cast<std::size_t>(i)] = std::to_string(minutes) + " min.";
        }
        view.pumpTimeLabels = labels;
        state.zipSampleFlag = true;
        state.familyCodeMode = FamilyCodeMode::Zip;
    }
    return view;
}

WorkingSampleView WorkingSampleLabels(std::string_view document, std::size_t position) {
    WorkingSampleState unused;
    return WorkingSample(document, position, unused);
}

}  // namespace kolv
