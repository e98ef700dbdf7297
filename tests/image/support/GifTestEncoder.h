// A plain GIF LZW encoder and code packer for the reader tests: streams with known content,
// and hand-packed code sequences for the decoder's corner cases.
#pragma once

#include <cstdint>
#include <vector>

// Packs codes least significant bit first, each with its own width.
class GifCodePacker {
public:
    void Put(std::uint32_t code, int bits);
    std::vector<std::uint8_t> Finish();

private:
    std::vector<std::uint8_t> bytes_;
    std::uint32_t buffer_ = 0;
    int count_ = 0;
};

// Encodes indices below 2^minimumCodeSize. With `clearWhenFull` a clear code follows a full
// table (as most encoders do); without it the table stays full and 12-bit codes go on.
std::vector<std::uint8_t> EncodeGifLzw(const std::vector<std::uint8_t>& indices,
                                       int minimumCodeSize, bool clearWhenFull = true);

// Splits LZW data into GIF sub-blocks of at most 255 bytes, with the closing 0 length.
std::vector<std::uint8_t> ToGifSubBlocks(const std::vector<std::uint8_t>& data);
