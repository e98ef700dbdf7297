// GIF LZW decoding: round trips at every code size, and the streams a damaged or hostile
// file can hold, each of which must stop cleanly inside the output it was given.
#include "image/gif/GifLzw.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tests/image/support/GifTestEncoder.h"

namespace {

// The count DecodeGifLzw returns becomes the vector's size, so comparing the result checks both
// how much was written and what. The 0xEE filler shows up if the decoder counts a byte it did not
// write.
std::vector<std::uint8_t> Decode(const std::vector<std::uint8_t>& data, int codeSize,
                                 std::size_t outputSize) {
    std::vector<std::uint8_t> out(outputSize, 0xEE);
    out.resize(DecodeGifLzw(data.data(), data.size(), codeSize, out.data(), out.size()));
    return out;
}

// Mostly runs with some noise, so strings grow long and the table fills more than once.
std::vector<std::uint8_t> SampleIndices(std::size_t count, int codeSize, unsigned seed) {
    // With a fixed seed the indices are the same on every run. About one index in five draws a
    // colour, which may equal the old one.
    std::mt19937 random(seed);
    std::vector<std::uint8_t> indices(count);
    const unsigned colours = 1u << codeSize;
    std::uint8_t current = 0;
    for (auto& index : indices) {
        if (random() % 5 == 0)
            current = static_cast<std::uint8_t>(random() % colours);
        index = current;
    }
    return indices;
}

TEST(GifLzw, RoundTripsEveryCodeSizeWithAndWithoutClearOnFullTable) {
    for (int codeSize = 2; codeSize <= 8; ++codeSize) {
        for (bool clearWhenFull : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << "code size " << codeSize << " clear " << clearWhenFull);
            const auto indices = SampleIndices(60000, codeSize, static_cast<unsigned>(codeSize));
            const auto data = EncodeGifLzw(indices, codeSize, clearWhenFull);
            EXPECT_EQ(Decode(data, codeSize, indices.size()), indices);
        }
    }
}

TEST(GifLzw, OutputIsCutAtItsEndWithoutWritingPastIt) {
    const auto indices = SampleIndices(5000, 4, 7);
    const auto data = EncodeGifLzw(indices, 4);
    for (std::size_t size : {1u, 2u, 3u, 17u, 999u, 4999u}) {
        SCOPED_TRACE(size);
        // Sixteen guard bytes lie past the size passed to the decoder, so a short overrun lands in
        // memory the test owns and can be seen.
        std::vector<std::uint8_t> out(size + 16, 0xEE);
        const std::size_t written = DecodeGifLzw(data.data(), data.size(), 4, out.data(), size);
        ASSERT_EQ(written, size);
        EXPECT_TRUE(std::equal(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(size),
                               indices.begin()));
        for (std::size_t i = size; i < out.size(); ++i)
            ASSERT_EQ(out[i], 0xEE) << "byte past the output written at " << i;
    }
}

TEST(GifLzw, TruncatedDataGivesAPrefixOfTheImage) {
    const auto indices = SampleIndices(20000, 8, 3);
    const auto data = EncodeGifLzw(indices, 8);
    for (std::size_t keep : {0u, 1u, 2u, 100u, 5000u}) {
        SCOPED_TRACE(keep);
        // The coded data must hold at least 5000 bytes for the longest cut, which limits how small
        // the picture can get. A cut at 0 gives an empty vector, whose data pointer may be null.
        const std::vector<std::uint8_t> cut(data.begin(),
                                            data.begin() + static_cast<std::ptrdiff_t>(keep));
        const auto out = Decode(cut, 8, indices.size());
        ASSERT_LT(out.size(), indices.size());
        EXPECT_TRUE(std::equal(out.begin(), out.end(), indices.begin()));
    }
}

struct CodeStream {
    const char* name;
    std::vector<std::pair<std::uint32_t, int>> codes;  // code, width
    std::vector<std::uint8_t> expected;
};

// A code equal to the next free one stands for the previous string plus that string's first index:
// after 4 and 1, code 6 gives 1 1, hence 1, 1, 1 in all. Right after a clear there is no previous
// string, so 6 stops the decoder, and 7 stops it while 6 is still free.
TEST(GifLzw, StopsAtCodesTheTableCannotHoldYet) {
    // Code size 2: clear 4, end 5, first free 6, codes 3 bits wide.
    const std::vector<CodeStream> streams = {
        {"end code", {{4, 3}, {1, 3}, {5, 3}, {2, 3}}, {1}},
        {"no clear first", {{1, 3}, {2, 3}, {5, 3}}, {1, 2}},
        {"free code with nothing before it", {{4, 3}, {6, 3}, {1, 3}}, {}},
        {"code beyond the next free", {{4, 3}, {1, 3}, {7, 3}, {1, 3}}, {1}},
        {"free code after a literal", {{4, 3}, {1, 3}, {6, 3}, {5, 3}}, {1, 1, 1}},
        {"clear restarts the table", {{4, 3}, {1, 3}, {2, 3}, {4, 3}, {6, 3}}, {1, 2}},
    };
    for (const auto& stream : streams) {
        SCOPED_TRACE(stream.name);
        GifCodePacker packer;
        for (const auto& [code, width] : stream.codes)
            packer.Put(code, width);
        // Room for 64 indices is more than these streams yield, so the stop comes from the codes
        // and not from a full output.
        EXPECT_EQ(Decode(packer.Finish(), 2, 64), stream.expected);
    }
}

TEST(GifLzw, RefusesCodeSizesOutsideTwoToEight) {
    const auto indices = SampleIndices(100, 2, 1);
    // The data is valid for code size 2, so the size argument alone must make the decoder return
    // nothing.
    const auto data = EncodeGifLzw(indices, 2);
    for (int codeSize : {0, 1, 9, 11, 12, 13}) {
        SCOPED_TRACE(codeSize);
        EXPECT_TRUE(Decode(data, codeSize, 100).empty());
    }
}

}  // namespace
