// Reads the TLC universal-code numbers, tile table and tile streams.
#include "image/tlc/TlcTileStream.h"

#include <algorithm>
#include <cstring>

#include "image/core/BilevelTile.h"

namespace {

// A number nests its count, which nests its own count, and so on; with counts below 32 there
// are at most five levels (values 1, 2-3, 4-15, 16-65535, then up to 2^32 - 1).
constexpr int kMostNumberLevels = 5;
constexpr std::uint64_t kLargestCount = 31;
constexpr std::size_t kTileRows = static_cast<std::size_t>(kTileSize);

// Sets the bits from..to-1 of the tile, most significant bit first within a byte.
void SetTileBits(BYTE* tile, std::uint64_t from, std::uint64_t to) {
    while (from < to && (from & 7) != 0) {
        tile[from >> 3] = static_cast<BYTE>(tile[from >> 3] | (0x80u >> (from & 7)));
        ++from;
    }
    if (to - from >= 8) {
        const std::uint64_t bytes = (to - from) >> 3;
        std::memset(tile + (from >> 3), 0xFF, static_cast<std::size_t>(bytes));
        from += bytes * 8;
    }
    while (from < to) {
        tile[from >> 3] = static_cast<BYTE>(tile[from >> 3] | (0x80u >> (from & 7)));
        ++from;
    }
}

}  // namespace

TlcBitReader::TlcBitReader(const BYTE* data, std::size_t dataLength, std::size_t startByte,
                           std::uint64_t maxBits)
    : data_(data), position_(std::uint64_t{startByte} * 8) {
    const std::uint64_t dataBits = std::uint64_t{dataLength} * 8;
    end_ = position_ >= dataBits ? position_
                                 : std::min(dataBits, position_ + std::min(maxBits, dataBits));
}

bool TlcBitReader::ReadBit(unsigned& bit) {
    if (position_ >= end_) {
        return false;
    }
    bit = (static_cast<unsigned>(data_[position_ >> 3]) >> (position_ & 7)) & 1u;
    ++position_;
    return true;
}

bool TlcBitReader::ReadNumber(std::uint64_t& value) {
    // The leading 1 bits say how many levels of counts follow the closing 0.
    int levels = 0;
    unsigned bit = 0;
    for (;;) {
        if (!ReadBit(bit)) {
            return false;
        }
        if (bit == 0) {
            break;
        }
        if (++levels > kMostNumberLevels) {
            return false;
        }
    }
    // The innermost value is 0; each level reads that many bits after it.
    value = 0;
    for (int level = 0; level < levels; ++level) {
        if (value > kLargestCount) {
            return false;
        }
        const unsigned count = static_cast<unsigned>(value);
        std::uint64_t sum = 0;
        for (unsigned i = 0; i < count; ++i) {
            if (!ReadBit(bit)) {
                return false;
            }
            sum |= std::uint64_t{bit} << i;
        }
        value = (std::uint64_t{1} << count) + sum;
    }
    return true;
}

bool ReadTlcTileTable(const BYTE* data, std::size_t dataLength, std::size_t startByte,
                      std::size_t count, std::vector<TlcTileEntry>& table) {
    table.clear();
    // Every entry takes at least two bits, so a count the data cannot hold fails before any
    // table memory is taken.
    if (startByte > dataLength || count > (std::uint64_t{dataLength - startByte} * 8) / 2) {
        return false;
    }
    table.reserve(count);
    TlcBitReader bits(data, dataLength, startByte, ~std::uint64_t{0});
    for (std::size_t i = 0; i < count; ++i) {
        std::uint64_t offset = 0;
        std::uint64_t length = 0;
        if (!bits.ReadNumber(offset) || !bits.ReadNumber(length)) {
            return false;
        }
        offset /= 8;
        // Offsets count from the start of the file or, below 512, from the start of the data.
        if (offset >= 512) {
            offset -= 512;
        }
        table.push_back({offset, length});
    }
    return true;
}

bool DecodeTlcTile(const BYTE* data, std::size_t dataLength, const TlcTileEntry& entry, BYTE* tile,
                   std::size_t rows) {
    rows = std::clamp<std::size_t>(rows, 1, kTileRows);
    // Only the declared tile's rows are ever placed, so only they are cleared, filled and
    // combined; the stream is decoded until they are full.
    const std::uint64_t usedBits = std::uint64_t{rows} * kTileRows;
    std::memset(tile, 0, rows * kTileRowBytes);
    std::uint64_t filled = 0;
    bool sound = false;
    if (entry.byteOffset < dataLength) {
        TlcBitReader bits(data, dataLength, static_cast<std::size_t>(entry.byteOffset),
                          entry.bitLength);
        std::uint64_t colour = 0;
        if (bits.ReadNumber(colour)) {
            bool set = colour != 0;
            std::uint64_t run = 0;
            while (filled < usedBits && bits.ReadNumber(run)) {
                const std::uint64_t end = std::min(kTlcTileBits, filled + run + 1);
                if (set) {
                    SetTileBits(tile, filled, std::min(end, usedBits));
                }
                // A run passing the tile's end is cut there and damages the tile.
                const bool passes = filled + run + 1 > kTlcTileBits;
                filled = end;
                set = !set;
                if (passes) {
                    break;
                }
                sound = filled >= usedBits;
            }
        }
    }
    if (sound) {
        CombineTileRows(tile, rows - 1);
        return true;
    }
    // Only the rows above the fault row, less one, are combined.
    const std::size_t faultRow = static_cast<std::size_t>(filled / kTileRows);
    if (faultRow >= 2) {
        CombineTileRows(tile, std::min(faultRow - 1, rows - 1));
    }
    return false;
}
