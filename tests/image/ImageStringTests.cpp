// ImageString shares text between copies and copies before a change; these tests catch a
// change leaking into a copy, a block freed while still shared, and the Find bounds.
#include "image/text/ImageString.h"
#include "image/text/ImageStringList.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ImageStringTests, ChangesNeverReachACopy) {
    ImageString original("Scan.TIF");
    ImageString copy(original);
    // GetText gives a pointer and ASSERT_EQ compares addresses, so this proves that one block is
    // shared. Without sharing, the checks below would pass and show nothing about copying before a
    // change.
    ASSERT_EQ(copy.GetText(), original.GetText());  // shared until changed

    copy.Append(" page 2");
    EXPECT_STREQ(original, "Scan.TIF");
    EXPECT_STREQ(copy, "Scan.TIF page 2");

    ImageString lowered = original;
    lowered.MakeLower();
    EXPECT_STREQ(lowered, "scan.tif");
    EXPECT_STREQ(original, "Scan.TIF");

    ImageString edited = original;
    // The index yields a writable reference, so the string needs its own block before the
    // reference is handed out.
    edited[0] = 's';
    EXPECT_STREQ(original, "Scan.TIF");
    EXPECT_STREQ(edited, "scan.TIF");
}

TEST(ImageStringTests, TextOutlivesTheStringItCameFrom) {
    ImageString survivor;
    {
        ImageString first("metadata value");
        survivor = first;
        // Replacing the text of first gives up its hold on the shared block while survivor still
        // uses it.
        first = "replaced";
        EXPECT_STREQ(survivor, "metadata value");
    }
    survivor.Append(" kept");
    EXPECT_STREQ(survivor, "metadata value kept");
    EXPECT_EQ(survivor.GetLength(), 19);
}

TEST(ImageStringTests, GrowsAcrossManyAppendsAndFromItsOwnText) {
    ImageString text;
    std::string expected;
    for (int i = 0; i < 200; ++i) {
        // The length argument takes only the "a" of "ab", so the text grows by one character each
        // time.
        text.Append("ab", 1);
        expected += "a";
    }
    EXPECT_EQ(text.GetText(), expected);
    text.Append(text.GetText());  // appending its own text must not read a freed block
    EXPECT_EQ(text.GetLength(), 400);
    // The source lies inside the text being replaced: 400 characters less the 390 skipped leave
    // 10, which must be copied before the old block goes.
    text = text.GetText() + 390;
    EXPECT_STREQ(text, "aaaaaaaaaa");
}

TEST(ImageStringTests, FindBounds) {
    struct Case {
        const char* text;
        const char* pattern;
        int start;
        int expected;
    };
    // A start below 0 or at the length finds nothing, and neither does an empty or null pattern.
    // In "a.tif.tif" a search from 2 passes the match at 1 and finds the one at 5.
    const Case cases[] = {
        {"", "a", 0, -1},
        {"abc", "abcd", 0, -1},
        {"abc", "", 0, -1},
        {"abc", nullptr, 0, -1},
        {"abc", "c", -1, -1},
        {"abc", "c", 3, -1},
        {"a.tif.tif", ".tif", 0, 1},
        {"a.tif.tif", ".tif", 2, 5},
        {"abc", "abc", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ImageString(c.text).Find(c.pattern, c.start), c.expected)
            << c.text << " / " << (c.pattern ? c.pattern : "(null)") << " from " << c.start;
    }
}

TEST(ImageStringTests, NullAndEmptyTextsAreEmpty) {
    ImageString fromNull(nullptr);
    EXPECT_TRUE(fromNull.IsEmpty());
    EXPECT_EQ(fromNull.GetLength(), 0);
    fromNull.MakeLower();
    EXPECT_STREQ(fromNull, "");
    EXPECT_EQ(ImageString(""), ImageString());
}

TEST(ImageStringTests, ListAssignmentCopiesInOrder) {
    ImageStringList keys;
    keys.Append("Part Number");
    keys.Append("Drawing Name");
    ImageStringList copy;
    // Assignment must replace this entry, not add to it, so the count below is 2 and not 3.
    copy.Append("stale");
    copy = keys;
    keys.Clear();
    ASSERT_EQ(copy.GetCount(), 2);
    EXPECT_STREQ(copy.GetAt(0), "Part Number");
    EXPECT_STREQ(copy.GetAt(1), "Drawing Name");
    // An index equal to the count yields an empty text, not a failure.
    EXPECT_STREQ(copy.GetAt(2), "");
}

}  // namespace
