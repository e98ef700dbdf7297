// What a person feels while drawing on a 1920 x 1080 view: the rubber band of one mouse move
// (the previous figure erased, the current one drawn, both in XOR on the view's window, with a
// filled arrow at the start and an open circle at the end) for a polyline of 200 vertices and a
// freehand stroke of 2,000 points; and the host's drawing of 1,000 markups into the view.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "host/ViewMapping.h"
#include "host/markups/MarkupRenderer.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/PixelSurface.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Paint.h"
#include "platform/user/Window.h"
#include "tools/LineEnds.h"
#include "tools/RubberBand.h"

namespace {

// Shared by the window, the off-screen surface and the view mapping, so all work at one size.
constexpr LONG kWidth = 1920;
constexpr LONG kHeight = 1080;

// A view-sized window the band draws on.
class ViewWindow {
public:
    ViewWindow() {
        // A window class name can be registered only once per process, while a view is made each
        // time a benchmark function runs. The static makes the registration happen with the first
        // view only.
        static const bool registered = [] {
            WNDCLASSA windowClass{};
            windowClass.lpfnWndProc = DefWindowProcA;
            windowClass.lpszClassName = "AnnovexBenchView";
            return RegisterClassA(&windowClass) != 0;
        }();
        (void)registered;
        // A popup without a border has no frame, so its client area is the full 1920 x 1080.
        window_ = CreateWindowExA(0, "AnnovexBenchView", "view", WS_POPUP | WS_VISIBLE, 0, 0,
                                  kWidth, kHeight, nullptr, nullptr, nullptr, nullptr);
        // XOR drawing depends on the pixels beneath it, so each view starts from the same plain
        // colour.
        GetWindowSurface(window_)->Fill(RGB(236, 239, 243));
    }
    // The object owns the window, and Handle() only lends it. The benchmarks declare the view
    // before the gesture, so the window outlives it.
    ~ViewWindow() { DestroyWindow(window_); }
    HWND Handle() const { return window_; }

private:
    HWND window_ = nullptr;
};

// Gives both benchmarks the same ends. The arrow has a length and a width, the circle only a
// length.
void Decorate(MarkupModeContext& context) {
    context.lineStartStyle = kLineEndFilledArrow;
    context.lineStartLength = 12;
    context.lineStartWidth = 6;
    context.lineEndStyle = kLineEndOpenCircle;
    context.lineEndLength = 12;
}

// A point of a long wandering stroke across the view.
FloatPoint Along(int i, int count) {
    // t runs from 0 to just below 1. The amplitudes keep x within 110 to 1810 and y within 60 to
    // 1020, so the whole stroke lies inside the view.
    const double t = static_cast<double>(i) / count;
    return FloatPoint{static_cast<float>(960 + 850 * std::cos(t * 9.0) * std::sin(t * 2.3)),
                      static_cast<float>(540 + 480 * std::sin(t * 7.0))};
}

void PolylineMove(benchmark::State& state) {
    ViewWindow view;
    MarkupModeContext context;
    Decorate(context);
    DrawGesture gesture;
    gesture.gestureWindow = view.Handle();
    gesture.clickGesture = TRUE;
    for (int i = 0; i < 200; ++i)
        gesture.currentPoints.Add(Along(i, 200));
    // No point is added inside the loop, so this index and the references taken there stay valid.
    const int last = gesture.currentPoints.GetCount() - 1;
    // Moves the pointer a little each pass: step 0 is (300, 200) and step 1 is (301, 203). The
    // remainders keep it inside the view, with y jumping back to 202 at step 234.
    int step = 0;
    for (auto _ : state) {
        // The pointer moves; the floating point and the end decoration follow it.
        gesture.floatingPoint = FloatPoint{static_cast<float>(300 + step % 1200),
                                           static_cast<float>(200 + (step * 3) % 700)};
        const FloatPoint& first = gesture.currentPoints[0];
        const FloatPoint& second = gesture.currentPoints[1];
        const FloatPoint& end = gesture.currentPoints[last];
        // Both ends are built before the band is drawn, because the drawing call receives only the
        // gesture and the context. The start follows the first segment and is rebuilt although it
        // does not move, so its cost counts too.
        BuildLineEnd(gesture, context, first.x, first.y, second.x, second.y, true);
        // The end follows the segment from the last fixed vertex to the floating point.
        BuildLineEnd(gesture, context, end.x, end.y, gesture.floatingPoint.x,
                     gesture.floatingPoint.y, false);
        DrawPolylineRubberBand(gesture, context);
        KeepBandShown(gesture, true, true);
        ++step;
    }
}
BENCHMARK(PolylineMove)->Unit(benchmark::kMicrosecond);

// Unlike the polyline there is no floating point: the last stored point itself is overwritten, so
// the stroke stays at 2,000 points and each pass has the same amount to draw. The window is passed
// to the drawing call instead of being set in the gesture.
void FreehandMove(benchmark::State& state) {
    ViewWindow view;
    MarkupModeContext context;
    Decorate(context);
    DrawGesture gesture;
    for (int i = 0; i < 2000; ++i)
        gesture.currentPoints.Add(Along(i, 2000));
    const int last = gesture.currentPoints.GetCount() - 1;
    int step = 0;
    for (auto _ : state) {
        // The newest point follows the pointer; the stroke keeps its 2,000 points.
        gesture.currentPoints[last] = FloatPoint{static_cast<float>(300 + step % 1200),
                                                 static_cast<float>(200 + (step * 3) % 700)};
        const FloatPoint& a = gesture.currentPoints[0];
        const FloatPoint& b = gesture.currentPoints[1];
        // The end decoration takes its direction from the last two points, 1998 and 1999, the
        // second of which has just moved.
        const FloatPoint& y = gesture.currentPoints[last - 1];
        const FloatPoint& z = gesture.currentPoints[last];
        BuildLineEnd(gesture, context, a.x, a.y, b.x, b.y, true);
        BuildLineEnd(gesture, context, y.x, y.y, z.x, z.y, false);
        DrawFreehandRubberBand(view.Handle(), gesture, context);
        KeepBandShown(gesture, false, true);
        ++step;
    }
}
BENCHMARK(FreehandMove)->Unit(benchmark::kMicrosecond);

// 1,000 markups of every drawn kind, with widths, stipples, fills and decorations.
std::vector<host::MarkupState> ThousandMarkups() {
    std::vector<host::MarkupState> markups;
    const host::MarkupKind kinds[] = {host::MarkupKind::Line,        host::MarkupKind::Polyline,
                                      host::MarkupKind::Freehand,    host::MarkupKind::Rectangle,
                                      host::MarkupKind::Polygon,     host::MarkupKind::Ellipse,
                                      host::MarkupKind::FloatingText};
    for (int i = 0; i < 1000; ++i) {
        host::MarkupState s;
        // 1000 is 142 * 7 + 6, so the first six kinds occur 143 times and the text 142 times.
        s.kind = kinds[i % 7];
        s.lineColor = {0.8f, 0.1f, 0.1f};
        s.edgeColor = {0.1f, 0.1f, 0.6f};
        s.fillColor = {0.2f, 0.7f, 0.3f};
        s.textColor = {0.0f, 0.0f, 0.0f};
        // The cycles of 2, 3 and 7 share no factor, so any 42 markups in a row hold every
        // combination of them. Values with the same cycle move together, such as the line width
        // and the fill style.
        s.lineWidth = static_cast<float>(1 + i % 3);
        s.edgeWidth = 1;
        s.lineStipple = {i % 2, 4, 0x0F0F};
        s.fillMode = i % 2;
        s.fillStyle = i % 3;
        s.fillStipple.fill(0xAA);
        // Coordinates are fractions of the view, on a grid of 20 columns and 50 rows: markup 999
        // starts at (0.95, 0.98).
        const float x = static_cast<float>(i % 20) / 20.0f, y = static_cast<float>(i / 20) / 50.0f;
        const int count = s.kind == host::MarkupKind::Freehand  ? 60
                          : s.kind == host::MarkupKind::Ellipse ? 64
                                                                : 4;
        for (int p = 0; p < count; ++p) {
            // The points go round an ellipse that fits its grid cell, 0.04 of 0.05 wide and the
            // full 0.02 high. Four points make a diamond.
            const double a = p * 6.283 / count;
            s.points.push_back(x + 0.02f + static_cast<float>(0.02 * std::cos(a)));
            s.points.push_back(y + 0.01f + static_cast<float>(0.01 * std::sin(a)));
        }
        // The points are flat x, y pairs, so four numbers leave a line its first two points.
        if (s.kind == host::MarkupKind::Line)
            s.points.resize(4);
        s.startStyle = 2;
        // Three x, y pairs: a small arrow head with its tip at the cell's corner, opening to the
        // right.
        s.startPoints = {x + 0.001f, y + 0.001f, x, y, x + 0.001f, y - 0.001f};
        s.text = "Note " + std::to_string(i);
        markups.push_back(s);
    }
    return markups;
}

void RenderThousandMarkups(benchmark::State& state) {
    // This draws into an off-screen surface, so no window takes part.
    const auto surface = PixelSurface::Make(kWidth, kHeight, RGB(236, 239, 243));
    HDC dc = CreateSurfaceDC(surface);
    const host::ViewMapping mapping(kWidth, kHeight);
    const std::vector<host::MarkupState> markups = ThousandMarkups();
    for (auto _ : state) {
        // The surface is not cleared between passes, so later ones draw over the same picture. A
        // pass covers 1,000 markups, so its milliseconds read as microseconds per markup.
        for (const host::MarkupState& markup : markups)
            host::RenderMarkup(dc, mapping, markup);
    }
    // The device context goes before the surface it draws on.
    DeleteDC(dc);
}
BENCHMARK(RenderThousandMarkups)->Unit(benchmark::kMillisecond);

}  // namespace
