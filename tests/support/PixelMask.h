// Pictures of small pixel surfaces as text, one character per pixel and one line per row, so a
// test compares what was drawn with a mask drawn by hand.
#pragma once

#include <map>
#include <string>

#include "platform/gdi/PixelSurface.h"

namespace test_support {

// Each pixel becomes the character its colour maps to, or '?' for a colour not in the map.
inline std::string MaskOf(const PixelSurface& surface, const std::map<COLORREF, char>& legend) {
    std::string mask;
    for (LONG y = 0; y < surface.Height(); ++y) {
        for (LONG x = 0; x < surface.Width(); ++x) {
            auto it = legend.find(surface.Pixel(x, y));
            mask += it == legend.end() ? '?' : it->second;
        }
        mask += '\n';
    }
    return mask;
}

// A mask written as a raw string that starts on the line after its opening quote.
inline std::string Picture(const char* text) {
    std::string picture = text;
    if (!picture.empty() && picture[0] == '\n')
        picture.erase(0, 1);
    return picture;
}

}  // namespace test_support
