// CCITT Group 4 (ITU-T T.6) decoding of one bilevel image into rows of width / 8 bytes, top row
// first, a set bit for black. Used for the coded tiles of C4 files and the tiled bilevel store.
#pragma once

#include <cstddef>

#include "platform/base/Types.h"

// Decodes the coded bytes as one Group 4 image of width x height pixels into output (at most
// outputLength bytes, whole rows of width / 8 bytes). Returns the bytes produced: (width / 8)
// times the number of complete lines, which is (width / 8) x height for a sound image.
// Decoding stops at the end-of-facsimile-block, after height lines, on an invalid code, or when
// the coded bytes end; a line cut short keeps the bits decoded so far and nothing after them.
// The width must be a positive multiple of 8.
std::size_t DecodeGroup4(const BYTE* coded, std::size_t codedLength, int width, int height,
                         BYTE* output, std::size_t outputLength);
