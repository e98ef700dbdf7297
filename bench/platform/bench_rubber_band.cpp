// Rubber-band feedback on a 1920 x 1080 view: each mouse move draws the previous figure in XOR
// (erasing it) and then the new one. Beside the GDI's lines, a plain Bresenham loop XORing the
// same surface directly shows what marking each pixel once per call costs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"

namespace {

constexpr LONG kWidth = 1920;
constexpr LONG kHeight = 1080;

struct View {
    View() : surface(PixelSurface::Make(kWidth, kHeight, RGB(200, 210, 220))) {
        dc = CreateSurfaceDC(surface);
        SelectObject(dc, GetStockObject(WHITE_PEN));
        SelectObject(dc, GetStockObject(NULL_BRUSH));
        SetROP2(dc, R2_XORPEN);
    }
    ~View() { DeleteDC(dc); }
    std::shared_ptr<PixelSurface> surface;
    HDC dc;
};

// The pointer's path: a sweep across the view.
POINT Pointer(int step) {
    return POINT{200 + (step * 7) % 1500, 100 + (step * 3) % 900};
}

void XorLine(benchmark::State& state) {
    View view;
    int step = 0;
    for (auto _ : state) {
        const POINT from{960, 540};
        const POINT previous = Pointer(step), next = Pointer(step + 1);
        MoveToEx(view.dc, from.x, from.y, nullptr);
        LineTo(view.dc, previous.x, previous.y);
        MoveToEx(view.dc, from.x, from.y, nullptr);
        LineTo(view.dc, next.x, next.y);
        ++step;
    }
}
BENCHMARK(XorLine);

// The same two lines by a direct Bresenham loop without the coverage box.
void XorLineDirect(benchmark::State& state) {
    View view;
    auto line = [&](POINT a, POINT b) {
        const LONG dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
        const LONG sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
        LONG error = dx + dy;
        while (a.x != b.x || a.y != b.y) {
            BYTE* pixel = view.surface->Row(a.y) + a.x * 3;
            pixel[0] ^= 0xFF;
            pixel[1] ^= 0xFF;
            pixel[2] ^= 0xFF;
            const LONG twice = 2 * error;
            if (twice >= dy) {
                error += dy;
                a.x += sx;
            }
            if (twice <= dx) {
                error += dx;
                a.y += sy;
            }
        }
    };
    int step = 0;
    for (auto _ : state) {
        line(POINT{960, 540}, Pointer(step));
        line(POINT{960, 540}, Pointer(step + 1));
        ++step;
    }
}
BENCHMARK(XorLineDirect);

// The previous box and the next one from a fixed corner to the pointer, drawn by `shape` (a
// rectangle or an ellipse).
void XorBox(benchmark::State& state, BOOL (*shape)(HDC, int, int, int, int)) {
    View view;
    int step = 0;
    for (auto _ : state) {
        const POINT previous = Pointer(step), next = Pointer(step + 1);
        shape(view.dc, 100, 80, previous.x, previous.y);
        shape(view.dc, 100, 80, next.x, next.y);
        ++step;
    }
}
BENCHMARK_CAPTURE(XorBox, Rectangle, Rectangle);
BENCHMARK_CAPTURE(XorBox, Ellipse, Ellipse);

// A freehand stroke of 500 points redrawn twice per move.
void XorFreehand(benchmark::State& state) {
    View view;
    std::vector<POINT> stroke;
    for (int i = 0; i < 500; ++i)
        stroke.push_back(POINT{static_cast<LONG>(960 + 700 * std::cos(i * 0.02)),
                               static_cast<LONG>(540 + 400 * std::sin(i * 0.031))});
    for (auto _ : state) {
        Polyline(view.dc, stroke.data(), static_cast<int>(stroke.size()));
        Polyline(view.dc, stroke.data(), static_cast<int>(stroke.size()));
    }
}
BENCHMARK(XorFreehand);

}  // namespace
