// Lookup tables for reading T.4 run codes and T.6 mode codes, built once from the code words of
// Group4Codes so that the decoder reads a whole code with one or two table look-ups.
#pragma once

#include <array>
#include <cstdint>

namespace g4 {

// What a looked-up code word is.
enum class CodeKind : std::uint8_t { Invalid, Terminating, MakeUp, SubTable };

// One table entry: for SubTable the run is the offset of the second-level block; the length
// is that of the whole code word.
struct RunEntry {
    std::uint16_t run;
    std::uint8_t length;
    CodeKind kind;
};

// Run codes are at most 13 bits: the first 8 select an entry of the first level, codes longer
// than 8 bits continue in a block of 32 entries selected by the next 5 bits.
constexpr int kRunFirstBits = 8;
constexpr int kRunSecondBits = 5;
constexpr int kRunCodeBits = kRunFirstBits + kRunSecondBits;

struct RunTable {
    std::array<RunEntry, 1u << kRunFirstBits> first{};
    std::array<RunEntry, 16u << kRunSecondBits> second{};  // room for 16 second-level blocks
};

enum class Mode : std::uint8_t { Invalid, Pass, Horizontal, Vertical, Zeros };

// Mode codes are at most 7 bits; seven zero bits start an end-of-line (or are invalid). Four
// bytes, so that an entry is one load.
struct ModeEntry {
    Mode mode;
    std::int8_t offset;  // a1 - b1 for vertical modes
    std::uint8_t length;
    // For vertical modes, where b1 moves to in the reference list: the element before the old
    // b1 when a1 lies left of it (-1), else the one after (+1).
    std::int8_t step;
};
constexpr int kModeBits = 7;

struct DecodeTables {
    RunTable white;
    RunTable black;
    std::array<ModeEntry, 1u << kModeBits> modes{};
};

// The tables, built on first use.
const DecodeTables& GetDecodeTables();

}  // namespace g4
