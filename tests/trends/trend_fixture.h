#pragma once
// A small document with the history of a few locations for the trend tests, built with the
// store's own writers: samples out of date order, two on one date, a sample without a reaction,
// a damaged date, a damaged records section, and locations that differ only in letter case.

#include <string>
#include <string_view>
#include <vector>

#include "store/data_file.h"
#include "store/document.h"

namespace kolv::testing {

struct TrendReaction {
    const char* day;  // as stored, "03"
    const char* code;
};

class TrendFixture {
  public:
    TrendFixture() : document(NewDocument("2006/03/14", "09:30")) {}

    // Adds a sample and makes it the one testers go to; returns the position of its start marker.
    std::size_t addSample(const std::string& name, const std::string& general,
                          const std::string& specific, const std::string& date,
                          const std::string& time = "09:15",
                          const std::string& temperature = "22 C") {
        SampleHeader header;
        header.name = name;
        header.generalLocation = general;
        header.specificLocation = specific;
        header.dateReceived = date;
        header.startDate = date;
        header.storeUntil = date;
        header.startTime = time;
        header.temperature = temperature;
        const std::size_t at = Find(document, kTrailer);
        InsertSampleBlock(document, SampleBlock(header));
        sample_ = name;
        position_ = at;
        return at;
    }

    // Adds a tester to the current sample with its reactions in slots 1, 2, ...
    void addTester(std::string_view type, const std::vector<TrendReaction>& reactions = {}) {
        const int number = AppendTester(document, position_, type, sample_, 0, "");
        const std::string marker = RecordStartMarker(type, number);
        int slot = 1;
        for (const TrendReaction& reaction : reactions) {
            const SlotTags& tags = SlotTagsOf(slot++);
            PutText(document, position_, marker, tags.dayOpen, tags.dayClose, reaction.day);
            PutText(document, position_, marker, tags.codeOpen, tags.codeClose, reaction.code);
        }
    }

    // Cuts the current sample's "~<END RECORDS~" marker, as a damaged file may lack it.
    void cutRecordsEnd() {
        const std::string marker = RecordsEndMarker(sample_);
        const std::size_t at = Find(document, marker, position_);
        if (at != kNotFound) document.erase(at, marker.size());
    }

    std::string document;

  private:
    std::string sample_;
    std::size_t position_ = 0;
};

// The history used by most trend tests. "North field" / "Well 4" holds, in file order:
//   "Well 4 March"  3/14/2006  IRB-01 BC day 2, IRB-02 BC day 1 (not the first), SRB without a
//                               reaction
//   "Well 4 Jan"    1/10/2006  SRB BB day 3, at 28 C
//   "Well 4 Feb pm" 2/1/2006 14:00   IRB RC day 6
//   "Well 4 Feb am" 2/1/2006 09:00   IRB BG day 9, SLYM DS day 4
//   "Well 4 lost"   13/45/2006 (a date that cannot be read)
// Around it: "North field" / "Pump house", "north field" / "Well 4", "South field" / "Tap 1",
// and "South field" / "Tap 2", a damaged sample without its records end whose neighbour "Tap 3"
// has a DN tester.
inline TrendFixture WellHistory() {
    TrendFixture f;
    f.addSample("Well 4 March", "North field", "Well 4", "3/14/2006");
    f.addTester("IRB", {{"02", "BC"}});
    f.addTester("IRB", {{"01", "BC"}});
    f.addTester("SRB");
    f.addSample("Pump house 1", "North field", "Pump house", "3/1/2006");
    f.addTester("IRB", {{"03", "BC"}});
    f.addSample("Well 4 Jan", "North field", "Well 4", "1/10/2006", "10:00", "28 C");
    f.addTester("SRB", {{"03", "BB"}});
    f.addSample("Well 4 Feb pm", "North field", "Well 4", "2/1/2006", "14:00");
    f.addTester("IRB", {{"06", "RC"}});
    f.addSample("Well 4 Feb am", "North field", "Well 4", "2/1/2006", "09:00");
    f.addTester("IRB", {{"09", "BG"}});
    f.addTester("SLYM", {{"04", "DS"}});
    f.addSample("Well 4 lost", "North field", "Well 4", "13/45/2006");
    f.addTester("IRB", {{"02", "BC"}});
    f.addSample("Other case", "north field", "Well 4", "1/1/2006");
    f.addSample("Tap 1", "South field", "Tap 1", "5/5/2006");
    f.addSample("Tap 2", "South field", "Tap 2", "5/6/2006");
    f.cutRecordsEnd();
    f.addSample("Tap 3", "South field", "Tap 3", "5/7/2006");
    f.addTester("DN", {{"01", "FO"}});
    return f;
}

}  // namespace kolv::testing
