// Row combination of the shared bilevel tile.
#include "image/core/BilevelTile.h"

// Combines rows in place from the top down, since each needs the finished row above; a lastRow
// past 511 is cut off there.
void CombineTileRows(BYTE* tile, std::size_t lastRow) {
    for (std::size_t row = 1; row <= lastRow && row < static_cast<std::size_t>(kTileSize); ++row) {
        BYTE* current = tile + row * kTileRowBytes;
        const BYTE* above = current - kTileRowBytes;
        for (std::size_t i = 0; i < kTileRowBytes; ++i)
            current[i] = static_cast<BYTE>(current[i] ^ above[i]);
    }
}
