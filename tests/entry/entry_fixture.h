#pragma once
// A document with samples made the way the "Set Up Sample" page makes them, for the entry tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/document_edits.h"
#include "entry/sample_rows.h"
#include "entry/sample_setup.h"
#include "entry/tester_grid_model.h"
#include "entry/working_sample.h"
#include "format_check.h"
#include "store/data_file.h"

namespace kolv::testing {

inline SetupForm Well4Form(const std::string& name = "Well 4") {
    SetupForm form;
    form.sampleName = name;
    form.specificLocation = "Pump house tap";
    form.generalLocation = "North field";
    form.temperature = Temperature::C22;
    form.startDate = "3/14/2006";
    form.dateReceived = "3/14/2006";
    form.storeUntil = "4/14/2006";
    form.startTime = "09:15";
    return form;
}

class EntryFixture {
  public:
    // Creates a sample, lists it and returns its position.
    std::size_t Create(const SetupForm& form, SampleKind kind = SampleKind::Normal) {
        CreationResult result = CreateSample(document, form, kind, samples);
        EXPECT_FALSE(result.refusal.has_value())
            << (result.refusal ? static_cast<int>(result.refusal->kind) : -1);
        Apply(result.edit);
        samples.Append(result.row);
        return result.position;
    }

    std::size_t CreateZip(const std::string& name, std::array<std::string, 6> pumpTimes) {
        SetupForm form = Well4Form(name);
        form.pumpTimes = std::move(pumpTimes);
        return Create(form, SampleKind::Zip);
    }

    // Makes `edit` on the document, as the document controller does, and returns it.
    TextEdit Apply(TextEdit edit) {
        if (!edit.IsNoOp()) {
            EXPECT_TRUE(edit.Apply(document));
        }
        return edit;
    }

    // Makes the sample at `position` the working sample.
    WorkingSampleState Work(std::size_t position) {
        WorkingSampleState state;
        WorkingSample(document, position, state);
        return state;
    }

    // "IRB-01", "IRB-03", ... of the sample at `position`, in display order.
    std::vector<std::string> Labels(std::size_t position) const {
        std::vector<std::string> labels;
        for (const TesterKey& tester : ListTesters(document, position)) {
            labels.push_back(TesterLabel(tester));
        }
        return labels;
    }

    // The document keeps the format; returns what the checker read.
    CheckedDocument ExpectWellFormed() const {
        CheckedDocument checked = CheckFormat(document);
        EXPECT_EQ(checked.error, "");
        return checked;
    }

    std::string document = NewDocument("2006/03/14", "09:30");
    SampleList samples;
};

}  // namespace kolv::testing
