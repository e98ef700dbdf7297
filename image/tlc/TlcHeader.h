// The text header of a TLC file: keys found by text search in its first 256 bytes, each
// followed by decimal values, and the checks that make its sizes safe to use.
#pragma once

#include <cstddef>
#include <optional>

#include "platform/base/Types.h"

// Every TLC header begins with these 13 characters; their "Size" is also the size key.
constexpr char kTlcSignature[] = "Quillary Size";
constexpr std::size_t kTlcHeaderBytes = 256;
// The tile data starts here; positions inside the data count from it.
constexpr std::size_t kTlcDataOffset = 512;
// Decoded tiles are always 512 x 512 bits, 64 bytes per row, whatever the header says.
constexpr int kTlcTileAreaSize = 512;

// The header's values; keys that are absent leave theirs 0.
struct TlcHeader {
    int width = 0;
    int height = 0;
    int tileWidth = 0;
    int tileHeight = 0;
    int originX = 0;  // rounded down to a multiple of 8
    int originY = 0;
    int tilesAcross = 0;
    int tilesDown = 0;
    long long tableBitOffset = 0;
    int density = 0;
    long long miniviewOffset = 0;
};

// True when the header bytes begin with the signature.
bool HasTlcSignature(const BYTE* header, std::size_t length);

// Reads the keys from the first 256 bytes (fewer when the file is shorter). No check is made.
TlcHeader ParseTlcHeader(const BYTE* header, std::size_t length);

// False when a value would make the load unsafe: a size not above 0, a tile width that is not
// a multiple of 8 from 8 to 512, a tile height outside 1 to 512, or more tiles than the image
// and origin need.
bool IsUsableTlcHeader(const TlcHeader& header);
