// The bitmap run-length encodings: a pair (count, value) is a run; a count of 0 escapes to
// 0 end of row, 1 end of bitmap, 2 a move right and down, 3 and more a literal run that is
// padded to an even number of bytes.
#include "image/bmp/BmpRle.h"

#include <cstring>

namespace {

// Puts one 4-bit index at column x of a row, high nibble first as the format packs them.
inline void PutNibble(std::uint8_t* row, std::int64_t x, std::uint8_t value) {
    std::uint8_t& byte = row[x >> 1];
    if ((x & 1) == 0)
        byte = static_cast<std::uint8_t>((byte & 0x0F) | (value << 4));
    else
        byte = static_cast<std::uint8_t>((byte & 0xF0) | (value & 0x0F));
}

}  // namespace

void DecodeBmpRle(const std::uint8_t* data, std::size_t dataSize, int bitsPerIndex,
                  const BmpRleTarget& target) {
    const bool rle4 = bitsPerIndex == 4;
    const std::int64_t width = target.width;
    const std::int64_t height = target.height;
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::size_t pos = 0;
    while (y < height && pos + 2 <= dataSize) {
        const std::uint8_t count = data[pos];
        const std::uint8_t value = data[pos + 1];
        pos += 2;
        std::uint8_t* row = target.pixels + static_cast<std::size_t>(y) * target.stride;
        if (count > 0) {
            // Encoded run, clipped to the row.
            const std::int64_t end = x + count < width ? x + count : width;
            if (!rle4) {
                if (x < end)
                    std::memset(row + x, value, static_cast<std::size_t>(end - x));
            } else {
                const std::uint8_t high = static_cast<std::uint8_t>(value >> 4);
                const std::uint8_t low = static_cast<std::uint8_t>(value & 0x0F);
                for (std::int64_t i = x; i < end; ++i)
                    PutNibble(row, i, ((i - x) & 1) == 0 ? high : low);
            }
            x += count;
            continue;
        }
        switch (value) {
            case 0:  // end of row
                x = 0;
                ++y;
                break;
            case 1:  // end of bitmap
                return;
            case 2: {  // move right and down
                if (pos + 2 > dataSize)
                    return;
                x += data[pos];
                y += data[pos + 1];
                pos += 2;
                break;
            }
            default: {  // literal run of `value` indices
                const std::size_t literalBytes = rle4 ? (value + 1u) / 2u : value;
                const std::size_t paddedBytes = (literalBytes + 1u) & ~static_cast<std::size_t>(1);
                const std::size_t available = dataSize - pos;
                const std::uint8_t* literal = data + pos;
                // Only the indices whose bytes are present are used.
                std::int64_t indices = value;
                if (literalBytes > available)
                    indices = rle4 ? static_cast<std::int64_t>(available * 2)
                                   : static_cast<std::int64_t>(available);
                const std::int64_t end = x + indices < width ? x + indices : width;
                if (!rle4) {
                    if (x < end)
                        std::memcpy(row + x, literal, static_cast<std::size_t>(end - x));
                } else {
                    for (std::int64_t i = x; i < end; ++i) {
                        const std::int64_t k = i - x;
                        const std::uint8_t byte = literal[k >> 1];
                        PutNibble(row, i,
                                  (k & 1) == 0 ? static_cast<std::uint8_t>(byte >> 4)
                                               : static_cast<std::uint8_t>(byte & 0x0F));
                    }
                }
                if (paddedBytes > available)
                    return;
                pos += paddedBytes;
                x += value;
                break;
            }
        }
    }
}
