// The filtered resampler: contributor lists computed once per destination column and row, a
// horizontal pass over each source row (copied aside first) and a vertical pass over the
// temporary. Every destination byte is the sum, in double precision and in contributor order,
// of weight x source byte; the passes only choose the loop order, so they may run across many
// bytes at once without changing a result.
#include "symbols/dib/Resampler.h"

#include <cmath>
#include <cstring>

#include "image/core/SizeLimits.h"

namespace symbols {
namespace {

// A source index of the window, with the image mirrored at its edges.
LONG MirroredIndex(LONG j, LONG length) {
    if (j < 0)
        return -j;
    if (j >= length)
        return 2 * length - j - 1;
    return j;
}

// Clamped to a byte, rounded half up.
inline BYTE ToByte(double sum) {
    if (sum > 255.0)
        return 255;
    if (sum < 0.0)
        return 0;
    return static_cast<BYTE>(static_cast<int>(sum + 0.5));
}

}  // namespace

AxisContributors ComputeContributors(LONG sourceLength, LONG destinationLength,
                                     FilterChoice filter) {
    AxisContributors lists;
    if (sourceLength <= 0 || destinationLength <= 0)
        return lists;
    lists.first.reserve(static_cast<std::size_t>(destinationLength) + 1);
    const double scale = static_cast<double>(destinationLength) / sourceLength;
    const bool shrinking = scale < 1.0;
    const double width = shrinking ? filter.support / scale : filter.support;
    const LONGLONG capacity = static_cast<LONGLONG>(2.0 * width + 1.0);
    for (LONG i = 0; i < destinationLength; ++i) {
        lists.first.push_back(lists.weight.size());
        const double center = i / scale;
        // Both ends lie within the source's mirrored extent, so they fit a LONG.
        const LONG left = static_cast<LONG>(std::ceil(center - width));
        const LONG right = static_cast<LONG>(std::floor(center + width));
        LONGLONG taken = 0;
        for (LONG j = left; j <= right && taken < capacity; ++j, ++taken) {
            const double distance = center - static_cast<double>(j);
            const double weight =
                shrinking ? scale * filter.filter(scale * distance) : filter.filter(distance);
            const LONG n = MirroredIndex(j, sourceLength);
            if (n < 0 || n >= sourceLength)
                continue;
            lists.pixel.push_back(n);
            lists.weight.push_back(weight);
        }
    }
    lists.first.push_back(lists.weight.size());
    return lists;
}

bool ResamplePixelRows(const PixelRows& source, const PixelRows& destination, FilterChoice filter) {
    const LONG sw = source.width;
    const LONG sh = source.height;
    const LONG dw = destination.width;
    const LONG dh = destination.height;
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0)
        return false;
    if (!CheckedImageBytes(static_cast<ULONGLONG>(dw) * 3, static_cast<ULONGLONG>(sh)))
        return false;

    const AxisContributors columns = ComputeContributors(sw, dw, filter);
    const AxisContributors rows = ComputeContributors(sh, dh, filter);

    // Horizontal pass: each source row, as doubles, into a temporary row of dw pixels.
    const std::size_t tempRowBytes = static_cast<std::size_t>(dw) * 3;
    std::vector<BYTE> temporary(tempRowBytes * static_cast<std::size_t>(sh));
    std::vector<double> sourceRow(static_cast<std::size_t>(sw) * 3);
    for (LONG y = 0; y < sh; ++y) {
        const BYTE* in = source.bits + static_cast<std::size_t>(y) * source.stride;
        for (std::size_t b = 0; b < sourceRow.size(); ++b)
            sourceRow[b] = in[b];
        BYTE* out = temporary.data() + static_cast<std::size_t>(y) * tempRowBytes;
        for (std::size_t i = 0; i < static_cast<std::size_t>(dw); ++i) {
            double blue = 0.0;
            double green = 0.0;
            double red = 0.0;
            for (std::size_t k = columns.first[i]; k < columns.first[i + 1]; ++k) {
                const double w = columns.weight[k];
                const double* pixel = &sourceRow[static_cast<std::size_t>(columns.pixel[k]) * 3];
                blue += w * pixel[0];
                green += w * pixel[1];
                red += w * pixel[2];
            }
            out[3 * i] = ToByte(blue);
            out[3 * i + 1] = ToByte(green);
            out[3 * i + 2] = ToByte(red);
        }
    }

    // Vertical pass: each destination row sums the temporary rows of its window, byte by byte
    // across the whole row (the same sums as walking each column).
    std::vector<double> sums(tempRowBytes);
    for (std::size_t j = 0; j < static_cast<std::size_t>(dh); ++j) {
        std::fill(sums.begin(), sums.end(), 0.0);
        for (std::size_t k = rows.first[j]; k < rows.first[j + 1]; ++k) {
            const double w = rows.weight[k];
            const BYTE* in =
                temporary.data() + static_cast<std::size_t>(rows.pixel[k]) * tempRowBytes;
            for (std::size_t b = 0; b < tempRowBytes; ++b)
                sums[b] += w * in[b];
        }
        BYTE* out = destination.bits + j * destination.stride;
        for (std::size_t b = 0; b < tempRowBytes; ++b)
            out[b] = ToByte(sums[b]);
    }
    return true;
}

}  // namespace symbols
