// Run-length decoding of 8-bit (RLE8) and 4-bit (RLE4) bitmap pixel data into rows of
// indices, clipped to the image: nothing lands outside its row or below the last row.
#pragma once

#include <cstddef>
#include <cstdint>

struct BmpRleTarget {
    std::uint8_t* pixels;  // rows of `stride` bytes, file row 0 first
    std::size_t stride;
    std::int32_t width;
    std::int32_t height;
};

// Decodes `bitsPerIndex` 8 (RLE8) or 4 (RLE4) data into the target. Stops at the end of
// the bitmap escape, below the last row, or at the end of the data (also inside an escape).
void DecodeBmpRle(const std::uint8_t* data, std::size_t dataSize, int bitsPerIndex,
                  const BmpRleTarget& target);
