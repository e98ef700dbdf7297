// The host's string class keeps its own type through the MFC operations and counts characters.
#include "hostapi/ZELString.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

TEST(ZELStringTests, OperationsKeepTheHostStringType) {
    const CZELString text = "Report.HTM";
    // These checks run at compile time on the declared return types. Comparing values could not
    // replace them, since a result that had fallen back to CString could still compare equal to
    // the same text.
    static_assert(std::is_same_v<decltype(text.Left(1)), CZELString>);
    static_assert(std::is_same_v<decltype(text.Mid(1, 2)), CZELString>);
    static_assert(std::is_same_v<decltype(text.SpanExcluding(".")), CZELString>);
    static_assert(std::is_same_v<decltype(text + text), CZELString>);
    static_assert(std::is_same_v<decltype(text + "x"), CZELString>);

    EXPECT_EQ(text.Left(6), "Report");
    EXPECT_EQ(text.Mid(7), "HTM");
    EXPECT_EQ(text.SpanExcluding("."), "Report");
    EXPECT_EQ(text.Find('.'), 6);
    // The search is case-sensitive: the small r at index 4 does not match, so the last capital R
    // is the one at index 0.
    EXPECT_EQ(text.ReverseFind('R'), 0);
    EXPECT_EQ(text.Compare("Report.HTM"), 0);
    EXPECT_EQ(text.CompareNoCase("report.htm"), 0);
    CZELString lower = text;
    EXPECT_EQ(lower.MakeLower(), "report.htm");
    EXPECT_EQ(CZELString(CString("mfc")) + CZELString("zel"), "mfczel");
    CZELString assigned;
    assigned = CString("from mfc");
    EXPECT_EQ(assigned, "from mfc");
}

TEST(ZELStringTests, CountsOneCharacterPerAnsiByte) {
    struct Case {
        const char* text;
        int characters;
    };
    // Bytes from 0x80 up count one each: 0x80, space, 0xE9 and 0xFF make 4.
    const Case cases[] = {{"", 0}, {"abc", 3}, {"\x80 \xE9\xFF", 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(CZELString(c.text).GetCharCount(), c.characters);
    }
}

}  // namespace
