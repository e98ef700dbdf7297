// The bilevel tile the C4 and TLC formats and the tiled store share: 512 x 512 pixels held as
// 512 rows of 64 bytes, top row first, the leftmost pixel in the most significant bit.
#pragma once

#include <cstddef>

#include "platform/base/Types.h"

inline constexpr LONG kTileSize = 512;
inline constexpr std::size_t kTileRowBytes = 64;
inline constexpr std::size_t kTileBytes = kTileRowBytes * kTileSize;

// Undoes the row differencing of a coded tile: rows 1 to lastRow, from the top, are each
// combined by exclusive or with the already combined row above.
void CombineTileRows(BYTE* tile, std::size_t lastRow);
