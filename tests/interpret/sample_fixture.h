#pragma once
// Small documents for the interpretation tests, built with the store's own writers.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/data_file.h"
#include "store/document.h"

namespace kolv::testing {

struct Reaction {
    const char* day;  // as stored, "03"
    const char* code;
};

class SampleFixture {
  public:
    SampleFixture() : document(NewDocument("2006/03/14", "09:30")) {}

    // Adds a sample and makes it the one that testers are added to.
    void addSample(const std::string& name, const std::string& temperature = "22 C") {
        SampleHeader header;
        header.name = name;
        header.temperature = temperature;
        header.startTime = "09:15";
        InsertSampleBlock(document, SampleBlock(header));
        sample_ = name;
    }

    // Adds a tester with its reactions filled into slots 1, 2, ...; returns its number.
    int addTester(std::string_view type, const std::vector<Reaction>& reactions = {}) {
        const std::size_t at = Find(document, SampleStartMarker(sample_));
        const int number = AppendTester(document, at, type, sample_, 0, "");
        const std::string marker = RecordStartMarker(type, number);
        int slot = 1;
        for (const Reaction& reaction : reactions) {
            const SlotTags& tags = SlotTagsOf(slot++);
            PutText(document, at, marker, tags.dayOpen, tags.dayClose, reaction.day);
            PutText(document, at, marker, tags.codeOpen, tags.codeClose, reaction.code);
        }
        return number;
    }

    std::string document;

  private:
    std::string sample_;
};

}  // namespace kolv::testing
