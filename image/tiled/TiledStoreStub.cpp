// Placeholder for the tiled bilevel store until its real implementation lands: no tiled
// buffer can be made, so layout 7 never holds data.
#include "image/core/ImageBuffer.h"
#include "image/tiled/TiledStorage.h"

bool PrepareTiledStorage(ImageBuffer&) {
    return false;
}

void ReleaseTiledStorage(ImageBuffer&) {}

void TiledPutRow(ImageBuffer&, const BYTE*, LONG, LONG, LONG) {}

BYTE* TiledGetRow(ImageBuffer&, LONG, LONG, LONG) {
    return nullptr;
}

void InvertTiles(ImageBuffer&) {}

bool IsTiledImageMostlyZero(ImageBuffer&) {
    return false;
}

void ImageBuffer::PutTile(LONG, LONG, const BYTE*) {}

void ImageBuffer::PutCodedTile(LONG, LONG, const BYTE*, DWORD, DWORD) {}

BYTE* ImageBuffer::GetTile(LONG, LONG) {
    return nullptr;
}
