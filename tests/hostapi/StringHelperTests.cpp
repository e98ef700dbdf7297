// GetString's two-call protocol: ask the length, then copy into a buffer that must be longer
// than the text; ANSI text arrives as its UTF-16 characters.
#include "hostapi/StringHelper.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StringHelperTests, TwoCallProtocol) {
    const CZELString text = "Layer \x80";  // the euro sign is one ANSI byte and one UTF-16 unit
    ULONG length = 99;
    ASSERT_EQ(CStringHelper::GetString(text, &length, nullptr), S_OK);
    EXPECT_EQ(length, 7u);

    struct Case {
        ULONG capacity;
        HRESULT result;
    };
    const Case cases[] = {
        {0, E_INVALIDARG}, {6, E_INVALIDARG}, {7, E_INVALIDARG}, {8, S_OK}, {20, S_OK}};
    for (const Case& c : cases) {
        std::u16string buffer(20, u'#');
        ULONG inOut = c.capacity;
        EXPECT_EQ(CStringHelper().GetString(text, &inOut, buffer.data()), c.result) << c.capacity;
        if (c.result == S_OK) {
            EXPECT_EQ(inOut, 7u);
            EXPECT_EQ(std::u16string(buffer.c_str()), u"Layer \u20AC");
        } else {
            EXPECT_EQ(inOut, c.capacity);
            EXPECT_EQ(buffer[0], u'#') << "nothing is copied";
        }
    }
}

TEST(StringHelperTests, EmptyTextAndNullLength) {
    ULONG length = 5;
    EXPECT_EQ(CStringHelper::GetString(CZELString(), &length, nullptr), S_OK);
    EXPECT_EQ(length, 0u);
    char16_t one[1] = {u'#'};
    length = 1;
    EXPECT_EQ(CStringHelper::GetString(CZELString(), &length, one), S_OK);
    EXPECT_EQ(one[0], u'\0');
    EXPECT_EQ(CStringHelper::GetString("x", nullptr, nullptr), E_POINTER);
    EXPECT_EQ(CStringHelper::GetString("x", nullptr, one), E_POINTER);
}

}  // namespace
