// Builds TLC data for tests: numbers in the format's universal code (least significant bit
// first), tile streams from a wanted tile picture, and whole files with a text header.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace testsupport {

// Writes bits least significant first within each byte.
class TlcBitWriter {
public:
    void Bit(unsigned bit) {
        if (count_ % 8 == 0) {
            bytes_.push_back(0);
        }
        if (bit != 0) {
            bytes_.back() = static_cast<std::uint8_t>(bytes_.back() | (1u << (count_ % 8)));
        }
        ++count_;
    }
    // "0" and "1" characters, spaces ignored.
    void Bits(const std::string& text) {
        for (char c : text) {
            if (c == '0' || c == '1') {
                Bit(c == '1' ? 1u : 0u);
            }
        }
    }
    void Number(std::uint64_t value) {
        if (value == 0) {
            Bit(0);
            return;
        }
        unsigned count = 0;
        while ((value >> (count + 1)) != 0) {
            ++count;
        }
        Bit(1);
        Number(count);
        for (unsigned i = 0; i < count; ++i) {
            Bit(static_cast<unsigned>((value >> i) & 1u));
        }
    }
    // Pads to the next whole byte.
    void Align() { count_ = (count_ + 7) / 8 * 8; }

    std::uint64_t BitCount() const { return count_; }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
    std::uint64_t count_ = 0;
};

// The stream that decodes to the given tile (512 rows of 64 bytes, after the rows are combined
// by exclusive or): the rows are differenced, then coded as a colour and runs.
inline std::vector<std::uint8_t> TlcTileStream(const std::vector<std::uint8_t>& tile,
                                               std::uint64_t* bitLength = nullptr) {
    std::vector<std::uint8_t> stored(tile);
    for (std::size_t row = 511; row >= 1; --row) {
        for (std::size_t i = 0; i < 64; ++i) {
            stored[row * 64 + i] =
                static_cast<std::uint8_t>(tile[row * 64 + i] ^ tile[(row - 1) * 64 + i]);
        }
    }
    auto bit = [&stored](std::size_t index) {
        return (static_cast<unsigned>(stored[index / 8]) >> (7 - index % 8)) & 1u;
    };
    TlcBitWriter writer;
    unsigned colour = bit(0);
    writer.Number(colour);
    std::size_t start = 0;
    for (std::size_t index = 1; index <= 512 * 512; ++index) {
        if (index == 512 * 512 || bit(index) != colour) {
            writer.Number(index - start - 1);
            start = index;
            if (index < 512 * 512) {
                colour = bit(index);
            }
        }
    }
    if (bitLength != nullptr) {
        *bitLength = writer.BitCount();
    }
    return writer.Bytes();
}

// A TLC file: the header text (padded to 512 bytes with 0), then the data.
inline std::vector<std::uint8_t> TlcFile(const std::string& header,
                                         const std::vector<std::uint8_t>& data) {
    // Sized once and filled in place (an insert after the header trips GCC 12's -O3 bounds check).
    std::vector<std::uint8_t> file(512 + data.size(), 0);
    std::memcpy(file.data(), header.data(), std::min<std::size_t>(header.size(), 512));
    std::copy(data.begin(), data.end(), file.begin() + 512);
    return file;
}

}  // namespace testsupport
