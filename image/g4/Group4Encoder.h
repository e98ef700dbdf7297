// CCITT Group 4 (ITU-T T.6) coding of one bilevel image given as rows of width / 8 bytes, top row
// first, a set bit for black. Used by the tiled bilevel store to write changed tiles back.
#pragma once

#include <cstddef>
#include <optional>

#include "platform/base/Types.h"

// Codes the image into output (at most outputLength bytes) and returns the coded length in
// bytes, ending with the end-of-facsimile-block and 0 bits to the byte's end. Returns nothing when
// the code does not fit the output area, or for a width that is not a positive multiple of 8 or a
// height below 1.
std::optional<std::size_t> EncodeGroup4(const BYTE* rows, int width, int height, BYTE* output,
                                        std::size_t outputLength);
