// BSTRs carry their byte length in the four bytes before the text and a terminator after it, as
// on Windows; the task allocator follows COM's rules for null and zero sizes.
#include "platform/com/Bstr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/com/TaskMemory.h"

namespace {

DWORD PrefixOf(BSTR text) {
    DWORD prefix = 0;
    std::memcpy(&prefix, reinterpret_cast<const BYTE*>(text) - sizeof(DWORD), sizeof(prefix));
    return prefix;
}

TEST(BstrTests, LengthPrefixAndTerminator) {
    struct Case {
        std::u16string text;
        UINT length;
    };
    const Case cases[] = {{u"", 0}, {u"layer", 5}, {std::u16string(u"a\0b", 3), 3}};
    for (const Case& c : cases) {
        BSTR text = SysAllocStringLen(c.text.data(), c.length);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(SysStringLen(text), c.length);
        EXPECT_EQ(SysStringByteLen(text), 2 * c.length);
        EXPECT_EQ(PrefixOf(text), 2 * c.length);
        EXPECT_EQ(std::u16string(text, c.length), c.text);
        EXPECT_EQ(text[c.length], u'\0');
        SysFreeString(text);
    }
    BSTR counted = SysAllocString(u"name");
    EXPECT_EQ(SysStringLen(counted), 4u);
    SysFreeString(counted);
}

TEST(BstrTests, NullCases) {
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    SysFreeString(nullptr);
    BSTR zeroed = SysAllocStringLen(nullptr, 3);
    ASSERT_NE(zeroed, nullptr);
    EXPECT_EQ(SysStringLen(zeroed), 3u);
    EXPECT_EQ(zeroed[0], u'\0');
    EXPECT_EQ(zeroed[2], u'\0');
    SysFreeString(zeroed);
    // A length whose byte count does not fit the 32-bit prefix is refused, not wrapped.
    EXPECT_EQ(SysAllocStringLen(nullptr, 0x80000000u), nullptr);
}

TEST(BstrTests, TaskMemoryFollowsComRules) {
    void* empty = CoTaskMemAlloc(0);
    EXPECT_NE(empty, nullptr);
    CoTaskMemFree(empty);
    CoTaskMemFree(nullptr);

    auto* bytes = static_cast<BYTE*>(CoTaskMemRealloc(nullptr, 4));
    ASSERT_NE(bytes, nullptr);
    std::memcpy(bytes, "abcd", 4);
    bytes = static_cast<BYTE*>(CoTaskMemRealloc(bytes, 1000));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::memcmp(bytes, "abcd", 4), 0);
    EXPECT_EQ(CoTaskMemRealloc(bytes, 0), nullptr);  // frees the block
}

}  // namespace
