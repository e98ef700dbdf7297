// The owning buffer for bytes, words and 32-bit values: sizes, reallocation and the failure
// form (data null, count 0) for sizes no allocation can hold.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "module/util/MemBuffer.h"

namespace {

template <typename T>
class MemBufferTests : public testing::Test {};

using ElementTypes = testing::Types<BYTE, WORD, ULONG>;
struct ElementTypeName {
    template <typename T>
    static std::string GetName(int) {
        return std::is_same_v<T, BYTE> ? "BYTE" : std::is_same_v<T, WORD> ? "WORD" : "ULONG";
    }
};
TYPED_TEST_SUITE(MemBufferTests, ElementTypes, ElementTypeName);

TYPED_TEST(MemBufferTests, CountsAllocateAndReallocate) {
    static_assert(std::has_virtual_destructor_v<CMemBuffer<TypeParam>>);

    CMemBuffer<TypeParam> empty(0);
    EXPECT_EQ(empty.data, nullptr);
    EXPECT_EQ(empty.count, 0u);

    CMemBuffer<TypeParam> buffer(10);
    ASSERT_NE(buffer.data, nullptr);
    EXPECT_EQ(buffer.count, 10u);
    for (ULONG i = 0; i < buffer.count; ++i)
        buffer.data[i] = static_cast<TypeParam>(i);

    buffer.Allocate(5);
    ASSERT_NE(buffer.data, nullptr);
    EXPECT_EQ(buffer.count, 5u);
    for (ULONG i = 0; i < buffer.count; ++i)  // the whole new array is writable
        buffer.data[i] = static_cast<TypeParam>(i + 1);

    buffer.Allocate(0);
    EXPECT_EQ(buffer.data, nullptr);
    EXPECT_EQ(buffer.count, 0u);

    buffer.Allocate(3);
    buffer.Deallocate();
    EXPECT_EQ(buffer.data, nullptr);
    EXPECT_EQ(buffer.count, 0u);
    buffer.Deallocate();
    EXPECT_EQ(buffer.count, 0u);
}

// A count whose byte size no allocation could hold leaves no array and a count of 0, so that
// a caller never takes the stored count for the size of what it got.
TYPED_TEST(MemBufferTests, UnallocatableCountsLeaveNoArray) {
    for (ULONG count : {ULONG{0x80000000u}, ULONG{0xFFFFFFFFu}}) {
        SCOPED_TRACE(count);
        CMemBuffer<TypeParam> fresh(count);
        EXPECT_EQ(fresh.data, nullptr);
        EXPECT_EQ(fresh.count, 0u);

        CMemBuffer<TypeParam> holding(4);
        holding.Allocate(count);
        EXPECT_EQ(holding.data, nullptr);
        EXPECT_EQ(holding.count, 0u);
    }
}

}  // namespace
