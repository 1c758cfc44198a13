#pragma once
// Small documents with ZIP samples for the chart tests, built with the store's own writers.

#include <string>
#include <string_view>
#include <vector>

#include "store/data_file.h"
#include "store/document.h"

namespace kolv::testing {

class ZipFixture {
  public:
    ZipFixture() : document(NewDocument("2006/03/14", "09:30")) {}

    // Adds a sample (a ZIP sample unless `zip` is false) and makes it the one that testers go
    // to. Returns the position of its start marker.
    std::size_t addSample(const std::string& name, const std::string& temperature,
                          const std::vector<int>& pumpTimes, bool zip = true) {
        SampleHeader header;
        header.name = name;
        header.generalLocation = "North field";
        header.specificLocation = "Well 7";
        header.dateReceived = "3/14/2006";
        header.startDate = "3/14/2006";
        header.storeUntil = "4/14/2006";
        header.startTime = "09:15";
        header.temperature = temperature;
        header.zip = zip;
        header.pumpTimeCount = static_cast<int>(pumpTimes.size());
        for (std::size_t i = 0; i < pumpTimes.size() && i < header.pumpTimes.size(); ++i) {
            header.pumpTimes[i] = pumpTimes[i];
        }
        const std::size_t at = Find(document, kTrailer);
        InsertSampleBlock(document, SampleBlock(header));
        sample_ = name;
        position_ = at;
        return at;
    }

    // Appends testers 1, 2, ... of a type, one per first-reaction day given ("00": none yet).
    void addTesters(std::string_view type, const std::vector<std::string>& firstDays) {
        for (const std::string& day : firstDays) {
            const int number = AppendTester(document, position_, type, sample_, 0, "");
            if (day == "00") continue;
            const std::string marker = RecordStartMarker(type, number);
            PutText(document, position_, marker, OpenTag("D1"), CloseTag("D1"), day);
            PutText(document, position_, marker, OpenTag("R1"), CloseTag("R1"), "BC");
        }
    }

    // Cuts tester `number` of a type out of the current sample, as if it had been deleted.
    void removeTester(std::string_view type, int number) {
        const std::size_t start = Find(document, RecordStartMarker(type, number), position_);
        const std::string end = CountMarker(type, number);
        const std::size_t stop = Find(document, end, start);
        if (start == kNotFound || stop == kNotFound) return;
        document.erase(start - 1, stop + end.size() - (start - 1));
    }

    void setField(std::string_view code, std::string_view value) {
        PutText(document, position_, SampleStartMarker(sample_), OpenTag(code), CloseTag(code),
                value);
    }

    std::string document;

  private:
    std::string sample_;
    std::size_t position_ = 0;
};

}  // namespace kolv::testing
