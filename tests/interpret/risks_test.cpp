// Risk scores of single reactions and the figures of a whole sample.

#include "interpret/risks.h"

#include <gtest/gtest.h>

#include "tests/interpret/sample_fixture.h"

namespace {

using kolv::testing::SampleFixture;

TEST(RiskScores, WeightedByDay) {
    const struct {
        std::int16_t type;
        const char* code;
        const char* day;
        float corrosion, plugging, health;
    } cases[] = {
        {2, "BB", "03", 7.2f, 0, 0},
        {1, "BC", "02", 1.8f, 8.1f, 0},
        {1, "BL", "05", 1.2f, 2.4f, 5.4f},
        {6, "DY", "01", 8, 4, 2},
        {3, "PB", "10", 0, 0, 0.9f},
        {5, "FO", "04", 1.4f, 3.5f, 0},
        {3, "CL", "07", 0.4f, 0.8f, 0.4f},  // SLYM's CL, not IRB's
        {1, "BC", "11", 0, 0, 0},
        {1, "BC", "12", -0.2f, -0.9f, 0},
        // The day is the numeric value of its text, blanks in front skipped; reading stops at
        // the first other character, and no digits count as day 0.
        {2, "BB", " 3", 7.2f, 0, 0},
        {2, "BB", "0 3", 9.9f, 0, 0},
        {2, "BB", "3x", 7.2f, 0, 0},
        {2, "BB", "x", 9.9f, 0, 0},
        {2, "BB", "", 9.9f, 0, 0},
        // Codes of other types, unknown type numbers.
        {1, "BB", "01", 0, 0, 0},
        {0, "BB", "01", 0, 0, 0},
        {7, "BB", "01", 0, 0, 0},
        {2, "bb", "01", 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.code << " day '" << c.day << "'");
        EXPECT_EQ(kolv::RC2Corr(c.type, c.code, c.day), c.corrosion);
        EXPECT_EQ(kolv::RC2Plug(c.type, c.code, c.day), c.plugging);
        EXPECT_EQ(kolv::RC2Heal(c.type, c.code, c.day), c.health);
        // The vocabulary's type scores the same as its column number.
        if (const auto type = kolv::TesterTypeOfRiskColumn(c.type)) {
            EXPECT_EQ(kolv::RC2Corr(*type, c.code, c.day), c.corrosion);
            EXPECT_EQ(kolv::RC2Plug(*type, c.code, c.day), c.plugging);
            EXPECT_EQ(kolv::RC2Heal(*type, c.code, c.day), c.health);
        }
    }
    EXPECT_EQ(kolv::RC2Corr(kolv::TesterType::NA1, "QP", "01"), 0.0f);
}

struct Shown {
    std::string corrosion, plugging, health;
    friend bool operator==(const Shown&, const Shown&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Shown& s) {
        return os << "'" << s.corrosion << "' '" << s.plugging << "' '" << s.health << "'";
    }
};

Shown Risks(const std::string& document, const std::string& name) {
    const kolv::RiskFigures f = kolv::CalcRisks(document, name);
    return {kolv::RiskText(f.corrosion), kolv::RiskText(f.plugging), kolv::RiskText(f.health)};
}

TEST(CalcRisks, HighestScoreOfEachFigure) {
    SampleFixture f;
    f.addSample("Well 4");
    f.addTester("SRB", {{"03", "BB"}});
    EXPECT_EQ(Risks(f.document, "Well 4"), (Shown{" 7.2", " 0", " 0"}));

    f.addSample("Pump 2");
    f.addTester("IRB", {{"02", "BC"}, {"05", "BL"}});
    EXPECT_EQ(Risks(f.document, "Pump 2"), (Shown{" 1.8", " 8.1", " 5.4"}));

    // Each figure takes its own maximum, over testers of different types.
    f.addTester("APB", {{"04", "DY"}});  // 5.6, 2.8, 1.4
    EXPECT_EQ(Risks(f.document, "Pump 2"), (Shown{" 5.6", " 8.1", " 5.4"}));

    // Late reactions score below zero and never lower a figure.
    f.addSample("Late");
    f.addTester("SRB", {{"12", "BB"}});
    f.addTester("SLYM", {{"10", "PB"}});
    EXPECT_EQ(Risks(f.document, "Late"), (Shown{" 0", " 0", " 0.9"}));
}

TEST(CalcRisks, WhatTakesNoPart) {
    SampleFixture f;
    f.addSample("Well");
    f.addSample("Well 4");
    f.addTester("SRB", {{"01", "BB"}});
    f.addSample("Spare");
    f.addTester("NA1", {{"01", "BB"}});                // spare types are not scored
    f.addTester("SRB", {{"00", "XX"}, {"01", "BB"}});  // a free first slot ends the tester
    f.addSample("Empty");

    const Shown zero{" 0", " 0", " 0"};
    EXPECT_EQ(Risks(f.document, "Well 4"), (Shown{" 9", " 0", " 0"}));
    EXPECT_EQ(Risks(f.document, "Well"), zero);  // the name must match whole
    EXPECT_EQ(Risks(f.document, "Spare"), zero);
    EXPECT_EQ(Risks(f.document, "Empty"), zero);
    EXPECT_EQ(Risks(f.document, ""), zero);
    EXPECT_EQ(Risks(f.document, "Nowhere"), zero);
    EXPECT_EQ(Risks("", "Well 4"), zero);

    // Searched from the sample's start, or from past its records.
    const std::size_t start = f.document.find(kolv::SampleStartMarker("Well 4"));
    const std::size_t records = f.document.find(kolv::RecordsStartMarker("Well 4"));
    EXPECT_EQ(kolv::CalcRisks(f.document, "Well 4", start).corrosion, 9.0f);
    EXPECT_EQ(kolv::CalcRisks(f.document, "Well 4", records + 1).corrosion, 0.0f);
}

// A record that lost its code fields must not score with the fields of the record after it.
TEST(CalcRisks, DamagedRecordKeepsToItself) {
    SampleFixture f;
    f.addSample("Well 4");
    f.addTester("IRB");
    f.addTester("IRB", {{"01", "BC"}});
    std::string& doc = f.document;
    const std::size_t first = doc.find("~<SIRB~01>~");
    const std::size_t end = doc.find("~<NIRB~01>~");
    std::string record = doc.substr(first, end - first);
    for (const char* field : {"~<R1~XX>ER1~", "~<R2~XX>ER2~"}) {
        record.erase(record.find(field), std::string_view(field).size());
    }
    doc.replace(first, end - first, record);
    EXPECT_EQ(Risks(doc, "Well 4"), (Shown{" 2", " 9", " 0"}));

    // Cut off in the middle of a record, the records section has no end: nothing to score.
    const std::string truncated = doc.substr(0, doc.find("~<D2~", doc.find("~<SIRB~02>~")));
    EXPECT_EQ(Risks(truncated, "Well 4"), (Shown{" 0", " 0", " 0"}));

    // A record that also lost its count marker ends where the next record of its type starts:
    // its day 1 never meets the next record's code (that would score 2, 9, 0).
    SampleFixture g;
    g.addSample("Well 5");
    g.addTester("IRB", {{"01", "BC"}});
    g.addTester("IRB", {{"09", "BC"}});
    for (const char* lost : {"~<R1~BC>ER1~", "~<NIRB~01>~"}) {
        g.document.erase(g.document.find(lost), std::string_view(lost).size());
    }
    EXPECT_EQ(Risks(g.document, "Well 5"), (Shown{" 0.4", " 1.8", " 0"}));
}

// Two samples of one name, the first of which has lost the end of its records: every figure
// comes from the sample's own records, never from a neighbour's.
TEST(CalcRisks, EachSampleReadsOnlyItsOwnRecords) {
    SampleFixture f;
    f.addSample("Well 4");
    f.addTester("IRB");
    f.addSample("Tap 2");
    f.addTester("SRB", {{"01", "BB"}});
    f.addSample("Well 9");
    f.addTester("APB", {{"01", "DY"}});
    std::string doc = f.document;
    for (std::size_t at; (at = doc.find("Well 9")) != std::string::npos;)
        doc.replace(at, 6, "Well 4");
    doc.erase(doc.find(kolv::RecordsEndMarker("Well 4")), kolv::RecordsEndMarker("Well 4").size());
    const std::size_t first = doc.find(kolv::SampleStartMarker("Well 4"));
    const std::size_t tap2 = doc.find(kolv::SampleStartMarker("Tap 2"));
    const std::size_t second = doc.rfind(kolv::SampleStartMarker("Well 4"));

    auto shown = [](const kolv::RiskFigures& f) {
        return Shown{kolv::RiskText(f.corrosion), kolv::RiskText(f.plugging),
                     kolv::RiskText(f.health)};
    };
    const Shown zero{" 0", " 0", " 0"};
    EXPECT_EQ(Risks(doc, "Well 4"), zero);
    EXPECT_EQ(shown(kolv::CalcRisks(doc, "Well 4", second)), (Shown{" 8", " 4", " 2"}));
    EXPECT_EQ(shown(kolv::CalcRisksAt(doc, first)), zero);
    EXPECT_EQ(shown(kolv::CalcRisksAt(doc, tap2)), (Shown{" 9", " 0", " 0"}));
    EXPECT_EQ(shown(kolv::CalcRisksAt(doc, second)), (Shown{" 8", " 4", " 2"}));
    EXPECT_EQ(shown(kolv::CalcRisksAt(doc, doc.size())), zero);
}

TEST(RiskText, SevenSignificantDigits) {
    EXPECT_EQ(kolv::RiskText(4.9f), " 4.9");
    EXPECT_EQ(kolv::RiskText(7.2f), " 7.2");
    EXPECT_EQ(kolv::RiskText(0), " 0");
    EXPECT_EQ(kolv::RiskText(9), " 9");
    EXPECT_EQ(kolv::RiskText(-0.2f), "-0.2");
}

}  // namespace
