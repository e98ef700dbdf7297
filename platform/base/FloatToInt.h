// The one float-to-integer conversion used wherever host or file values are truncated:
// toward zero as the C cast does, but saturating at the target's limits and NaN to 0,
// where the cast itself would be undefined.
#pragma once

#include <cmath>
#include <limits>
#include <type_traits>

template <typename Int, typename Float>
constexpr Int TruncateToInt(Float value) {
    static_assert(std::is_integral_v<Int> && std::is_floating_point_v<Float>);
    if (std::isnan(value))
        return 0;
    // Compare in long double, where every 32-bit limit is exact.
    const long double wide = static_cast<long double>(value);
    if (wide <= static_cast<long double>(std::numeric_limits<Int>::min())) {
        return std::numeric_limits<Int>::min();
    }
    if (wide >= static_cast<long double>(std::numeric_limits<Int>::max())) {
        return std::numeric_limits<Int>::max();
    }
    return static_cast<Int>(value);
}
