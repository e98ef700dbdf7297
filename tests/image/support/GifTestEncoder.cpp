// The test-side GIF LZW encoder: a direct dictionary over (prefix code, byte) with the
// decoder's code-width rule mirrored one entry ahead.
#include "tests/image/support/GifTestEncoder.h"

void GifCodePacker::Put(std::uint32_t code, int bits) {
    buffer_ |= code << count_;
    count_ += bits;
    while (count_ >= 8) {
        bytes_.push_back(static_cast<std::uint8_t>(buffer_ & 0xFF));
        buffer_ >>= 8;
        count_ -= 8;
    }
}

std::vector<std::uint8_t> GifCodePacker::Finish() {
    if (count_ > 0)
        bytes_.push_back(static_cast<std::uint8_t>(buffer_ & 0xFF));
    buffer_ = 0;
    count_ = 0;
    return std::move(bytes_);
}

std::vector<std::uint8_t> EncodeGifLzw(const std::vector<std::uint8_t>& indices,
                                       int minimumCodeSize, bool clearWhenFull) {
    const std::uint32_t clearCode = 1u << minimumCodeSize;
    const std::uint32_t endCode = clearCode + 1;
    std::vector<std::int32_t> dictionary(4096u * 256u, -1);
    std::uint32_t next = clearCode + 2;
    int width = minimumCodeSize + 1;
    GifCodePacker packer;
    packer.Put(clearCode, width);
    if (indices.empty()) {
        packer.Put(endCode, width);
        return packer.Finish();
    }
    std::uint32_t prefix = indices[0];
    for (std::size_t i = 1; i < indices.size(); ++i) {
        const std::uint8_t byte = indices[i];
        const std::size_t key = prefix * 256u + byte;
        if (dictionary[key] >= 0) {
            prefix = static_cast<std::uint32_t>(dictionary[key]);
            continue;
        }
        packer.Put(prefix, width);
        if (next < 4096) {
            dictionary[key] = static_cast<std::int32_t>(next++);
            // The decoder learns this entry one code later, so it widens one step later.
            if (next - 1 >= (1u << width) && width < 12)
                ++width;
        } else if (clearWhenFull) {
            packer.Put(clearCode, width);
            std::fill(dictionary.begin(), dictionary.end(), -1);
            next = clearCode + 2;
            width = minimumCodeSize + 1;
        }
        prefix = byte;
    }
    packer.Put(prefix, width);
    // The decoder adds one more entry on this last code, which may widen the end code.
    if (next < 4096 && next >= (1u << width) && width < 12)
        ++width;
    packer.Put(endCode, width);
    return packer.Finish();
}

std::vector<std::uint8_t> ToGifSubBlocks(const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out;
    for (std::size_t pos = 0; pos < data.size(); pos += 255) {
        const std::size_t n = data.size() - pos < 255 ? data.size() - pos : 255;
        out.push_back(static_cast<std::uint8_t>(n));
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(pos),
                   data.begin() + static_cast<std::ptrdiff_t>(pos + n));
    }
    out.push_back(0);
    return out;
}
