#pragma once
// The header of an ordinary test sample: North field, Pump house tap, received and started on
// 3/14/2006 at 09:15, stored until 4/14/2006, incubated at 22 C. Tests change what they need.

#include <string>

#include "store/data_file.h"

namespace kolv::testing {

inline SampleHeader TestSampleHeader(std::string name) {
    SampleHeader h;
    h.name = std::move(name);
    h.generalLocation = "North field";
    h.specificLocation = "Pump house tap";
    h.dateReceived = "3/14/2006";
    h.startDate = "3/14/2006";
    h.storeUntil = "4/14/2006";
    h.startTime = "09:15";
    h.temperature = "22 C";
    return h;
}

}  // namespace kolv::testing
