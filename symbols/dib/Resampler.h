// Two-pass filtered rescaling of 24-bit pixel rows (Schumacher's general filtered image
// rescaling): rows first into a temporary of the destination's width, then columns. The weights
// of a window are not normalised, and each sum is clamped to 0..255 and rounded half up, so the
// results are exactly those of the stated arithmetic.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/base/Types.h"
#include "symbols/dib/ResampleFilters.h"

namespace symbols {

// The source pixels and weights of every destination pixel along one axis: destination i takes
// pixel[k] with weight[k] for k from first[i] to first[i + 1] - 1, in that order. Pixels the
// mirroring puts outside the source are left out (they add nothing).
struct AxisContributors {
    std::vector<std::size_t> first;
    std::vector<LONG> pixel;
    std::vector<double> weight;
};

AxisContributors ComputeContributors(LONG sourceLength, LONG destinationLength,
                                     FilterChoice filter);

// Rows of 3-byte pixels, `stride` bytes apart, in memory order (the first row is row 0).
struct PixelRows {
    BYTE* bits;
    LONG width;
    LONG height;
    std::size_t stride;
};

// Fills the destination from the source; false, with nothing done, when either has no pixels or
// the temporary (destination width x source height) would pass the pixel limit. The two must
// not overlap.
bool ResamplePixelRows(const PixelRows& source, const PixelRows& destination, FilterChoice filter);

}  // namespace symbols
