// The rubber band by its pixels on a window: drawn twice it leaves the window as it was, after a
// move the window shows exactly the band of the last position (what drawing only that position
// shows on a fresh window), with the decorations of both ends, and nothing is drawn while the
// gesture has no current points.
#include "tools/RubberBand.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/PixelSurface.h"
#include "platform/user/Paint.h"
#include "tests/support/TestWindows.h"
#include "tools/LineEnds.h"

namespace {

constexpr COLORREF kBackground = RGB(40, 90, 150);
constexpr COLORREF kInverted = RGB(255 - 40, 255 - 90, 255 - 150);

void SetList(CGrowableArray<FloatPoint>& list, const std::vector<FloatPoint>& points) {
    list.RemoveAll();
    for (const FloatPoint& point : points)
        list.Add(point);
}

// The band's routine for one shape, drawn on the window (the clicked shapes on the gesture
// window, which the case sets).
using Draw = std::function<void(HWND, const DrawGesture&, const MarkupModeContext&)>;

struct BandCase {
    const char* name;
    Draw draw;
    bool clicked;  // drawn on the gesture window, with the floating point after the vertices
    std::vector<FloatPoint> first, second;
    FloatPoint floating1, floating2;
};

std::vector<BandCase> Cases() {
    return {
        {"line",
         [](HWND w, const DrawGesture& g, const MarkupModeContext& c) {
             DrawLineRubberBand(w, g, c);
         },
         false,
         {{10, 10}, {60, 30}},
         {{10, 10}, {50, 70}},
         {},
         {}},
        {"polyline",
         [](HWND, const DrawGesture& g, const MarkupModeContext& c) {
             DrawPolylineRubberBand(g, c);
         },
         true,
         {{10, 10}, {40, 15}},
         {{10, 10}, {40, 15}, {45, 50}},
         {55, 40},
         {20, 70}},
        {"freehand",
         [](HWND w, const DrawGesture& g, const MarkupModeContext& c) {
             DrawFreehandRubberBand(w, g, c);
         },
         false,
         {{10, 10}, {20, 14}, {30, 22}},
         {{10, 10}, {20, 14}, {30, 22}, {44, 41}},
         {},
         {}},
        {"rectangle",
         [](HWND w, const DrawGesture& g, const MarkupModeContext&) {
             DrawRectangleRubberBand(w, g);
         },
         false,
         {{10, 10}, {40, 10}, {40, 30}, {10, 30}},
         {{10, 10}, {60, 10}, {60, 70}, {10, 70}},
         {},
         {}},
        {"polygon",
         [](HWND, const DrawGesture& g, const MarkupModeContext&) { DrawPolygonRubberBand(g); },
         true,
         {{10, 10}, {50, 12}},
         {{10, 10}, {50, 12}, {52, 60}},
         {30, 40},
         {15, 66}},
        {"ellipse",
         [](HWND w, const DrawGesture& g, const MarkupModeContext&) {
             DrawEllipseRubberBand(w, g);
         },
         false,
         {{10, 10}, {40, 10}, {40, 30}, {10, 30}},
         {{8, 12}, {70, 12}, {70, 75}, {8, 75}},
         {},
         {}},
    };
}

class RubberBandTest : public ::testing::Test {
protected:
    RubberBandTest() { Decorate(context_); }

    HWND NewWindow() {
        HWND window = windows_.TopLevel(0, 0, 80, 80, WS_POPUP | WS_VISIBLE);
        GetWindowSurface(window)->Fill(kBackground);
        return window;
    }
    static std::shared_ptr<PixelSurface> Snapshot(HWND window) {
        return std::make_shared<PixelSurface>(*GetWindowSurface(window));
    }
    static int Differences(const PixelSurface& a, const PixelSurface& b) {
        int count = 0;
        for (LONG y = 0; y < a.Height(); ++y) {
            for (LONG x = 0; x < a.Width(); ++x)
                count += a.Pixel(x, y) != b.Pixel(x, y) ? 1 : 0;
        }
        return count;
    }
    // Decorations on both ends: a filled arrow at the start, an open circle at the end.
    static void Decorate(MarkupModeContext& context) {
        context.lineStartStyle = kLineEndFilledArrow;
        context.lineStartLength = 10;
        context.lineStartWidth = 5;
        context.lineEndStyle = kLineEndOpenCircle;
        context.lineEndLength = 12;
    }
    // The gesture at one position: its vertices, the floating point and both decorations.
    static void Position(DrawGesture& gesture, const MarkupModeContext& context,
                         const std::vector<FloatPoint>& points, FloatPoint floating) {
        SetList(gesture.currentPoints, points);
        gesture.floatingPoint = floating;
        const FloatPoint last = points.back();
        BuildLineEnd(gesture, context, points[0].x, points[0].y, points[1].x, points[1].y, true);
        BuildLineEnd(gesture, context, points[0].x, points[0].y, last.x, last.y, false);
    }
    // What the tools do after each feedback: the screen now shows the current figure.
    static void Shown(DrawGesture& gesture, bool clicked) { KeepBandShown(gesture, clicked, true); }

    // The case's gesture drawn on `window`: the clicked shapes take it as their gesture window.
    static void DrawnOn(DrawGesture& gesture, const BandCase& c, HWND window) {
        gesture.gestureWindow = c.clicked ? window : nullptr;
        gesture.clickGesture = c.clicked ? TRUE : FALSE;
    }
    // Every case on a fresh window of its own, with a gesture drawn on it.
    template <typename Body>
    void EachCase(Body body) {
        for (const BandCase& c : Cases()) {
            SCOPED_TRACE(c.name);
            HWND window = NewWindow();
            DrawGesture gesture;
            DrawnOn(gesture, c, window);
            body(c, window, gesture);
        }
    }

    TestWindows windows_;
    // Decorated on both ends.
    MarkupModeContext context_;
};

TEST_F(RubberBandTest, DrawnTwiceTheWindowIsAsBefore) {
    EachCase([&](const BandCase& c, HWND window, DrawGesture& gesture) {
        Position(gesture, context_, c.second, c.floating2);
        const auto before = Snapshot(window);
        c.draw(window, gesture, context_);
        EXPECT_GT(Differences(*before, *GetWindowSurface(window)), 20);
        c.draw(window, gesture, context_);
        EXPECT_EQ(Differences(*before, *GetWindowSurface(window)), 0);
    });
}

TEST_F(RubberBandTest, AfterAMoveTheWindowShowsOnlyTheBandOfTheLastPosition) {
    EachCase([&](const BandCase& c, HWND moved, DrawGesture& gesture) {
        Position(gesture, context_, c.first, c.floating1);
        c.draw(moved, gesture, context_);
        Shown(gesture, c.clicked);
        Position(gesture, context_, c.second, c.floating2);
        c.draw(moved, gesture, context_);

        HWND fresh = NewWindow();
        DrawGesture once;
        DrawnOn(once, c, fresh);
        Position(once, context_, c.second, c.floating2);
        c.draw(fresh, once, context_);
        EXPECT_EQ(Differences(*GetWindowSurface(moved), *GetWindowSurface(fresh)), 0);
        EXPECT_GT(Differences(*GetWindowSurface(fresh), *Snapshot(NewWindow())), 20);
    });
}

TEST_F(RubberBandTest, TheBandInvertsThePixelsUnderItsFigure) {
    HWND window = NewWindow();
    const MarkupModeContext plain;
    DrawGesture gesture;
    SetList(gesture.currentPoints, {{10, 20}, {70, 20}});
    DrawLineRubberBand(window, gesture, plain);
    const auto surface = GetWindowSurface(window);
    // The line leaves out its last pixel, as the GDI draws lines.
    EXPECT_EQ(surface->Pixel(10, 20), kInverted);
    EXPECT_EQ(surface->Pixel(69, 20), kInverted);
    EXPECT_EQ(surface->Pixel(70, 20), kBackground);
    EXPECT_EQ(surface->Pixel(40, 21), kBackground);

    // Rectangle and ellipse outlines keep their inside (the null brush).
    HWND boxes = NewWindow();
    SetList(gesture.currentPoints, {{10, 10}, {10, 50}, {60, 50}, {60, 10}});
    gesture.currentPoints[2] = FloatPoint{60.9f, 50.9f};  // truncated toward zero
    DrawRectangleRubberBand(boxes, gesture);
    const auto rectangle = GetWindowSurface(boxes);
    EXPECT_EQ(rectangle->Pixel(10, 30), kInverted);
    EXPECT_EQ(rectangle->Pixel(59, 30), kInverted);
    EXPECT_EQ(rectangle->Pixel(60, 30), kBackground);
    EXPECT_EQ(rectangle->Pixel(35, 30), kBackground);
}

TEST_F(RubberBandTest, NothingIsDrawnWhileTheGestureHasNoCurrentPoints) {
    EachCase([&](const BandCase& c, HWND window, DrawGesture& gesture) {
        // Whatever the previous lists hold, an empty current list draws nothing at all.
        Position(gesture, context_, c.first, c.floating1);
        Shown(gesture, c.clicked);
        gesture.currentPoints.RemoveAll();
        const auto before = Snapshot(window);
        c.draw(window, gesture, context_);
        EXPECT_EQ(Differences(*before, *GetWindowSurface(window)), 0);
    });
    // The clicked shapes without a gesture window draw nowhere.
    DrawGesture orphan;
    SetList(orphan.currentPoints, {{1, 1}, {20, 20}, {30, 5}});
    DrawPolylineRubberBand(orphan, context_);
    DrawPolygonRubberBand(orphan);
}

}  // namespace
