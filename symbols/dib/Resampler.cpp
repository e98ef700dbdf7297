// The filtered resampler: contributor lists computed once per destination column and row, a
// horizontal pass over each source row (copied aside first) and a vertical pass over the
// temporary. Every destination byte is the sum, in double precision and in contributor order,
// of weight x source byte; the passes only choose the loop order, so they may run across many
// bytes at once without changing a result.
#include "symbols/dib/Resampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Above 255 gives 255, below 0 gives 0, anything else is rounded half up; written as a clamp
// so that a row of them runs as a few vector instructions (sums are never NaN).
inline BYTE ToByte(double sum) {
    const double clamped = std::min(std::max(sum, 0.0), 255.0);
    return static_cast<BYTE>(static_cast<int>(clamped + 0.5));
}

// One row's pixels: each byte of destination pixel i sums weight x byte over the column's
// contributors, in their order.
void FilterRow(const double* row, BYTE* out, const AxisContributors& columns) {
    const std::size_t count = columns.first.size() - 1;
    for (std::size_t i = 0; i < count; ++i) {
        double blue = 0.0;
        double green = 0.0;
        double red = 0.0;
        for (std::size_t k = columns.first[i]; k < columns.first[i + 1]; ++k) {
            const double w = columns.weight[k];
            const double* pixel = row + static_cast<std::size_t>(columns.pixel[k]) * 3;
            blue += w * pixel[0];
            green += w * pixel[1];
            red += w * pixel[2];
        }
        out[3 * i] = ToByte(blue);
        out[3 * i + 1] = ToByte(green);
        out[3 * i + 2] = ToByte(red);
    }
}

// Two rows at once, their bytes interleaved (row one's byte b at 2b, row two's at 2b + 1):
// the same sums as FilterRow for each, one in each half of a register.
void FilterRowPair(const double* pairs, std::size_t rowBytes, BYTE* first, BYTE* second,
                   const AxisContributors& columns) {
#if defined(__SSE2__)
    (void)rowBytes;
    const std::size_t count = columns.first.size() - 1;
    for (std::size_t i = 0; i < count; ++i) {
        __m128d blue = _mm_setzero_pd();
        __m128d green = _mm_setzero_pd();
        __m128d red = _mm_setzero_pd();
        for (std::size_t k = columns.first[i]; k < columns.first[i + 1]; ++k) {
            const __m128d w = _mm_set1_pd(columns.weight[k]);
            const double* pixel = pairs + static_cast<std::size_t>(columns.pixel[k]) * 6;
            blue = _mm_add_pd(blue, _mm_mul_pd(w, _mm_loadu_pd(pixel)));
            green = _mm_add_pd(green, _mm_mul_pd(w, _mm_loadu_pd(pixel + 2)));
            red = _mm_add_pd(red, _mm_mul_pd(w, _mm_loadu_pd(pixel + 4)));
        }
        double sums[6];
        _mm_storeu_pd(sums, blue);
        _mm_storeu_pd(sums + 2, green);
        _mm_storeu_pd(sums + 4, red);
        for (std::size_t c = 0; c < 3; ++c) {
            first[3 * i + c] = ToByte(sums[2 * c]);
            second[3 * i + c] = ToByte(sums[2 * c + 1]);
        }
    }
#else
    std::vector<double> row(rowBytes);
    for (std::size_t which = 0; which < 2; ++which) {
        for (std::size_t b = 0; b < rowBytes; ++b)
            row[b] = pairs[2 * b + which];
        FilterRow(row.data(), which == 0 ? first : second, columns);
    }
#endif
}

// sums[b] += w x row[b] across a row.
void AddWeightedRow(double* sums, const double* row, double w, std::size_t count) {
    std::size_t b = 0;
#if defined(__SSE2__)
    const __m128d weight = _mm_set1_pd(w);
    for (; b + 4 <= count; b += 4) {
        const __m128d low = _mm_mul_pd(weight, _mm_loadu_pd(row + b));
        const __m128d high = _mm_mul_pd(weight, _mm_loadu_pd(row + b + 2));
        _mm_storeu_pd(sums + b, _mm_add_pd(_mm_loadu_pd(sums + b), low));
        _mm_storeu_pd(sums + b + 2, _mm_add_pd(_mm_loadu_pd(sums + b + 2), high));
    }
#endif
    for (; b < count; ++b)
        sums[b] += w * row[b];
}

// ToByte across a row.
void StoreBytes(BYTE* out, const double* sums, std::size_t count) {
    std::size_t b = 0;
#if defined(__SSE2__)
    const __m128d zero = _mm_setzero_pd();
    const __m128d top = _mm_set1_pd(255.0);
    const __m128d half = _mm_set1_pd(0.5);
    for (; b + 4 <= count; b += 4) {
        const __m128d low =
            _mm_add_pd(_mm_min_pd(_mm_max_pd(_mm_loadu_pd(sums + b), zero), top), half);
        const __m128d high =
            _mm_add_pd(_mm_min_pd(_mm_max_pd(_mm_loadu_pd(sums + b + 2), zero), top), half);
        const __m128i words = _mm_unpacklo_epi64(_mm_cvttpd_epi32(low), _mm_cvttpd_epi32(high));
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(words, words), words);
        const int packed = _mm_cvtsi128_si32(bytes);
        std::memcpy(out + b, &packed, 4);
    }
#endif
    for (; b < count; ++b)
        out[b] = ToByte(sums[b]);
}

// Rows of the temporary as doubles, each widened once while it is in use: a ring of slots
// tagged with the row they hold, as large as the longest window (or as a memory budget allows;
// a smaller ring only widens some rows again).
class RowCache {
public:
    RowCache(const BYTE* rows, std::size_t rowBytes, const AxisContributors& windows,
             std::size_t rowCount)
        : rows_(rows), rowBytes_(rowBytes) {
        std::size_t longest = 1;
        for (std::size_t i = 0; i + 1 < windows.first.size(); ++i)
            longest = std::max(longest, windows.first[i + 1] - windows.first[i] + 1);
        constexpr std::size_t kBudgetBytes = std::size_t{32} << 20;
        const std::size_t affordable = std::max<std::size_t>(1, kBudgetBytes / (rowBytes * 8));
        slots_ = std::min({longest, affordable, rowCount});
        values_.resize(slots_ * rowBytes);
        tags_.assign(slots_, static_cast<std::size_t>(-1));
    }

    const double* Row(std::size_t row) {
        const std::size_t slot = row % slots_;
        double* values = values_.data() + slot * rowBytes_;
        if (tags_[slot] != row) {
            const BYTE* bytes = rows_ + row * rowBytes_;
            for (std::size_t b = 0; b < rowBytes_; ++b)
                values[b] = bytes[b];
            tags_[slot] = row;
        }
        return values;
    }

private:
    const BYTE* rows_;
    std::size_t rowBytes_;
    std::size_t slots_ = 1;
    std::vector<double> values_;
    std::vector<std::size_t> tags_;
};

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

    // Horizontal pass: each source row, widened to doubles, into a temporary row of dw
    // pixels; rows go two at a time, one in each half of a vector register.
    const std::size_t tempRowBytes = static_cast<std::size_t>(dw) * 3;
    const std::size_t sourceRowBytes = static_cast<std::size_t>(sw) * 3;
    std::vector<BYTE> temporary(tempRowBytes * static_cast<std::size_t>(sh));
    std::vector<double> widened(2 * sourceRowBytes);
    std::size_t y = 0;
    for (; y + 1 < static_cast<std::size_t>(sh); y += 2) {
        const BYTE* first = source.bits + y * source.stride;
        const BYTE* second = first + source.stride;
        for (std::size_t b = 0; b < sourceRowBytes; ++b) {
            widened[2 * b] = first[b];
            widened[2 * b + 1] = second[b];
        }
        BYTE* out = temporary.data() + y * tempRowBytes;
        FilterRowPair(widened.data(), sourceRowBytes, out, out + tempRowBytes, columns);
    }
    if (y < static_cast<std::size_t>(sh)) {
        const BYTE* in = source.bits + y * source.stride;
        for (std::size_t b = 0; b < sourceRowBytes; ++b)
            widened[b] = in[b];
        FilterRow(widened.data(), temporary.data() + y * tempRowBytes, columns);
    }

    // Vertical pass: each destination row sums the temporary rows of its window, byte by byte
    // across the whole row (the same sums as walking each column). Temporary rows are widened
    // to doubles once and kept in a ring while the windows move over them.
    RowCache cache(temporary.data(), tempRowBytes, rows, static_cast<std::size_t>(sh));
    std::vector<double> sums(tempRowBytes);
    for (std::size_t j = 0; j < static_cast<std::size_t>(dh); ++j) {
        std::fill(sums.begin(), sums.end(), 0.0);
        for (std::size_t k = rows.first[j]; k < rows.first[j + 1]; ++k) {
            const double w = rows.weight[k];
            AddWeightedRow(sums.data(), cache.Row(static_cast<std::size_t>(rows.pixel[k])), w,
                           tempRowBytes);
        }
        StoreBytes(destination.bits + j * destination.stride, sums.data(), tempRowBytes);
    }
    return true;
}

}  // namespace symbols
