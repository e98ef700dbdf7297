// Bit counting and inversion over blocks of every length up to three vector steps, so that the wide
// steps, the sums across them and the tails after them each meet their bytes, wherever the block
// starts.
#include "image/core/BitBlocks.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

TEST(BitBlocksTests, CountAndInvertEveryLengthAndStart) {
    std::mt19937 random(5);
    std::vector<BYTE> bytes(210);
    for (BYTE& b : bytes)
        b = static_cast<BYTE>(random());
    for (std::size_t start = 0; start < 3; ++start) {
        for (std::size_t count = 0; count + start <= 200; ++count) {
            BYTE* block = bytes.data() + start;
            ULONGLONG expected = 0;
            for (std::size_t i = 0; i < count; ++i)
                for (int bit = 0; bit < 8; ++bit)
                    expected += (static_cast<unsigned>(block[i]) >> bit) & 1u;
            ASSERT_EQ(CountSetBits(block, count), expected) << start << " " << count;

            std::vector<BYTE> inverted(bytes);
            InvertBytes(inverted.data() + start, count);
            std::vector<BYTE> counted(bytes);
            ASSERT_EQ(InvertCountingSetBits(counted.data() + start, count), 8 * count - expected)
                << start << " " << count;
            ASSERT_EQ(counted, inverted) << start << " " << count;
            for (std::size_t i = 0; i < inverted.size(); ++i) {
                const bool inside = i >= start && i < start + count;
                ASSERT_EQ(inverted[i], inside ? static_cast<BYTE>(~bytes[i]) : bytes[i])
                    << start << " " << count << " " << i;
            }
        }
    }
}

}  // namespace
