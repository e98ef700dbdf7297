// Targa run-length decoding: flat loop over the packets, every copy bounded both by the
// data left and by the pixels left in the work area.
#include "image/targa/TargaRle.h"

#include <cstring>

TargaRleResult DecodeTargaRle(const std::uint8_t* data, std::size_t dataSize,
                              std::size_t bytesPerPixel, std::uint8_t* work,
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
        std::uint8_t* out = work + pixel * bytesPerPixel;
        if ((header & 0x80u) != 0) {
            if (dataSize - pos < bytesPerPixel)
                return {pos, false};
            const std::uint8_t* value = data + pos;
            pos += bytesPerPixel;
            if (bytesPerPixel == 1) {
                std::memset(out, *value, count);
            } else {
                for (std::size_t i = 0; i < count; ++i, out += bytesPerPixel)
                    std::memcpy(out, value, bytesPerPixel);
            }
            pixel += count;
        } else {
            const std::size_t wanted = count * bytesPerPixel;
            const std::size_t available = dataSize - pos;
            if (available < wanted) {
                // Keep the whole pixels that are there.
                const std::size_t whole = available / bytesPerPixel * bytesPerPixel;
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
