// The growable array of host strings (report columns, layer item type names): strings survive
// every move of the storage, new elements are empty, and nothing leaks.
#include <gtest/gtest.h>

#include <string>

#include "hostapi/ZELString.h"
#include "module/util/GrowableArray.h"

namespace {

TEST(StringArrayTests, StringsSurviveGrowthAndNewOnesAreEmpty) {
    CGrowableArray<CZELString> names;
    for (int i = 0; i < 9; ++i) {
        const std::string text = "column " + std::to_string(i) + " with a name too long for SSO";
        EXPECT_EQ(names.Add(CZELString(text.c_str())), i + 1);
    }
    EXPECT_EQ(names.GetCapacity(), 16);
    EXPECT_EQ(names.Add(names[0]), 10);  // its own element, across no growth
    for (int i = 10; i < 17; ++i)
        names.Add(names[i - 1]);  // the 17th add moves the storage while reading from it
    EXPECT_EQ(names.GetCount(), 17);
    EXPECT_STREQ(names[16], "column 0 with a name too long for SSO");
    EXPECT_STREQ(names[8], "column 8 with a name too long for SSO");

    EXPECT_EQ(names.EnsureIndex(40), 40);
    for (int i = 17; i <= 40; ++i)
        EXPECT_TRUE(names[i].IsEmpty()) << "slot " << i;
    EXPECT_TRUE(names.Reallocate(100, true));
    EXPECT_STREQ(names[3], "column 3 with a name too long for SSO");
    EXPECT_EQ(names.GetCount(), 41);
}

}  // namespace
