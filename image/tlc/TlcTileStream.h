// The TLC data coding: numbers in a universal code read least significant bit first, the tile
// table of offsets and bit lengths, and the run-length tile streams with their row-by-row
// exclusive or.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "image/core/BilevelTile.h"
#include "platform/base/Types.h"

// A decoded tile is the shared 512 x 512 bilevel tile, whatever size the header gives.
constexpr std::size_t kTlcTileBytes = kTileBytes;
constexpr std::uint64_t kTlcTileBits = kTileBytes * 8;

// Reads bits least significant first from a byte range, never past a bit limit.
class TlcBitReader {
public:
    // Reads from data[startByte] on, at most maxBits bits and never past dataLength bytes.
    TlcBitReader(const BYTE* data, std::size_t dataLength, std::size_t startByte,
                 std::uint64_t maxBits);

    bool ReadBit(unsigned& bit);
    // The universal code: 0 is 0; 1 is followed by a coded count n and n bits b0..b(n-1), the
    // value being 2^n + sum of bi * 2^i. A count of 32 or more is invalid.
    bool ReadNumber(std::uint64_t& value);

private:
    const BYTE* data_;
    std::uint64_t position_;  // in bits from the start of data
    std::uint64_t end_;       // in bits
};

struct TlcTileEntry {
    std::uint64_t byteOffset;  // inside the data
    std::uint64_t bitLength;
};

// Reads count entries of the tile table from data[startByte]; false when the table does not lie
// wholly inside the data (checked first against the two bits an entry takes at least) or holds
// an invalid number.
bool ReadTlcTileTable(const BYTE* data, std::size_t dataLength, std::size_t startByte,
                      std::size_t count, std::vector<TlcTileEntry>& table);

// Decodes one tile stream into the tile (kTlcTileBytes) and combines its rows by exclusive or.
// Only the first `rows` rows (the declared tile height; the rest is never placed) are cleared,
// decoded and combined, so a small declared tile costs only its own rows. Returns false for a
// damaged tile: a stream outside the data, one that ends before those rows are full, an invalid
// count, or a run passing the tile's end; the tile then holds what was decoded, with only the
// rows above the fault combined.
bool DecodeTlcTile(const BYTE* data, std::size_t dataLength, const TlcTileEntry& entry, BYTE* tile,
                   std::size_t rows = static_cast<std::size_t>(kTileSize));
