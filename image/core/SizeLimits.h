// The one limit on pixel memory every reader shares: sizes that come from files are computed in
// 64 bits and refused above it, so a forged header cannot wrap an allocation or exhaust memory.
#pragma once

#include <optional>

#include "platform/base/Types.h"

#ifndef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
// The largest pixel block the library allocates: 1 GiB.
inline constexpr ULONGLONG kMaxImageBytes = ULONGLONG{1} << 30;
#else
// Fuzzing builds keep blocks to 64 MiB, so that a few bytes claiming a huge image stay fast and
// inside the fuzzer's memory limit; the checks are the same.
inline constexpr ULONGLONG kMaxImageBytes = ULONGLONG{1} << 26;
#endif

// a × b when both are within the limit and so is the product, else nothing.
constexpr std::optional<ULONGLONG> CheckedImageBytes(ULONGLONG a, ULONGLONG b) {
    if (a > kMaxImageBytes || b > kMaxImageBytes)
        return std::nullopt;
    // Both are at most 2^30, so the product fits in 64 bits.
    const ULONGLONG product = a * b;
    if (product > kMaxImageBytes)
        return std::nullopt;
    return product;
}

// Bytes per row of w pixels of b bits, rounded up to a multiple of 4, in 64 bits; negative
// inputs count as 0.
constexpr ULONGLONG RowStride64(LONGLONG width, LONGLONG bits) {
    if (width <= 0 || bits <= 0)
        return 0;
    const ULONGLONG rowBytes =
        (static_cast<ULONGLONG>(width) * static_cast<ULONGLONG>(bits) + 7u) >> 3;
    return (rowBytes + 3u) & ~ULONGLONG{3};
}
