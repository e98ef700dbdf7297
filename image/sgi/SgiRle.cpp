// SGI run-length rows: each count word gives a literal stretch or a repeated sample; the
// loop is bounded by the row's byte length and by the row's sample count alike.
#include "image/sgi/SgiRle.h"

namespace {

template <int Bytes>
inline std::uint16_t ReadSample(const std::uint8_t* p, bool swapBytes) {
    if constexpr (Bytes == 1) {
        (void)swapBytes;
        return p[0];
    } else {
        // In the reader's own (little-endian) order unless the file's differs.
        return swapBytes ? static_cast<std::uint16_t>((p[0] << 8) | p[1])
                         : static_cast<std::uint16_t>(p[0] | (p[1] << 8));
    }
}

template <int Bytes>
std::size_t Expand(const std::uint8_t* row, std::size_t rowBytes, bool swapBytes,
                   std::uint16_t* samples, std::size_t maxSamples) {
    constexpr std::size_t step = Bytes;
    std::size_t pos = 0;
    std::size_t written = 0;
    while (pos + step <= rowBytes) {
        const std::uint16_t control = ReadSample<Bytes>(row + pos, swapBytes);
        pos += step;
        std::size_t count = control & 0x7Fu;
        if (count == 0)
            break;
        if (count > maxSamples - written)
            count = maxSamples - written;
        if ((control & 0x80u) != 0) {
            const std::size_t available = (rowBytes - pos) / step;
            const std::size_t n = count < available ? count : available;
            for (std::size_t i = 0; i < n; ++i, pos += step)
                samples[written++] = ReadSample<Bytes>(row + pos, swapBytes);
            if (n < count)
                break;
        } else {
            if (pos + step > rowBytes)
                break;
            const std::uint16_t value = ReadSample<Bytes>(row + pos, swapBytes);
            pos += step;
            for (std::size_t i = 0; i < count; ++i)
                samples[written++] = value;
        }
        if (written == maxSamples)
            break;
    }
    return written;
}

}  // namespace

std::size_t rle_expand(const std::uint8_t* row, std::size_t rowBytes, int bytesPerSample,
                       bool swapBytes, std::uint16_t* samples, std::size_t maxSamples) {
    if (bytesPerSample == 2)
        return Expand<2>(row, rowBytes, swapBytes, samples, maxSamples);
    return Expand<1>(row, rowBytes, swapBytes, samples, maxSamples);
}
