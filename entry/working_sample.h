#pragma once
// WorkingSample: what the program shows and sets when a sample becomes the working sample. Every
// field is read inside the sample's own header, so a damaged sample shows empty fields rather
// than a neighbour's. All texts are Windows-1252.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "store/data_file.h"

namespace kolv {

// FamilyCodeMode: how the tester grid treats family codes. Off and On are the values of a
// sample's family-code field FC (0, 1); every ZIP sample is in Zip mode, whatever its field says.
enum class FamilyCodeMode { Off = 0, On = 1, Zip = 3 };

// The mode a family-code field's value names: 1 On, 3 Zip, any other value Off.
FamilyCodeMode FamilyCodeModeOf(int fieldValue);

// The working sample, as the run-level state holds it (the document controller keeps the one
// instance): WorkingPointer, ZipSampleFlag, PumpTimeCount, PumpTimes and FamilyCodeMode.
struct WorkingSampleState {
    std::size_t workingPointer = 0;  // the working sample's "~<START SAMPLE~"
    bool zipSampleFlag = false;
    int pumpTimeCount = 0;  // 0 to 6
    std::array<int, kPumpTimeSlots> pumpTimes{};
    FamilyCodeMode familyCodeMode = FamilyCodeMode::Off;
};

struct WorkingSampleView {
    std::string name;              // lbSampName (SN)
    std::string specificLocation;  // lbSloc (SL)
    std::string generalLocation;   // lbGLoc (GL)
    std::string startDate;         // lbStartDate: the date received (CD)
    std::string startTime;         // lbStartTime (CT)
    std::string temperature;       // lbTemp (TP)
    std::string comment;           // txComment (CO)
    // txUserNotes(0..9): enabled for a normal sample, disabled for a ZIP sample (IsZipSample);
    // nothing when no sample starts at the position, and the boxes stay as they are.
    std::optional<bool> noteBoxesEnabled;
};

// Makes the sample that starts at `position` the working sample: sets state.workingPointer, the
// family-code mode (FC as an integer, rounded half to even; 3 for a ZIP sample), the pump-time
// count and, for a ZIP sample, its pump times (ReadPumpTimes) and the ZIP flag; returns what the
// header labels show. A sample whose ZI field is damaged counts as a normal sample. The pump
// times that the "ZIP Legend" shows come from the chart model. The grid is filled afterwards
// from the new state (RefreshList in entry/tester_grid_model.h), which also decides the add
// buttons. Nothing but workingPointer changes when no sample starts at `position`.
WorkingSampleView WorkingSample(std::string_view document, std::size_t position,
                                WorkingSampleState& state);

// What the header labels show for the sample at `position`, as WorkingSample returns it, leaving
// every working-sample state alone: the page that shows the sample reads the state from the
// document controller, which has made the sample the working one.
WorkingSampleView WorkingSampleLabels(std::string_view document, std::size_t position);

}  // namespace kolv
