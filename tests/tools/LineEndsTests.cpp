// The line-end decorations' points: each style on a few segments (horizontal, diagonal, of zero
// length), the extents read as unsigned values with the integer half of odd lengths, and a list
// that a style change during a gesture refills with the new style's points only.
#include "tools/LineEnds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

struct Expected {
    float x, y;
};

struct DecorationCase {
    const char* name;
    LONG style;
    bool isStart;
    FloatPoint from, to;
    LONG length, width;
    // Points checked by index; the list must hold exactly `count` points.
    int count;
    std::vector<std::pair<int, Expected>> points;
};

std::vector<FloatPoint> ListOf(const CGrowableArray<FloatPoint>& list) {
    return std::vector<FloatPoint>(list.GetData(), list.GetData() + list.GetCount());
}

TEST(LineEndsTests, EachStyleBuildsItsPointsAroundTheApexOfItsEnd) {
    const std::vector<DecorationCase> cases = {
        // The start arrow opens toward the second point: its arms at theta +- atan2(W, L).
        {"open arrow at the start",
         kLineEndOpenArrow,
         true,
         {10, 20},
         {110, 20},
         6,
         3,
         3,
         {{0, {16, 23}}, {1, {10, 20}}, {2, {16, 17}}}},
        // The end arrow's half-turn is 3.141, not pi: its arms miss (104, 23) and (104, 17).
        {"filled arrow at the end",
         kLineEndFilledArrow,
         false,
         {10, 20},
         {110, 20},
         6,
         3,
         3,
         {{0, {104.001778f, 23.0035553f}}, {1, {110, 20}}, {2, {104.001778f, 16.9964447f}}}},
        {"arrow on a diagonal end",
         kLineEndOpenArrow,
         false,
         {0, 0},
         {30, 40},
         12,
         6,
         3,
         {{0, {17.9964466f, 34.0071144f}}, {1, {30, 40}}, {2, {27.6078243f, 26.7985802f}}}},
        // A segment of zero length has the angle 0: the arrow opens along +x.
        {"arrow on a zero-length segment",
         kLineEndOpenArrow,
         true,
         {50, 50},
         {50, 50},
         6,
         3,
         3,
         {{0, {56, 53}}, {1, {50, 50}}, {2, {56, 47}}}},
        // Reversed arrows point their arms away from the stroke.
        {"reversed arrow at the start",
         kLineEndOpenReverseArrow,
         true,
         {10, 20},
         {110, 20},
         6,
         3,
         3,
         {{0, {4, 17}}, {1, {10, 20}}, {2, {4, 23}}}},
        {"reversed arrow at the end",
         kLineEndFilledReverseArrow,
         false,
         {10, 20},
         {110, 20},
         10,
         5,
         3,
         {{0, {119.997032f, 14.9940739f}}, {1, {110, 20}}, {2, {119.997032f, 25.0059261f}}}},
        // An odd length 7 gives the radius 3; twenty steps of 0.31415927 go round once.
        {"open circle of odd length",
         kLineEndOpenCircle,
         true,
         {40, 30},
         {90, 30},
         7,
         1,
         20,
         {{0, {43, 30}}, {5, {40, 33}}, {10, {37, 30}}, {19, {42.8531723f, 29.0729542f}}}},
        {"filled circle at the end",
         kLineEndFilledCircle,
         false,
         {0, 0},
         {40, 30},
         7,
         1,
         20,
         {{0, {43, 30}}, {5, {40, 33}}}},
        // The X's half size is 3 for the length 7: top left, bottom right, bottom left, top right.
        {"cross of odd length",
         kLineEndCross,
         false,
         {0, 0},
         {40, 30},
         7,
         99,
         4,
         {{0, {37, 27}}, {1, {43, 33}}, {2, {37, 33}}, {3, {43, 27}}}},
        // A length with the top bit set counts as unsigned: half of 2^32 - 2.
        {"cross of a huge length",
         kLineEndCross,
         true,
         {0, 0},
         {1, 1},
         -2,
         0,
         4,
         {{1, {2147483647.0f, 2147483647.0f}}}},
        {"no decoration", kLineEndNone, true, {0, 0}, {40, 30}, 6, 3, 0, {}},
        {"unknown style", 8, false, {0, 0}, {40, 30}, 6, 3, 0, {}},
    };
    for (const DecorationCase& c : cases) {
        SCOPED_TRACE(c.name);
        MarkupModeContext context;
        (c.isStart ? context.lineStartStyle : context.lineEndStyle) = c.style;
        (c.isStart ? context.lineStartLength : context.lineEndLength) = c.length;
        (c.isStart ? context.lineStartWidth : context.lineEndWidth) = c.width;
        DrawGesture gesture;
        BuildLineEnd(gesture, context, c.from.x, c.from.y, c.to.x, c.to.y, c.isStart);
        const std::vector<FloatPoint> built =
            ListOf(c.isStart ? gesture.currentStart : gesture.currentEnd);
        ASSERT_EQ(built.size(), static_cast<size_t>(c.count));
        EXPECT_EQ((c.isStart ? gesture.currentEnd : gesture.currentStart).GetCount(), 0);
        for (const auto& [index, expected] : c.points) {
            EXPECT_FLOAT_EQ(built[static_cast<size_t>(index)].x, expected.x) << "point " << index;
            EXPECT_FLOAT_EQ(built[static_cast<size_t>(index)].y, expected.y) << "point " << index;
        }
    }
}

TEST(LineEndsTests, AStyleChangedDuringAGestureLeavesOnlyTheNewStylesPoints) {
    struct Change {
        LONG first, second;
        int count;
    };
    const Change changes[] = {
        {kLineEndOpenCircle, kLineEndOpenArrow, 3},
        {kLineEndFilledCircle, kLineEndCross, 4},
        {kLineEndCross, kLineEndOpenReverseArrow, 3},
        {kLineEndOpenArrow, kLineEndFilledCircle, 20},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(std::to_string(change.first) + " then " + std::to_string(change.second));
        MarkupModeContext context;
        context.lineEndLength = 10;
        context.lineEndWidth = 5;
        DrawGesture gesture;
        context.lineEndStyle = change.first;
        BuildLineEnd(gesture, context, 0, 0, 50, 40, false);
        context.lineEndStyle = change.second;
        BuildLineEnd(gesture, context, 0, 0, 60, 40, false);
        ASSERT_EQ(gesture.currentEnd.GetCount(), change.count);
        // Every point lies around the new apex, none at the old style's distance from the old.
        for (const FloatPoint& point : ListOf(gesture.currentEnd)) {
            EXPECT_LE(std::abs(point.x - 60.0f), 12.0f);
            EXPECT_LE(std::abs(point.y - 40.0f), 12.0f);
        }
    }
}

}  // namespace
