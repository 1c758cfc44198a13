#include "store/document_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "store/data_file.h"

namespace kolv {
namespace {

// Three small samples between a header and a trailer, enough for markers to stand on either side
// of the gap and across it.
std::string ThreeSamples() {
    std::string text(kHeader);
    text += "\r\n";
    for (const char* name : {"A", "Bee", "C"}) {
        text += std::string(kStartSample) + name + ">~<NM>" + name + "</NM>" +
                std::string(kEndSample) + name + ">\r\n";
    }
    text += kTrailer;
    return text;
}

// What a reader of the sample at `position` may look at: the text through the next sample's
// start marker, or all of it. A view of the sample may hold more, never less.
std::string_view ExpectedThroughSample(std::string_view text, std::size_t position) {
    const std::size_t next = text.find(kStartSample, std::min(position, text.size()) + 1);
    return next == std::string_view::npos ? text : text.substr(0, next + kStartSample.size());
}

// Random edits, each checked against the same edit made on a std::string, with reads of every
// kind in between: the gap moves back and forth across markers and grows past its room.
TEST(DocumentText, EditsAndReadsMatchAPlainString) {
    std::mt19937 random(7);
    std::string reference = ThreeSamples();
    DocumentText text(reference);
    const std::string alphabet = "ab~<>\r\n" + std::string(kStartSample);
    for (int round = 0; round < 3000; ++round) {
        const std::size_t position = random() % (reference.size() + 1);
        const std::size_t removed =
            std::min<std::size_t>(random() % 8, reference.size() - position);
        std::string inserted;
        const std::size_t length = round % 500 == 0 ? 70000 : random() % 20;  // past the gap's room
        for (std::size_t i = 0; i < length; ++i) inserted += alphabet[random() % alphabet.size()];
        const TextEdit edit{position, reference.substr(position, removed), inserted, {}};
        ASSERT_TRUE(edit.Apply(reference));
        ASSERT_TRUE(text.apply(edit));
        ASSERT_EQ(text.size(), reference.size());

        const std::size_t at = random() % (reference.size() + 2);
        const std::string_view through = text.throughSample(at);
        ASSERT_TRUE(through.starts_with(ExpectedThroughSample(reference, at))) << "round " << round;
        ASSERT_TRUE(std::string_view(reference).starts_with(through)) << "round " << round;
        if (round % 7 == 0) {
            ASSERT_TRUE(text.view() == reference) << "round " << round;
        }
    }
    EXPECT_EQ(text, reference);
}

TEST(DocumentText, AReadLeavesEarlierViewsAsTheyWere) {
    DocumentText text(ThreeSamples());
    ASSERT_TRUE(text.apply({30, "", "xyz", {}}));  // the gap stands in the first sample
    const std::string_view first = text.throughSample(0);
    const std::string copy(first);
    text.throughSample(first.size());  // moves the gap further on
    text.view();
    EXPECT_EQ(first, copy);
}

TEST(DocumentText, RefusesAnEditMadeForAnotherText) {
    const std::string original = ThreeSamples();
    DocumentText text(original);
    EXPECT_FALSE(text.apply({0, "~<X", "", {}}));
    EXPECT_FALSE(text.apply({original.size() - 2, "~>>", "", {}}));
    EXPECT_FALSE(text.apply({original.size() + 1, "", "a", {}}));
    EXPECT_EQ(text, original);
    EXPECT_TRUE(text.apply({original.size(), "", "!", {}}));
    EXPECT_EQ(text, original + "!");
}

}  // namespace
}  // namespace kolv
