// Inset images: the image file the markup names, loaded through the image library as the
// module's inset image command loads it and scaled into the rectangle of the markup's corners.
// A file that gives no true-colour image leaves its place framed and crossed in the line colour.
#include <algorithm>

#include "host/markups/MarkupRenderers.h"
#include "image/core/ImageHandle.h"
#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/Drawing.h"

namespace host {
namespace {

// Draws the image into the place; false when there is none to draw.
bool DrawImage(HDC dc, const std::string& path, const RECT& place) {
    if (path.empty() || place.right <= place.left || place.bottom <= place.top) {
        return false;
    }
    FileImage image(path.c_str());
    // True-colour files load as 24-bit BGR, the byte order of a DIB; others do not convert.
    if (image.buffer == nullptr || !image.ConvertTo(kLayoutBgr)) {
        return false;
    }
    const ImageBuffer& pixels = *image.buffer;
    if (pixels.bitsPerPixel != 24 || pixels.width <= 0 || pixels.height <= 0 ||
        pixels.pixels == nullptr) {
        return false;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = pixels.width;
    info.bmiHeader.biHeight = pixels.height;  // the image library's rows are bottom-up too
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    return StretchDIBits(dc, place.left, place.top, place.right - place.left,
                         place.bottom - place.top, 0, 0, pixels.width, pixels.height, pixels.pixels,
                         &info, DIB_RGB_COLORS, SRCCOPY) != 0;
}

}  // namespace

void RenderInsetImage(const RenderTarget& target, const MarkupState& state) {
    const std::vector<POINT> corners = PixelsOf(target.mapping, state.points);
    if (corners.size() != 4) {
        return;
    }
    RECT place{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const POINT& corner : corners) {
        place.left = std::min(place.left, corner.x);
        place.top = std::min(place.top, corner.y);
        place.right = std::max(place.right, corner.x);
        place.bottom = std::max(place.bottom, corner.y);
    }
    if (DrawImage(target.dc, state.imagePath, place)) {
        return;
    }
    const StrokeStyle stroke{ColourRefOf(state.lineColor), PenWidthOf(state.lineWidth), Stipple{}};
    StrokePath(target.dc, corners, true, stroke);
    StrokePath(target.dc, {corners[0], corners[2]}, false, stroke);
    StrokePath(target.dc, {corners[1], corners[3]}, false, stroke);
}

}  // namespace host
