// The pixel-memory limit every reader checks: a size past the limit is refused, products and
// strides are taken in 64 bits.
#include <gtest/gtest.h>

#include "image/core/SizeLimits.h"

namespace {

TEST(SizeLimitTests, ProductsAndStridesIn64Bits) {
    EXPECT_EQ(CheckedImageBytes(4, 5), 20u);
    EXPECT_EQ(CheckedImageBytes(kMaxImageBytes, 1), kMaxImageBytes);
    EXPECT_FALSE(CheckedImageBytes(kMaxImageBytes, 2));
    EXPECT_FALSE(CheckedImageBytes(0xFFFFFFFFu, 0xFFFFFFFFu));  // would wrap in 32 bits
    EXPECT_FALSE(CheckedImageBytes(65536, 65536));
    EXPECT_EQ(CheckedImageBytes(0, 0xFFFFFFFFu), std::nullopt);  // a factor past the limit
    EXPECT_EQ(RowStride64(1, 1), 4u);
    EXPECT_EQ(RowStride64(0x7FFFFFFF, 32), 0x1FFFFFFFCull);
    EXPECT_EQ(RowStride64(-1, 24), 0u);
}

}  // namespace
