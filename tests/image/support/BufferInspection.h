// Reading pixels out of a loaded buffer the way a viewer sees them: row 0 at the top.
#pragma once

#include <memory>
#include <vector>

#include "image/core/ImageBuffer.h"

// Holds a reader's new buffer (count 0) and releases it when the test ends.
inline NewImageBuffer Hold(ImageBuffer* buffer) {
    return NewImageBuffer(buffer);
}

// The bytes of pixel (x, y), y counted from the top, for layouts of whole bytes per pixel.
inline std::vector<BYTE> PixelAt(ImageBuffer& buffer, LONG x, LONG y) {
    const std::size_t bytes = buffer.bitsPerPixel / 8u;
    const BYTE* row = buffer.GetRow(buffer.height - 1 - y);
    return std::vector<BYTE>(row + static_cast<std::size_t>(x) * bytes,
                             row + static_cast<std::size_t>(x + 1) * bytes);
}

// Every pixel, top row first, without row padding.
inline std::vector<BYTE> TopDownPixels(ImageBuffer& buffer) {
    std::vector<BYTE> pixels;
    const std::size_t rowBytes =
        (static_cast<std::size_t>(buffer.width) * buffer.bitsPerPixel + 7) / 8;
    for (LONG y = 0; y < buffer.height; ++y) {
        const BYTE* row = buffer.GetRow(buffer.height - 1 - y);
        pixels.insert(pixels.end(), row, row + rowBytes);
    }
    return pixels;
}
