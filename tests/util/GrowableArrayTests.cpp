// Growth, copy and removal rules of the growable array over plain values and points, and the
// refusals that keep a size that cannot be represented from wrapping into a small block.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "module/util/GrowableArray.h"
#include "module/util/GrowableArrayElements.h"
#include "platform/base/Types.h"

namespace {

using ValueArray = CGrowableArray<DWORD>;
using PointArray = CGrowableArray<FloatPoint>;

// Each x equals the index at which the point was made and y is ten times that, so a point can
// still be recognised after it has moved.
PointArray MakePoints(int n) {
    PointArray points;
    for (int i = 0; i < n; ++i)
        points.Add(FloatPoint{static_cast<FLOAT>(i), static_cast<FLOAT>(10 * i)});
    return points;
}

// The x values alone are enough to tell which points remain and in what order.
std::vector<float> Xs(const PointArray& points) {
    std::vector<float> xs;
    for (int i = 0; i < points.GetCount(); ++i)
        xs.push_back(points[i].x);
    return xs;
}

TEST(GrowableArrayTests, AddDoublesCapacityFromOneAndReturnsTheNewCount) {
    ValueArray values;
    // A full array doubles: the second, third, fifth and ninth adds find it full and take it to 2,
    // 4, 8 and 16.
    const int expectedCapacity[] = {1, 2, 4, 4, 8, 8, 8, 8, 16};
    for (int i = 0; i < 9; ++i) {
        // Add returns the new count, not the index of the added element, which is one less.
        EXPECT_EQ(values.Add(static_cast<DWORD>(100 + i)), i + 1);
        EXPECT_EQ(values.GetCapacity(), expectedCapacity[i]) << "after add " << i + 1;
    }
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(values[i], static_cast<DWORD>(100 + i));

    CGrowableArray<IntPoint> pixels;
    for (LONG i = 0; i < 5; ++i)
        pixels.Add(IntPoint{i, -i});
    EXPECT_EQ(pixels.GetCount(), 5);
    EXPECT_EQ(pixels.GetCapacity(), 8);
    EXPECT_EQ(pixels[4].x, 4);
    EXPECT_EQ(pixels[4].y, -4);
}

// Adding an element of the array itself must read it before the storage moves.
TEST(GrowableArrayTests, AddOfOwnElementSurvivesGrowth) {
    PointArray points;
    points.Add(FloatPoint{1.5f, 2.5f});
    // With doubling from 1, the storage moves at counts 1, 2, 4, 8 and 16, so several of these
    // adds read their source from a block that is about to be replaced.
    for (int i = 0; i < 20; ++i)
        points.Add(points[0]);
    ASSERT_EQ(points.GetCount(), 21);
    for (int i = 0; i < 21; ++i) {
        EXPECT_EQ(points[i].x, 1.5f);
        EXPECT_EQ(points[i].y, 2.5f);
    }
    // The array has 21 elements in 32 slots, so index 40 forces a move while the source is still
    // in the old block.
    EXPECT_TRUE(points.SetAtGrow(40, points[20]));
    EXPECT_EQ(points[40].x, 1.5f);
    // Slots 21 to 39, which the jump skipped, are filled with zero.
    EXPECT_EQ(points[39].x, 0.0f);
}

TEST(GrowableArrayTests, EnsureIndexGrowsAndFillsNewZeroElements) {
    struct Case {
        const char* name;
        int adds;    // elements added first, values 7
        int trimTo;  // then SetSize to this (capacity stays)
        int index;
        int expectedIndex, expectedCount, expectedCapacity;
    };
    // Growth takes the larger of index + 1 and twice the capacity. From capacity 4, index 10 needs
    // 11 slots and beats 8, while index 5 needs only 6, so 8 wins.
    const Case cases[] = {
        {"negative on empty counts as 0", 0, 0, -3, 0, 1, 1},
        {"beyond capacity", 3, 3, 10, 10, 11, 11},
        {"doubling wins", 4, 4, 5, 5, 6, 8},
        {"within capacity", 5, 3, 4, 4, 5, 8},
        {"below count", 5, 5, 2, 2, 5, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ValueArray values;
        for (int i = 0; i < c.adds; ++i)
            values.Add(7);
        // Trimming leaves the old 7s in the storage behind the count. In the "within capacity"
        // case EnsureIndex(4) brings slots 3 and 4 back, and they must read 0 and not the stale 7.
        values.SetSize(c.trimTo);
        EXPECT_EQ(values.EnsureIndex(c.index), c.expectedIndex);
        EXPECT_EQ(values.GetCount(), c.expectedCount);
        EXPECT_EQ(values.GetCapacity(), c.expectedCapacity);
        for (int i = 0; i < values.GetCount(); ++i)
            EXPECT_EQ(values[i], i < c.trimTo ? 7u : 0u) << "slot " << i;
    }
}

TEST(GrowableArrayTests, ElementAtGrowGivesTheSlotOfTheIndex) {
    PointArray points = MakePoints(2);
    FloatPoint* slot = points.ElementAtGrow(6);
    ASSERT_NE(slot, nullptr);
    // The pointer must lie in the block the array holds after growing, not in the one it had
    // before.
    EXPECT_EQ(slot, points.GetData() + 6);
    EXPECT_EQ(points.GetCount(), 7);
    EXPECT_EQ(slot->x, 0.0f);
    EXPECT_EQ(slot->y, 0.0f);
    EXPECT_EQ(points[1].y, 10.0f);
}

TEST(GrowableArrayTests, SetSizeTakesExactlyTheSizeAndNegativeCountsAsZero) {
    PointArray points;
    EXPECT_TRUE(points.SetSize(5));
    EXPECT_EQ(points.GetCapacity(), 5);
    EXPECT_TRUE(points.SetSize(6));
    // EnsureIndex(5) would have doubled the 5 slots to 10 here.
    EXPECT_EQ(points.GetCapacity(), 6);  // no doubling
    EXPECT_EQ(points[5].x, 0.0f);
    EXPECT_TRUE(points.SetSize(2));
    EXPECT_EQ(points.GetCount(), 2);
    // Shrinking keeps the block; only FreeExtra or RemoveAll give slots back.
    EXPECT_EQ(points.GetCapacity(), 6);
    EXPECT_TRUE(points.SetSize(-4));
    EXPECT_EQ(points.GetCount(), 0);
}

// Sizes whose slot count or byte size cannot be represented fail like a failed allocation:
// the array is left exactly as it was.
TEST(GrowableArrayTests, UnrepresentableSizesFailAndChangeNothing) {
    ValueArray values;
    for (DWORD i = 0; i < 3; ++i)
        values.Add(i + 1);
    // Kept to show later that no refused call moved the storage.
    const DWORD* data = values.GetData();
    // One element is enough even for the InsertAt of INT_MAX elements, because that call must
    // refuse before it reads the source.
    const DWORD source[1] = {9};

    struct Case {
        const char* name;
        // Brings the different failure forms, a negative index, a null pointer and false, to a
        // single bool.
        bool (*attempt)(ValueArray&, const DWORD*);
    };
    // INT_MAX / 4 is 536870911, so that index needs 536870912 slots of 4 bytes, 2147483648 bytes
    // in all, one more than INT_MAX. In the InsertAt case 3 + INT_MAX does not fit an int.
    const Case cases[] = {
        {"EnsureIndex at the largest index",
         [](ValueArray& a, const DWORD*) { return a.EnsureIndex(INT_MAX) >= 0; }},
        {"EnsureIndex past the byte limit",
         [](ValueArray& a, const DWORD*) { return a.EnsureIndex(INT_MAX / 4) >= 0; }},
        {"ElementAtGrow at the largest index",
         [](ValueArray& a, const DWORD*) { return a.ElementAtGrow(INT_MAX) != nullptr; }},
        {"SetAtGrow at the largest index",
         [](ValueArray& a, const DWORD* s) { return a.SetAtGrow(INT_MAX, s[0]); }},
        {"SetSize to the largest count",
         [](ValueArray& a, const DWORD*) { return a.SetSize(INT_MAX); }},
        {"InsertAt whose count wraps",
         [](ValueArray& a, const DWORD* s) { return a.InsertAt(0, s, INT_MAX); }},
        {"Reallocate beyond the slot range",
         [](ValueArray& a, const DWORD*) { return a.Reallocate(std::int64_t{INT_MAX} + 1, true); }},
        {"Reallocate below the count",
         [](ValueArray& a, const DWORD*) { return a.Reallocate(2, true); }},
    };
    // The cases share one array on purpose: each must leave it fit for the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.attempt(values, source));
        EXPECT_EQ(values.GetCount(), 3);
        EXPECT_EQ(values.GetCapacity(), 4);
        EXPECT_EQ(values.GetData(), data);
        EXPECT_EQ(values[2], 3u);
    }
}

TEST(GrowableArrayTests, RemoveAtRemovesTruncatesOrRefuses) {
    struct Case {
        int index, n;
        // RemoveAt answers 1 for done and 0 for a refused index.
        int expectedResult;
        std::vector<float> expectedXs;
    };
    const Case cases[] = {
        {2, 100, 1, {0, 1}},          // n past the end truncates at index
        {0, -1, 1, {}},               // negative n truncates
        {1, 2, 1, {0, 3, 4}},         // the rest moves down
        {4, 1, 1, {0, 1, 2, 3}},      // the last element
        {1, 0, 1, {0, 1, 2, 3, 4}},   // nothing to remove still counts as done
        {5, 1, 0, {0, 1, 2, 3, 4}},   // index at the count
        {-1, 1, 0, {0, 1, 2, 3, 4}},  // negative index
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "RemoveAt(" << c.index << ", " << c.n << ")");
        PointArray points = MakePoints(5);
        EXPECT_EQ(points.RemoveAt(c.index, c.n), c.expectedResult);
        EXPECT_EQ(Xs(points), c.expectedXs);
    }
}

TEST(GrowableArrayTests, AssignAndCopyTakeTheOtherElements) {
    struct Case {
        int own, other;
    };
    // The pairs cover filling an empty array, shrinking, growing, equal counts and emptying.
    for (const Case c : {Case{0, 3}, Case{5, 2}, Case{2, 5}, Case{4, 4}, Case{3, 0}}) {
        SCOPED_TRACE(testing::Message() << c.own << " elements assigned " << c.other);
        PointArray target;
        // MakePoints never gives -1, so an element left over from before the assignment would be
        // noticed.
        for (int i = 0; i < c.own; ++i)
            target.Add(FloatPoint{-1.0f, -1.0f});
        const PointArray source = MakePoints(c.other);
        EXPECT_TRUE(target.Assign(source));
        EXPECT_EQ(Xs(target), Xs(source));
        // With no elements the index would be -1. The y of the last point is compared because Xs
        // looks at x only.
        if (c.other > 0) {
            EXPECT_EQ(target[c.other - 1].y, source[c.other - 1].y);
        }
    }

    PointArray points = MakePoints(3);
    // Assigning an array to itself must not clear it before reading from it.
    EXPECT_TRUE(points.Assign(points));
    EXPECT_EQ(Xs(points), (std::vector<float>{0, 1, 2}));

    const PointArray copy(points);
    EXPECT_EQ(Xs(copy), Xs(points));
    // Three adds left the source with capacity 4, so 3 shows that spare slots are not copied.
    EXPECT_EQ(copy.GetCapacity(), 3);  // exactly the other's count
    EXPECT_NE(copy.GetData(), points.GetData());

    const PointArray empty;
    const PointArray emptyCopy(empty);
    EXPECT_EQ(emptyCopy.GetCapacity(), 0);
    EXPECT_EQ(emptyCopy.GetData(), nullptr);
}

TEST(GrowableArrayTests, RemoveAllAndFreeExtraGiveStorageBack) {
    PointArray points = MakePoints(5);
    points.RemoveAll();
    EXPECT_EQ(points.GetCount(), 0);
    EXPECT_EQ(points.GetCapacity(), 0);
    // Unlike SetSize(0), RemoveAll gives up the block itself.
    EXPECT_EQ(points.GetData(), nullptr);
    EXPECT_EQ(points.Add(FloatPoint{3.0f, 4.0f}), 1);  // usable again

    PointArray trimmed;
    for (int i = 0; i < 5; ++i)
        trimmed.Add(FloatPoint{static_cast<FLOAT>(i), 0.0f});
    ASSERT_EQ(trimmed.GetCapacity(), 8);
    EXPECT_TRUE(trimmed.FreeExtra());
    EXPECT_EQ(trimmed.GetCapacity(), 5);
    EXPECT_EQ(Xs(trimmed), (std::vector<float>{0, 1, 2, 3, 4}));
    // The five slots stay allocated at count 0, so it is the FreeExtra that follows which must
    // free the block and leave a null pointer.
    trimmed.SetSize(0);
    EXPECT_TRUE(trimmed.FreeExtra());
    EXPECT_EQ(trimmed.GetCapacity(), 0);
    EXPECT_EQ(trimmed.GetData(), nullptr);
}

}  // namespace
