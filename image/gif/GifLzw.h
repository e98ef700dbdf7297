// The GIF variant of LZW: turns the concatenated data sub-blocks of one image into palette
// indices. Kept apart from the block parser so its bounds can be tested and fuzzed alone.
#pragma once

#include <cstddef>
#include <cstdint>

// Decodes codes read least significant bit first from `data` into at most `outputSize`
// indices. Returns the number of indices written; decoding stops at the end code, at a code
// the table cannot hold yet, at the end of the data, or when the output is full.
// `minimumCodeSize` must be 2 to 8 (the caller rejects others).
std::size_t DecodeGifLzw(const std::uint8_t* data, std::size_t dataSize, int minimumCodeSize,
                         std::uint8_t* output, std::size_t outputSize);
