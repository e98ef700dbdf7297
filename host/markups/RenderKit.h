// What the host's markup renderers share: where they draw (the view's context and its mapping),
// the markup's colours as pixels, its normalized points as window pixels, and strokes with the
// host's line stipples, fills with its 32 x 32 fill stipples, line-end decorations and text, all
// through the platform's device contexts.
#pragma once

#include <array>
#include <vector>

#include "host/ViewMapping.h"
#include "host/markups/MarkupState.h"
#include "platform/base/Geometry.h"
#include "platform/gdi/GdiHandles.h"

namespace host {

struct RenderTarget {
    HDC dc;
    const ViewMapping& mapping;
};

// A colour of three floats from 0 to 1, each rounded to its byte (out of range: clamped).
COLORREF ColourRefOf(const Rgb& colour);
// A normalized view point as the window pixel it stands for (rounded, saturating).
POINT PixelOf(const ViewMapping& mapping, float x, float y);
// The x, y pairs of a point list from pair `firstPair` on, as window pixels.
std::vector<POINT> PixelsOf(const ViewMapping& mapping, const std::vector<float>& pairs,
                            size_t firstPair = 0);
// A markup's width as a pen width in pixels: rounded, at least 1.
LONG PenWidthOf(float width);

// The pen a stroke is drawn with: colour, width in pixels and the 16-bit stipple (bit 0 first,
// each bit `factor` pixels along the path; style 0 or an all-ones pattern is solid).
struct StrokeStyle {
    COLORREF colour;
    LONG width;
    Stipple stipple;
};
// A path through the points (closed back to the first when asked).
void StrokePath(HDC dc, const std::vector<POINT>& path, bool closed, const StrokeStyle& stroke);
// The inside of the outline: solid in the colour for fill style 0, else through the 32 x 32
// stipple (rows of 4 bytes from the top, the high bit of each byte first), which leaves what
// lies between its bits as it was.
void FillArea(HDC dc, const std::vector<POINT>& outline, COLORREF colour, LONG fillStyle,
              const std::array<BYTE, 128>& stipple);
// A closed shape as the markup says: filled (fill mode 1) with the fill colour and outlined with
// the edge colour, width and stipple, or only outlined with the line's.
void PaintClosedShape(HDC dc, const MarkupState& state, const std::vector<POINT>& outline);

// One end's decoration, drawn from the normalized points the module handed over, in the style
// the markup was given (arrow arms, filled arrow or circle, circle outline, X).
void DrawLineEnd(const RenderTarget& target, LONG style, const std::vector<float>& points,
                 const StrokeStyle& stroke);

// The markup's text with its font and text colour, its top left at `at`, in a frame of its
// frame shape (1 rectangle, 2 ellipse) in the edge colour; returns the frame's box.
RECT DrawMarkupText(HDC dc, const MarkupState& state, const std::string& text, POINT at);

}  // namespace host
