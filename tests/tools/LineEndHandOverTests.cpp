// Handing the decoration points of a finished stroke to the stand-in host's markup: the points
// normalized against the view rectangle wherever it starts, only for the ends that have a style,
// nothing for a view without width or height, and nothing for a markup without the interface.
#include "tools/LineEndHandOver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/StandInHost.h"
#include "tools/LineEnds.h"

namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::IsEmpty;

struct HandOverCase {
    const char* name;
    RECT view;
    LONG startStyle, endStyle;
    std::vector<float> startPoints, endPoints;  // normalized x, y pairs the markup keeps
};

TEST(LineEndHandOverTests, PointsAreNormalizedAgainstTheViewRectangle) {
    // The start decoration's point lies at (right - 1, bottom - 1) of a 200 x 100 view, the end
    // decoration's at its top left corner.
    const float nearX = 199.1f / 200.0f, nearY = 99.1f / 100.0f;
    const float cornerX = 0.1f / 200.0f, cornerY = 0.1f / 100.0f;
    const std::vector<HandOverCase> cases = {
        {"view from (0, 0)", {0, 0, 200, 100}, 1, 5, {nearX, nearY}, {cornerX, cornerY}},
        // The same view placed at (30, 20): its points are offset by as much.
        {"view from (30, 20)", {30, 20, 230, 120}, 1, 5, {nearX, nearY}, {cornerX, cornerY}},
        {"start style only", {0, 0, 200, 100}, 7, 0, {nearX, nearY}, {}},
        {"end style only", {0, 0, 200, 100}, 0, 2, {}, {cornerX, cornerY}},
        {"no styles", {0, 0, 200, 100}, 0, 0, {}, {}},
        // A view without width or height cannot normalize a point: nothing is handed over.
        {"zero width", {40, 0, 40, 100}, 1, 5, {}, {}},
        {"negative height", {0, 100, 200, 50}, 1, 5, {}, {}},
    };
    for (const HandOverCase& c : cases) {
        SCOPED_TRACE(c.name);
        host::StandInHost host;
        host::HostMarkup& markup = host.Markups().Make(host::MarkupKind::Polyline);
        MarkupModeContext context;
        context.lineStartStyle = c.startStyle;
        context.lineEndStyle = c.endStyle;
        DrawGesture gesture;
        const float left = static_cast<float>(c.view.left);
        const float top = static_cast<float>(c.view.top);
        gesture.currentStart.Add(FloatPoint{static_cast<float>(c.view.right - 1),
                                            static_cast<float>(c.view.bottom - 1)});
        gesture.currentEnd.Add(FloatPoint{left, top});

        HandOverLineEnds(static_cast<IAnnotationObject3D*>(&markup), c.view, gesture, context);

        const host::MarkupState& state = markup.State();
        ASSERT_EQ(state.startPoints.size(), c.startPoints.size());
        for (size_t i = 0; i < c.startPoints.size(); ++i)
            EXPECT_FLOAT_EQ(state.startPoints[i], c.startPoints[i]);
        ASSERT_EQ(state.endPoints.size(), c.endPoints.size());
        for (size_t i = 0; i < c.endPoints.size(); ++i)
            EXPECT_FLOAT_EQ(state.endPoints[i], c.endPoints[i]);
        // The gesture keeps the points it handed over.
        EXPECT_EQ(gesture.normalizedStart.GetCount() * 2, static_cast<int>(c.startPoints.size()));
        EXPECT_EQ(gesture.normalizedEnd.GetCount() * 2, static_cast<int>(c.endPoints.size()));
        EXPECT_THAT(host.Problems(), IsEmpty());
    }
}

TEST(LineEndHandOverTests, EveryPointGoesInOrderThroughItsSlot) {
    host::StandInHost host;
    host::HostMarkup& markup = host.Markups().Make(host::MarkupKind::Line);
    MarkupModeContext context;
    context.lineStartStyle = kLineEndOpenCircle;
    context.lineStartLength = 8;
    context.lineEndStyle = kLineEndCross;
    context.lineEndLength = 6;
    DrawGesture gesture;
    BuildLineEnd(gesture, context, 20, 20, 80, 60, true);
    BuildLineEnd(gesture, context, 20, 20, 80, 60, false);
    const RECT view{0, 0, 100, 100};
    host.Log().Clear();
    HandOverLineEnds(static_cast<IAnnotationObject3D*>(&markup), view, gesture, context);

    EXPECT_EQ(markup.State().startPoints.size(), 40u);
    // The cross's corners (77, 57), (83, 63), (77, 63), (83, 57), each offset by 0.1.
    EXPECT_THAT(markup.State().endPoints,
                ElementsAre(FloatEq(0.771f), FloatEq(0.571f), FloatEq(0.831f), FloatEq(0.631f),
                            FloatEq(0.771f), FloatEq(0.631f), FloatEq(0.831f), FloatEq(0.571f)));
    const std::vector<std::string> calls = host.Log().Lines();
    ASSERT_EQ(calls.size(), 24u);
    EXPECT_EQ(calls.front().rfind("Line1.AddStartPoint(", 0), 0u) << calls.front();
    EXPECT_EQ(calls[20].rfind("Line1.AddEndPoint(", 0), 0u) << calls[20];
}

TEST(LineEndHandOverTests, AMarkupWithoutLineEndPointsGetsNothing) {
    host::StandInHost host;
    host::HostMarkup& markup = host.Markups().Make(host::MarkupKind::Freehand);
    markup.Withhold(UuidOf<ILineEndPoints>());
    host::HostMarkup& rectangle = host.Markups().Make(host::MarkupKind::Rectangle);
    MarkupModeContext context;
    context.lineStartStyle = kLineEndOpenArrow;
    DrawGesture gesture;
    BuildLineEnd(gesture, context, 0, 0, 10, 0, true);
    HandOverLineEnds(static_cast<IAnnotationObject3D*>(&markup), RECT{0, 0, 50, 50}, gesture,
                     context);
    HandOverLineEnds(static_cast<IAnnotationObject3D*>(&rectangle), RECT{0, 0, 50, 50}, gesture,
                     context);
    HandOverLineEnds(nullptr, RECT{0, 0, 50, 50}, gesture, context);
    EXPECT_THAT(markup.State().startPoints, IsEmpty());
    EXPECT_THAT(rectangle.State().startPoints, IsEmpty());
    EXPECT_EQ(gesture.normalizedStart.GetCount(), 0);
    EXPECT_THAT(host.Problems(), IsEmpty());
}

}  // namespace
