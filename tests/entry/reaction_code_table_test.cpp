// The reaction codes per tester type and the code menu's limits, against the catalogue.

#include "entry/reaction_code_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interpret/catalogue.h"

namespace kolv {
namespace {

std::vector<std::string> Codes(std::span<const std::string_view> codes) {
    return {codes.begin(), codes.end()};
}

TEST(ReactionCodeTable, CodesInMenuOrderAndLockThresholds) {
    const struct {
        TesterType type;
        std::vector<std::string> codes;
        int lockThreshold;
    } cases[] = {
        {TesterType::IRB, {"BC", "BG", "BL", "BR", "CL", "FO", "GC", "RC", "DG"}, 6},
        {TesterType::SRB, {"BB", "BT"}, 1},
        {TesterType::SLYM, {"DS", "SR", "CP", "CL", "BL", "TH", "PB", "GY"}, 6},
        {TesterType::HAB, {"UP", "DO"}, 1},
        {TesterType::DN, {"FO"}, 1},
        {TesterType::APB, {"DY"}, 1},
        {TesterType::NA1, {"QP"}, 1},
        {TesterType::NA2, {"QQ"}, 1},
    };
    ASSERT_EQ(std::size(cases), kAllTesterTypes.size());
    for (const auto& c : cases) {
        SCOPED_TRACE(TypeName(c.type));
        EXPECT_EQ(Codes(ReactionCodesOf(c.type)), c.codes);
        EXPECT_EQ(Codes(ReactionCodesOf(TypeName(c.type))), c.codes);
        EXPECT_EQ(CodeLockThreshold(c.type), c.lockThreshold);
        EXPECT_EQ(CodeLockThreshold(TypeName(c.type)), c.lockThreshold);
        // Every code fits the menu with its last item to spare, and a tester can hold as many
        // codes as the lock allows.
        EXPECT_LT(c.codes.size(), static_cast<std::size_t>(kCodeMenuItems));
        EXPECT_LE(c.lockThreshold, kMaxCodesPerTester);
        for (const std::string& code : c.codes) EXPECT_TRUE(IsReactionCodeOf(c.type, code));
    }
    EXPECT_EQ(kMaxCodesPerTester, 6);
    EXPECT_EQ(kMaxCodesPerDay, 2);
    for (const char* name : {"", "irb", "F-COLI", "IRB "}) {
        EXPECT_TRUE(ReactionCodesOf(name).empty()) << name;
        EXPECT_EQ(CodeLockThreshold(name), 0) << name;
    }
    // The same two letters belong to some types and not to others.
    EXPECT_TRUE(IsReactionCodeOf(TesterType::DN, "FO"));
    EXPECT_FALSE(IsReactionCodeOf(TesterType::SRB, "FO"));
}

// The catalogue lists the codes of each type in the order the menu offers them; the spare types
// have codes but no catalogue lines.
TEST(ReactionCodeTable, AgreesWithTheCatalogue) {
    for (TesterType type : kAllTesterTypes) {
        SCOPED_TRACE(TypeName(type));
        std::vector<std::string> catalogued;
        for (const CatalogueEntry& entry : kCatalogue) {
            if (entry.type == TypeName(type)) catalogued.emplace_back(entry.code);
        }
        if (IsSpareType(type)) {
            EXPECT_TRUE(catalogued.empty());
        } else {
            EXPECT_EQ(catalogued, Codes(ReactionCodesOf(type)));
        }
        for (std::string_view code : ReactionCodesOf(type)) {
            EXPECT_EQ(RC2Text(type, code).empty(), IsSpareType(type)) << code;
        }
    }
}

}  // namespace
}  // namespace kolv
