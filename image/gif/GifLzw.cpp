// GIF LZW decoding with the string table kept as (prefix, suffix, first byte, length): each
// code's string is written straight into the output from its end back to its start, so no
// expansion stack is needed and every write is checked against the output's end once.
#include "image/gif/GifLzw.h"

#include <cstring>

namespace {

// GIF codes are at most 12 bits wide, so the table holds 4096 strings.
constexpr int kMaxCodeBits = 12;
constexpr std::uint32_t kTableSize = 1u << kMaxCodeBits;
constexpr std::uint32_t kNoCode = 0xFFFFFFFFu;

struct LzwTable {
    std::uint16_t prefix[kTableSize];
    std::uint16_t length[kTableSize];
    std::uint8_t suffix[kTableSize];
    std::uint8_t first[kTableSize];
};

// Writes the string of `code` (length `length`) at `out`, keeping only its first `room` bytes.
inline void WriteString(const LzwTable& table, std::uint32_t code, std::uint32_t length,
                        std::uint8_t* out, std::size_t room) {
    std::uint32_t position = length;
    // Walk past the tail that does not fit; the chain is never longer than the string.
    while (position > room) {
        code = table.prefix[code];
        --position;
    }
    while (position > 1) {
        out[--position] = table.suffix[code];
        code = table.prefix[code];
    }
    out[0] = table.suffix[code];
}

}  // namespace

std::size_t DecodeGifLzw(const std::uint8_t* data, std::size_t dataSize, int minimumCodeSize,
                         std::uint8_t* output, std::size_t outputSize) {
    if (minimumCodeSize < 2 || minimumCodeSize > 8 || outputSize == 0)
        return 0;
    LzwTable table;
    const std::uint32_t clearCode = 1u << minimumCodeSize;
    const std::uint32_t endCode = clearCode + 1;
    for (std::uint32_t i = 0; i < clearCode; ++i) {
        table.prefix[i] = 0;
        table.length[i] = 1;
        table.suffix[i] = static_cast<std::uint8_t>(i);
        table.first[i] = static_cast<std::uint8_t>(i);
    }

    int codeBits = minimumCodeSize + 1;
    std::uint32_t codeMask = (1u << codeBits) - 1;
    std::uint32_t nextFree = clearCode + 2;
    std::uint32_t previous = kNoCode;

    std::uint64_t bitBuffer = 0;
    int bitCount = 0;
    std::size_t inPos = 0;
    std::size_t outPos = 0;

    for (;;) {
        if (bitCount < codeBits) {
            if (inPos + 8 <= dataSize) {
                // Top the buffer up to at least 56 bits with one unaligned load.
                std::uint64_t word;
                std::memcpy(&word, data + inPos, sizeof word);
                bitBuffer |= word << bitCount;
                const int taken = (63 - bitCount) >> 3;
                inPos += static_cast<std::size_t>(taken);
                bitCount += taken * 8;
                // Bytes shifted in beyond `taken` are cleared so the next load can OR them.
                bitBuffer &= (bitCount >= 64) ? ~0ull : ((1ull << bitCount) - 1);
            } else {
                while (bitCount <= 56 && inPos < dataSize) {
                    bitBuffer |= static_cast<std::uint64_t>(data[inPos++]) << bitCount;
                    bitCount += 8;
                }
                if (bitCount < codeBits)
                    break;  // the data ended inside a code
            }
        }
        const std::uint32_t code = static_cast<std::uint32_t>(bitBuffer) & codeMask;
        bitBuffer >>= codeBits;
        bitCount -= codeBits;

        if (code == clearCode) {
            codeBits = minimumCodeSize + 1;
            codeMask = (1u << codeBits) - 1;
            nextFree = clearCode + 2;
            previous = kNoCode;
            continue;
        }
        if (code == endCode || code > nextFree)
            break;

        const std::size_t room = outputSize - outPos;
        if (previous == kNoCode) {
            // After a clear only a literal may come: nothing precedes it to build on.
            if (code >= clearCode)
                break;
            output[outPos++] = static_cast<std::uint8_t>(code);
            previous = code;
        } else {
            std::uint32_t length;
            std::uint8_t firstByte;
            if (code < nextFree) {
                length = table.length[code];
                firstByte = table.first[code];
                if (length <= room)
                    WriteString(table, code, length, output + outPos, length);
                else
                    WriteString(table, code, length, output + outPos, room);
            } else {
                // The code being defined right now: the previous string plus its own first byte.
                const std::uint32_t previousLength = table.length[previous];
                firstByte = table.first[previous];
                length = previousLength + 1;
                if (previousLength < room) {
                    WriteString(table, previous, previousLength, output + outPos, previousLength);
                    output[outPos + previousLength] = firstByte;
                } else {
                    WriteString(table, previous, previousLength, output + outPos, room);
                }
            }
            outPos += length <= room ? length : room;
            if (nextFree < kTableSize) {
                table.prefix[nextFree] = static_cast<std::uint16_t>(previous);
                table.suffix[nextFree] = firstByte;
                table.first[nextFree] = table.first[previous];
                table.length[nextFree] = static_cast<std::uint16_t>(table.length[previous] + 1);
                ++nextFree;
                if (nextFree > codeMask && codeBits < kMaxCodeBits) {
                    ++codeBits;
                    codeMask = (1u << codeBits) - 1;
                }
            }
            previous = code;
        }
        if (outPos >= outputSize)
            break;
    }
    return outPos;
}
