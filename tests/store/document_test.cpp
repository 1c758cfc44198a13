#include "store/document.h"

#include <gtest/gtest.h>

namespace kolv {
namespace {

const std::string kTwoFields = "~<SN~Well 4>ESN~\r~<CO~>ECO~\r";

TEST(GetText, ReadsValuesBetweenTags) {
    struct Case {
        std::string text;
        std::size_t pointer;
        std::string open, close, expected;
    };
    const Case cases[] = {
        {kTwoFields, 0, "~<SN~", ">ESN~", "Well 4"},
        {kTwoFields, 0, "~<CO~", ">ECO~", ""},           // empty field
        {kTwoFields, 0, "~<sn~", ">esn~", ""},           // case-sensitive: no match
        {kTwoFields, 0, "~<XX~", ">EXX~", ""},           // missing tag
        {kTwoFields, 0, "~<SN~", ">EXX~", ""},           // missing close tag
        {"~<A~1>EA~~<A~2>EA~", 9, "~<A~", ">EA~", "2"},  // starts at the pointer
        {"~<A~1>EA~", 50, "~<A~", ">EA~", ""},           // pointer past the end
        {"~<DC~2006/03/14>\r~<TC~09:30>", 0, "~<DC~", ">", "2006/03/14"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open + " in " + c.text);
        EXPECT_EQ(GetText(c.text, c.pointer, c.open, c.close), c.expected);
    }
}

TEST(GetText, SearchesTheCloseTagFromThePointerNotFromTheOpenTag) {
    // The first ">EB~" after the pointer belongs to the earlier field, so the value comes out
    // empty rather than "x" (its close precedes the open tag's end).
    const std::string text = "~<A~one>EB~ ~<B~x>EB~";
    EXPECT_EQ(GetText(text, 0, "~<B~", ">EB~"), "");
    // Searched from the second field on, both tags are its own.
    EXPECT_EQ(GetText(text, 12, "~<B~", ">EB~"), "x");
}

TEST(GetText, ReadsARecordCutOutOfTheDocument) {
    const std::string records =
        "~<SIRB~01>~\r~<BT~IRB>EBT~\r~<D1~03>ED1~\r~<NIRB~01>~\r"
        "~<SIRB~02>~\r~<BT~IRB>EBT~\r~<D1~05>ED1~\r~<NIRB~02>~\r";
    const std::string second = GetText(records, 0, "~<SIRB~02>", "~<NIRB~02>");
    EXPECT_EQ(GetText(second, 0, "~<D1~", ">ED1~"), "05");
}

TEST(PutText, ReplacesTheValueAfterTheAnchor) {
    std::string doc = kTwoFields;
    EXPECT_TRUE(PutText(doc, 0, "~<SN~Well 4>ESN~", "~<CO~", ">ECO~", "first draw"));
    EXPECT_EQ(doc, "~<SN~Well 4>ESN~\r~<CO~first draw>ECO~\r");

    // Shrinking and growing again shift only what follows the edit.
    EXPECT_TRUE(PutText(doc, 0, "~<SN~Well 4>ESN~", "~<CO~", ">ECO~", "x"));
    EXPECT_EQ(doc, "~<SN~Well 4>ESN~\r~<CO~x>ECO~\r");
    EXPECT_TRUE(PutText(doc, 0, "~<SN~", "~<SN~", ">ESN~", "Well 4 long name"));
    EXPECT_EQ(doc, "~<SN~Well 4 long name>ESN~\r~<CO~x>ECO~\r");
}

TEST(PutText, EditsOnlyTheFieldAfterTheAnchor) {
    std::string doc =
        "~<START SAMPLE~A>\r~<SN~A>ESN~\r~<CO~>ECO~\r"
        "~<START SAMPLE~B>\r~<SN~B>ESN~\r~<CO~>ECO~\r";
    const std::size_t second = doc.find("~<START SAMPLE~B>");
    EXPECT_TRUE(PutText(doc, second, "~<SN~B>ESN~", "~<CO~", ">ECO~", "note"));
    EXPECT_EQ(GetText(doc, 0, "~<CO~", ">ECO~"), "");
    EXPECT_EQ(GetText(doc, second, "~<CO~", ">ECO~"), "note");
    // Tags before the edit keep their positions.
    EXPECT_EQ(doc.find("~<START SAMPLE~B>"), second);
}

TEST(PutText, LeavesTheDocumentUnchangedWhenATagIsMissing) {
    struct Case {
        const char* what;
        std::string place, open, close;
    };
    const Case cases[] = {
        {"anchor", "~<SN~Other>ESN~", "~<CO~", ">ECO~"},
        {"open tag", "~<SN~Well 4>ESN~", "~<XX~", ">ECO~"},
        {"close tag", "~<SN~Well 4>ESN~", "~<CO~", ">EXX~"},
        {"close before open", "~<SN~Well 4>ESN~", "~<CO~", ">ESN~"},
        {"lower case", "~<SN~Well 4>ESN~", "~<co~", ">eco~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string doc = kTwoFields;
        EXPECT_FALSE(PutText(doc, 0, c.place, c.open, c.close, "value"));
        EXPECT_EQ(doc, kTwoFields);
    }
    std::string doc = kTwoFields;
    EXPECT_FALSE(PutText(doc, 1000, "~<SN~", "~<CO~", ">ECO~", "value"));
    EXPECT_EQ(doc, kTwoFields);
}

}  // namespace
}  // namespace kolv
