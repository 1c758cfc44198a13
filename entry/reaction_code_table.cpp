/*
 * Holds, for each tester type, the codes the code menu offers and the count of codes at which the
 * menu locks, and answers lookups by type or by stored name. kRows is indexed by TypeIndex, so its
 * rows must stay in the order of the tester types. A name that is no tester type gets an empty
 * list and a threshold of 0.
 */
#include "entry/reaction_code_table.h"

#include <algorithm>
#include <array>
#include <optional>

namespace kolv {

namespace {

constexpr std::array<std::string_view, 9> kIrbCodes = {"BC", "BG", "BL", "BR", "CL",
                                                       "FO", "GC", "RC", "DG"};
constexpr std::array<std::string_view, 2> kSrbCodes = {"BB", "BT"};
constexpr std::array<std::string_view, 8> kSlymCodes = {"DS", "SR", "CP", "CL",
                                                        "BL", "TH", "PB", "GY"};
constexpr std::array<std::string_view, 2> kHabCodes = {"UP", "DO"};
constexpr std::array<std::string_view, 1> kDnCodes = {"FO"};
constexpr std::array<std::string_view, 1> kApbCodes = {"DY"};
constexpr std::array<std::string_view, 1> kNa1Codes = {"QP"};
constexpr std::array<std::string_view, 1> kNa2Codes = {"QQ"};

// A lockThreshold of kMaxCodesPerTester lets IRB and SLYM rows fill every reading slot with
// different codes; the other types lock after their first code.
struct CodeMenuRow {
    std::span<const std::string_view> codes;
    int lockThreshold;
};

// By tester type, in display order.
constexpr std::array<CodeMenuRow, kTesterTypeCount> kRows = {{
    {kIrbCodes, kMaxCodesPerTester},
    {kSrbCodes, 1},
    {kSlymCodes, kMaxCodesPerTester},
    {kHabCodes, 1},
    {kDnCodes, 1},
    {kApbCodes, 1},
    {kNa1Codes, 1},
    {kNa2Codes, 1},
}};

// The menu has room for every type's codes, with its last item to spare.
static_assert(kIrbCodes.size() < kCodeMenuItems);

}  // namespace

// The span views a static array, so it stays valid for the whole run.
std::span<const std::string_view> ReactionCodesOf(TesterType type) {
    return kRows[TypeIndex(type)].codes;
}

std::span<const std::string_view> ReactionCodesOf(std::string_view typeName) {
    const std::optional<TesterType> type = TesterTypeFromName(typeName);
    if (!type) return {};
    return ReactionCodesOf(*type);
}

int CodeLockThreshold(TesterType type) { return kRows[TypeIndex(type)].lockThreshold; }

int CodeLockThreshold(std::string_view typeName) {
    const std::optional<TesterType> type = TesterTypeFromName(typeName);
    // A threshold of 0 would be reached by any count; CodeMenuFor applies it only when the type
    // has codes.
    return type ? CodeLockThreshold(*type) : 0;
}

bool IsReactionCodeOf(TesterType type, std::string_view code) {
    const auto codes = ReactionCodesOf(type);
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace kolv
