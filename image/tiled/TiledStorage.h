// The fields a tiled bilevel buffer (layout 7) keeps instead of plain pixel rows, and the
// functions the buffer calls for that layout. Every other layout leaves these fields empty.
#pragma once

#include <vector>

#include "platform/base/Types.h"

class ImageBuffer;

struct TiledStorage {
    // Per tile, in tile order (row by row from tile row 0).
    std::vector<std::vector<BYTE>> codedTiles;  // coded bytes, empty for none
    std::vector<DWORD> codedLengths;
    std::vector<DWORD> codedCapacities;
    std::vector<BYTE> tileFlags;  // bit 0: combine rows after decoding; bit 1: invert
    std::vector<int> cacheSlots;  // -1: not cached
    LONG tilesAcross = 0;
    LONG tilesDown = 0;
    DWORD rowFlags = 0;  // bit 0: image row r is stored as row height - 1 - r
    std::vector<BYTE> rowBuffers[2];
    // Advanced by every GetRow of any layout; its low bit picks the row buffer for layout 7.
    BYTE rowAccessCounter = 0;
};

// Called by the ImageBuffer constructor for layout 7 with 1 bit per pixel; false when the
// storage cannot be allocated (the constructor then sets the allocation-failed flag).
bool PrepareTiledStorage(ImageBuffer& buffer);
// Called by every buffer's destructor; does nothing for a buffer without tiled storage.
void ReleaseTiledStorage(ImageBuffer& buffer);
// Row access for layout 7 (ImageBuffer::PutRow and GetRow pass their arguments on unchanged,
// after checking the row and advancing the row-access counter).
void TiledPutRow(ImageBuffer& buffer, const BYTE* rowBytes, LONG row, LONG firstX, LONG lastX);
BYTE* TiledGetRow(ImageBuffer& buffer, LONG row, LONG firstX, LONG lastX);
// InvertMonoImage and IsMonoImageMostlyZero for layout 7.
void InvertTiles(ImageBuffer& buffer);
bool IsTiledImageMostlyZero(ImageBuffer& buffer);
