// The saturating truncation: in-range values as the C cast, the rest clamped, NaN to 0.
#include "platform/base/FloatToInt.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// Checks TruncateToInt with a table of doubles, then with floats and a narrower target. A plain
// C++ cast of NaN or an out-of-range value is undefined, so these results must come from the
// function's own handling.
TEST(FloatToIntTests, TruncatesTowardZeroAndSaturates) {
    struct Case {
        double value;
        std::int32_t expected;
    };
    const Case cases[] = {
        {0.0, 0},
        {2.9, 2},
        {-2.9, -2},
        {2147483647.0, 2147483647},
        {1e12, std::numeric_limits<std::int32_t>::max()},
        {-1e12, std::numeric_limits<std::int32_t>::min()},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<std::int32_t>::max()},
        {-std::numeric_limits<double>::infinity(), std::numeric_limits<std::int32_t>::min()},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TruncateToInt<std::int32_t>(c.value), c.expected) << c.value;
    }
    // 300.5 clamps to 255, where keeping the low eight bits of 300 would give 44.
    EXPECT_EQ(TruncateToInt<std::uint8_t>(300.5f), 255);
    EXPECT_EQ(TruncateToInt<std::uint8_t>(-1.0f), 0);
    // Truncation gives 0 here; rounding down would give -1.
    EXPECT_EQ(TruncateToInt<std::int32_t>(-0.99f), 0);
}

}  // namespace
