#pragma once
// Run-level state of the program. The document controller owns it; the pages read it there.

#include <QString>
#include <array>
#include <cstddef>
#include <string>

#include "store/data_file.h"

struct AppState {
    std::string Document;            // the open data file, Windows-1252 bytes as on disk
    std::size_t WorkingPointer = 0;  // offset of the working sample's start marker
    QString CurrentFileName;         // empty until the document was saved or opened
    bool DirtyFlag = false;          // changed since the last New, Open or save
    bool SaveSucceeded = false;      // a save completed since the current request began

    bool ZipSampleFlag = false;
    int PumpTimeCount = 0;
    std::array<int, kolv::kPumpTimeSlots> PumpTimes{};
    int FamilyCodeMode = 0;  // 0 family codes off, 1 on, 3 ZIP sample
    int SelectedTester = 0;

    bool NavigatorExpanded = false;
    bool ChecksCleared = false;
    bool TwoCodeWarningShown = false;
};
