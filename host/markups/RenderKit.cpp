// The renderers' shared drawing: pens, stippled strokes, stippled fills, decorations and text.
#include "host/markups/RenderKit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/base/FloatToInt.h"
#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/PensBrushes.h"
#include "platform/gdi/Regions.h"
#include "platform/gdi/Text.h"

namespace host {

namespace {

// A GDI object selected into a context for one drawing step, deselected and deleted after.
class Selected {
public:
    Selected(HDC dc, HGDIOBJ object, bool owned) : dc_(dc), object_(object), owned_(owned) {
        old_ = object_ != nullptr ? SelectObject(dc_, object_) : nullptr;
    }
    ~Selected() {
        if (old_ != nullptr)
            SelectObject(dc_, old_);
        if (owned_ && object_ != nullptr)
            DeleteObject(object_);
    }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

private:
    HDC dc_;
    HGDIOBJ object_;
    bool owned_;
    HGDIOBJ old_ = nullptr;
};

BYTE ByteOf(float unit) {
    const double clamped = std::clamp(static_cast<double>(unit), 0.0, 1.0);
    return static_cast<BYTE>(TruncateToInt<LONG>(clamped * 255.0 + 0.5));
}

LONG Rounded(double value) {
    return TruncateToInt<LONG>(std::floor(value + 0.5));
}

bool Solid(const Stipple& stipple) {
    return stipple.style == 0 || (stipple.pattern & 0xFFFFu) == 0xFFFFu;
}

void Segment(HDC dc, double x0, double y0, double x1, double y1) {
    MoveToEx(dc, Rounded(x0), Rounded(y0), nullptr);
    LineTo(dc, Rounded(x1), Rounded(y1));
}

// The stretch of the segment from (x0, y0) along (dx, dy), as distances 0 to `length` from its
// start, that lies inside the box; false when none of it does.
bool InsideStretch(double x0, double y0, double dx, double dy, double length, const RECT& box,
                   double& from, double& to) {
    double low = 0, high = 1;
    const double limits[4][2] = {
        {-dx, x0 - box.left}, {dx, box.right - x0}, {-dy, y0 - box.top}, {dy, box.bottom - y0}};
    for (const auto& [p, q] : limits) {
        if (p == 0) {
            if (q < 0)
                return false;
            continue;
        }
        const double r = q / p;
        if (p < 0)
            low = std::max(low, r);
        else
            high = std::min(high, r);
    }
    if (low >= high)
        return false;
    from = low * length;
    to = high * length;
    return true;
}

// The drawn runs of the stipple along the path: each of the pattern's 16 bits covers `factor`
// pixels, and the pattern runs on across the vertices. Only the stretches inside the context's
// clip box are walked, so a path reaching far beyond the view costs what it shows.
void StippledPath(HDC dc, const std::vector<POINT>& path, const StrokeStyle& stroke) {
    const double factor = static_cast<double>(std::max<LONG>(1, stroke.stipple.factor));
    const ULONG pattern = stroke.stipple.pattern & 0xFFFFu;
    RECT box{};
    GetClipBox(dc, &box);
    const LONG margin = stroke.width + 2;
    box = RECT{box.left - margin, box.top - margin, box.right + margin, box.bottom + margin};
    double travelled = 0;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const double x0 = path[i].x, y0 = path[i].y;
        const double dx = path[i + 1].x - x0, dy = path[i + 1].y - y0;
        const double length = std::hypot(dx, dy);
        double from = 0, to = 0;
        if (length > 0 && InsideStretch(x0, y0, dx, dy, length, box, from, to)) {
            for (double at = from; at < to;) {
                const double step = std::floor((travelled + at) / factor);
                double next = std::min(to, (step + 1) * factor - travelled);
                if (next <= at)
                    next = std::min(to, at + factor);
                const auto bit = static_cast<unsigned>(std::fmod(step, 16.0));
                if ((pattern >> bit) & 1u)
                    Segment(dc, x0 + dx * at / length, y0 + dy * at / length,
                            x0 + dx * next / length, y0 + dy * next / length);
                at = next;
            }
        }
        travelled += length;
    }
}

}  // namespace

COLORREF ColourRefOf(const Rgb& colour) {
    return RGB(ByteOf(colour.red), ByteOf(colour.green), ByteOf(colour.blue));
}

POINT PixelOf(const ViewMapping& mapping, float x, float y) {
    const float normalized[2] = {x, y};
    float window[2] = {0, 0};
    mapping.ScreenFromNormalized(normalized, window);
    return POINT{Rounded(static_cast<double>(window[0])), Rounded(static_cast<double>(window[1]))};
}

std::vector<POINT> PixelsOf(const ViewMapping& mapping, const std::vector<float>& pairs,
                            size_t firstPair) {
    std::vector<POINT> pixels;
    for (size_t i = firstPair * 2; i + 1 < pairs.size(); i += 2)
        pixels.push_back(PixelOf(mapping, pairs[i], pairs[i + 1]));
    return pixels;
}

LONG PenWidthOf(float width) {
    return std::max<LONG>(1, Rounded(static_cast<double>(width)));
}

void StrokePath(HDC dc, const std::vector<POINT>& path, bool closed, const StrokeStyle& stroke) {
    if (path.size() < 2)
        return;
    std::vector<POINT> points = path;
    if (closed)
        points.push_back(path.front());
    Selected pen(
        dc, CreatePen(static_cast<int>(PS_SOLID), static_cast<int>(stroke.width), stroke.colour),
        true);
    if (Solid(stroke.stipple))
        Polyline(dc, points.data(), static_cast<int>(points.size()));
    else
        StippledPath(dc, points, stroke);
}

void FillArea(HDC dc, const std::vector<POINT>& outline, COLORREF colour, LONG fillStyle,
              const std::array<BYTE, 128>& stipple) {
    if (outline.size() < 3)
        return;
    const int count = static_cast<int>(outline.size());
    Selected pen(dc, GetStockObject(NULL_PEN), false);
    if (fillStyle == 0) {
        Selected brush(dc, CreateSolidBrush(colour), true);
        Polygon(dc, outline.data(), count);
        return;
    }
    // A monochrome pattern draws its 0 bits in the text colour and its 1 bits in the background
    // colour: the stipple's set bits become 0 bits. The first pass clears the stipple's pixels
    // (AND with black, the others with white), the second sets them to the colour (OR with it,
    // the others with black), so the pixels between the bits keep what lies below.
    std::array<BYTE, 128> bits{};
    for (size_t i = 0; i < bits.size(); ++i)
        bits[i] = static_cast<BYTE>(~stipple[i]);
    HBITMAP pattern = CreateBitmap(32, 32, 1, 1, bits.data());
    Selected brush(dc, CreatePatternBrush(pattern), true);
    DeleteObject(pattern);
    const int oldRop = SetROP2(dc, R2_MASKPEN);
    const COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
    const COLORREF oldBack = SetBkColor(dc, RGB(255, 255, 255));
    Polygon(dc, outline.data(), count);
    SetROP2(dc, R2_MERGEPEN);
    SetTextColor(dc, colour);
    SetBkColor(dc, RGB(0, 0, 0));
    Polygon(dc, outline.data(), count);
    SetROP2(dc, oldRop);
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBack);
}

void PaintClosedShape(HDC dc, const MarkupState& state, const std::vector<POINT>& outline) {
    const bool filled = state.fillMode == 1;
    if (filled)
        FillArea(dc, outline, ColourRefOf(state.fillColor), state.fillStyle, state.fillStipple);
    const StrokeStyle stroke = filled ? StrokeStyle{ColourRefOf(state.edgeColor),
                                                    PenWidthOf(state.edgeWidth), state.edgeStipple}
                                      : StrokeStyle{ColourRefOf(state.lineColor),
                                                    PenWidthOf(state.lineWidth), state.lineStipple};
    StrokePath(dc, outline, true, stroke);
}

void DrawLineEnd(const RenderTarget& target, LONG style, const std::vector<float>& points,
                 const StrokeStyle& stroke) {
    const std::vector<POINT> pixels = PixelsOf(target.mapping, points);
    const StrokeStyle solid{stroke.colour, stroke.width, Stipple{}};
    auto line = [&](size_t from, size_t to) {
        if (std::max(from, to) < pixels.size())
            StrokePath(target.dc, {pixels[from], pixels[to]}, false, solid);
    };
    auto filledShape = [&] {
        FillArea(target.dc, pixels, stroke.colour, 0, {});
        StrokePath(target.dc, pixels, true, solid);
    };
    switch (style) {
        case 1:  // open arrow
        case 3:  // open reversed arrow
            line(1, 0);
            line(1, 2);
            break;
        case 2:  // filled arrow
        case 4:  // filled reversed arrow
        case 6:  // filled circle
            filledShape();
            break;
        case 5:  // open circle
            StrokePath(target.dc, pixels, true, solid);
            break;
        case 7:  // X
            line(0, 1);
            line(2, 3);
            break;
        default:
            break;
    }
}

RECT DrawMarkupText(HDC dc, const MarkupState& state, const std::string& text, POINT at) {
    const std::string face = state.fontFace.empty() ? std::string("Arial") : state.fontFace;
    const LONG height = state.fontHeight != 0 ? state.fontHeight : -16;
    Selected font(
        dc,
        CreateFontA(static_cast<int>(height), 0, 0, 0,
                    static_cast<int>(state.fontWeight != 0 ? state.fontWeight : 400),
                    state.fontItalic, state.fontUnderline, state.fontStrikeout, DEFAULT_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, face.c_str()),
        true);
    RECT box{at.x, at.y, at.x, at.y};
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &box,
              DT_LEFT | DT_TOP | DT_NOPREFIX | DT_CALCRECT);
    constexpr LONG kMargin = 4;
    const RECT frame{box.left - kMargin, box.top - kMargin, box.right + kMargin,
                     box.bottom + kMargin};
    if (state.textFrameShape == 1 || state.textFrameShape == 2) {
        Selected pen(
            dc,
            CreatePen(static_cast<int>(PS_SOLID), static_cast<int>(PenWidthOf(state.edgeWidth)),
                      ColourRefOf(state.edgeColor)),
            true);
        Selected brush(dc, GetStockObject(NULL_BRUSH), false);
        if (state.textFrameShape == 1)
            Rectangle(dc, frame.left, frame.top, frame.right, frame.bottom);
        else
            Ellipse(dc, frame.left - kMargin, frame.top - kMargin, frame.right + kMargin,
                    frame.bottom + kMargin);
    }
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = SetTextColor(dc, ColourRefOf(state.textColor));
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &box,
              DT_LEFT | DT_TOP | DT_NOPREFIX | DT_NOCLIP);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
    return frame;
}

}  // namespace host
