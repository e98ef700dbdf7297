// The three index files' records as plain values, between the manager's live records (names,
// bitmaps, monikers) and the bytes on disk: what a reader takes from a file and a writer puts
// into one. Kept apart from both so that the formats can be tested and fuzzed on bytes alone.
#pragma once

#include <string>
#include <vector>

#include "platform/base/Guid.h"
#include "platform/base/Types.h"

namespace symbols {

// A 64 x 64 picture as the files hold it: the six BITMAP fields and the pixel bytes as
// GetBitmapBits gives them. An empty one (no picture) is six zero fields and no pixels.
struct StoredBitmap {
    LONG type = 0;
    LONG width = 0;
    LONG height = 0;
    LONG widthBytes = 0;
    DWORD planes = 0;
    DWORD bitsPixel = 0;
    std::vector<BYTE> pixels;

    bool Empty() const { return width == 0 && height == 0 && pixels.empty(); }
};

struct StoredCategory {
    GUID id{};
    std::string name;  // 8-bit, the ANSI code page
    StoredBitmap bitmap;
};

struct StoredSymbol {
    GUID id{};
    std::vector<BYTE> image;   // the image moniker as its IPersistMemory saved it; empty: none
    LONG kind = 1;             // 0: a thumbnail made from the source file; otherwise an image
    std::vector<BYTE> source;  // kind 0 only
    std::string name;
    StoredBitmap bitmap;
};

struct StoredList {
    GUID category{};
    std::vector<GUID> symbols;
};

}  // namespace symbols
