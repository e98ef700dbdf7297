// Targa run-length decoding: flat loop over the packets, every copy bounded both by the
// data left and by the pixels left in the work area.
#include "image/targa/TargaRle.h"

#include <cstring>

namespace {

// One pixel size per instance, so each pixel copy is a fixed-size move.
template <std::size_t BytesPerPixel>
TargaRleResult Decode(const std::uint8_t* data, std::size_t dataSize, std::uint8_t* work,
                      std::size_t pixelCount) {
    std::size_t pos = 0;
    std::size_t pixel = 0;
    while (pixel < pixelCount) {
        if (pos >= dataSize)
            return {pos, false};
        const std::uint8_t header = data[pos++];
        std::size_t count = (header & 0x7Fu) + 1u;
        if (count > pixelCount - pixel)
            count = pixelCount - pixel;
        std::uint8_t* out = work + pixel * BytesPerPixel;
        if ((header & 0x80u) != 0) {
            if (dataSize - pos < BytesPerPixel)
                return {pos, false};
            std::uint8_t value[BytesPerPixel];
            std::memcpy(value, data + pos, BytesPerPixel);
            pos += BytesPerPixel;
            if constexpr (BytesPerPixel == 1) {
                std::memset(out, value[0], count);
            } else {
                for (std::size_t i = 0; i < count; ++i, out += BytesPerPixel)
                    std::memcpy(out, value, BytesPerPixel);
            }
            pixel += count;
        } else {
            const std::size_t wanted = count * BytesPerPixel;
            const std::size_t available = dataSize - pos;
            if (available < wanted) {
                // Keep the whole pixels that are there.
                const std::size_t whole = available / BytesPerPixel * BytesPerPixel;
                std::memcpy(out, data + pos, whole);
                return {pos + whole, false};
            }
            std::memcpy(out, data + pos, wanted);
            pos += wanted;
            pixel += count;
        }
    }
    return {pos, true};
}

}  // namespace

TargaRleResult DecodeTargaRle(const std::uint8_t* data, std::size_t dataSize,
                              std::size_t bytesPerPixel, std::uint8_t* work,
                              std::size_t pixelCount) {
    switch (bytesPerPixel) {
        case 1:
            return Decode<1>(data, dataSize, work, pixelCount);
        case 2:
            return Decode<2>(data, dataSize, work, pixelCount);
        case 3:
            return Decode<3>(data, dataSize, work, pixelCount);
        default:
            return Decode<4>(data, dataSize, work, pixelCount);
    }
}
