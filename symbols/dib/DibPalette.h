// The logical palette a CDIB makes from its colour table: the entries of a LOGPALETTE (version
// 0x300), red, green, blue and flags each.
#pragma once

#include <vector>

#include "platform/base/Types.h"

namespace symbols {

struct PaletteEntry {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};

struct DibPalette {
    WORD palVersion = 0x300;
    std::vector<PaletteEntry> entries;
};

}  // namespace symbols
