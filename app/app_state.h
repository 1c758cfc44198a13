#pragma once
// Run-level state of the program. The document controller owns it; the pages read it there.

#include <QString>
#include <string>

#include "entry/working_sample.h"
#include "store/document_text.h"

struct AppState {
    kolv::DocumentText Document;  // the open data file, Windows-1252 bytes as on disk
    QString CurrentFileName;      // empty until the document was saved or opened
    bool DirtyFlag = false;       // changed since the last New, Open or save
    bool SaveSucceeded = false;   // a save completed since the current request began
    bool ReadOnly = false;        // opened while another held it: Save goes to Save As

    // The working sample: its start marker (WorkingPointer), ZipSampleFlag, PumpTimeCount,
    // PumpTimes and FamilyCodeMode. This is the only copy; the pages read it here.
    kolv::WorkingSampleState Working;
    int SelectedTester = 0;

    bool NavigatorExpanded = false;
    bool ChecksCleared = false;
    bool TwoCodeWarningShown = false;
};
