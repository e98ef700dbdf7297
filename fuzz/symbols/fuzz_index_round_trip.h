// What the three index-file fuzzers share: a file read from arbitrary bytes must hand over only
// records that a writer puts back byte for byte, and that read again give the same records.
#pragma once

#include <cstdlib>
#include <vector>

#include "symbols/index/IndexFormat.h"

namespace fuzz_index {

inline void Check(bool condition) {
    if (!condition)
        std::abort();
}

inline bool SameBitmap(const symbols::StoredBitmap& a, const symbols::StoredBitmap& b) {
    return a.type == b.type && a.width == b.width && a.height == b.height &&
           a.widthBytes == b.widthBytes && a.planes == b.planes && a.bitsPixel == b.bitsPixel &&
           a.pixels == b.pixels;
}

// A picture a reader kept fits inside its own pixels.
inline void CheckBitmap(const symbols::StoredBitmap& bitmap) {
    if (bitmap.Empty())
        return;
    Check(bitmap.width >= 1 && bitmap.height >= 1 && bitmap.widthBytes >= 1);
    Check(static_cast<std::size_t>(bitmap.widthBytes) * static_cast<std::size_t>(bitmap.height) <=
          bitmap.pixels.size());
}

}  // namespace fuzz_index
