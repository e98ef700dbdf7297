// Group 4 decoding: each line is read as a list of changing elements against the line above
// (all white above the first), then drawn into its output row.
#include "image/g4/Group4Decoder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "image/g4/Group4Codes.h"
#include "image/g4/Group4DecodeTables.h"

namespace {

using g4::CodeKind;
using g4::Mode;
using g4::RunEntry;
using g4::RunTable;

// Copies of the width after a line's changing elements, so that looking for b1 and b2 never
// runs off the list.
constexpr int kSentinels = 6;

// Eight coded bytes as one number, the first byte highest: one load and a byte swap.
std::uint64_t LoadBigEndian(const BYTE* bytes) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    word = __builtin_bswap64(word);
#endif
    return word;
}

// Reads the coded bytes most significant bit first, never past their end; bits beyond the end
// read as 0 but are not counted as available.
class BitReader {
public:
    BitReader(const BYTE* data, std::size_t length) : next_(data), end_(data + length) {}

    // Tops the window up to at least 57 bits, or to all that is left.
    void Refill() {
        if (end_ - next_ >= 8) {
            window_ |= LoadBigEndian(next_) >> available_;
            const int bytes = (63 - available_) >> 3;
            next_ += bytes;
            available_ += bytes * 8;
            return;
        }
        while (available_ <= 56 && next_ < end_) {
            window_ |= static_cast<std::uint64_t>(*next_++) << (56 - available_);
            available_ += 8;
        }
    }

    std::uint32_t Peek(int bits) const {
        return static_cast<std::uint32_t>(window_ >> (64 - bits));
    }
    int Available() const { return available_; }
    void Skip(int bits) {
        window_ <<= bits;
        available_ -= bits;
    }

private:
    const BYTE* next_;
    const BYTE* end_;
    std::uint64_t window_ = 0;
    int available_ = 0;
};

// Reads one run (make-up codes summed up to a terminating code); false on an invalid code, on
// coded data that ends, or on a run longer than the room left in the line.
[[gnu::always_inline]] inline bool ReadRun(BitReader& bits, const RunTable& table, int room,
                                           int& run) {
    int sum = 0;
    for (;;) {
        if (bits.Available() < g4::kRunCodeBits) {
            bits.Refill();
        }
        const std::uint32_t code = bits.Peek(g4::kRunCodeBits);
        RunEntry entry = table.first[code >> g4::kRunSecondBits];
        if (entry.kind == CodeKind::SubTable) {
            entry = table.second[entry.run + (code & ((1u << g4::kRunSecondBits) - 1))];
        }
        if (entry.kind == CodeKind::Invalid || entry.length > bits.Available()) {
            return false;
        }
        bits.Skip(entry.length);
        sum += entry.run;
        if (sum > room) {
            return false;
        }
        if (entry.kind == CodeKind::Terminating) {
            run = sum;
            return true;
        }
    }
}

// The two runs of a horizontal mode, the first in the current colour; false as ReadRun.
[[gnu::always_inline]] inline bool ReadRunPair(BitReader& bits, const g4::DecodeTables& tables,
                                               bool black, int room, int& first, int& second) {
    return ReadRun(bits, black ? tables.black : tables.white, room, first) &&
           ReadRun(bits, black ? tables.white : tables.black, room - first, second);
}

// Sets (black) or clears (white) the bits from..to-1 of a row.
void FillBits(BYTE* row, int from, int to, bool black) {
    if (from >= to) {
        return;
    }
    const int firstByte = from >> 3;
    const int lastByte = (to - 1) >> 3;
    BYTE firstMask = static_cast<BYTE>(0xFFu >> (from & 7));
    const BYTE lastMask = static_cast<BYTE>(0xFFu << (7 - ((to - 1) & 7)));
    if (firstByte == lastByte) {
        firstMask = static_cast<BYTE>(firstMask & lastMask);
    }
    auto apply = [black](BYTE& target, BYTE mask) {
        target = black ? static_cast<BYTE>(target | mask) : static_cast<BYTE>(target & ~mask);
    };
    apply(row[firstByte], firstMask);
    if (firstByte == lastByte) {
        return;
    }
    if (lastByte > firstByte + 1) {
        std::memset(row + firstByte + 1, black ? 0xFF : 0x00,
                    static_cast<std::size_t>(lastByte - firstByte - 1));
    }
    apply(row[lastByte], lastMask);
}

// Sets the bits from..to-1 of a row; the common short run inside one byte takes one step.
inline void SetBlackBits(BYTE* row, int from, int to) {
    if (from >= to) {
        return;
    }
    const int firstByte = from >> 3;
    const int lastByte = (to - 1) >> 3;
    const unsigned firstMask = 0xFFu >> (from & 7);
    const unsigned lastMask = (0xFF00u >> (((to - 1) & 7) + 1)) & 0xFFu;
    if (firstByte == lastByte) {
        row[firstByte] = static_cast<BYTE>(row[firstByte] | (firstMask & lastMask));
        return;
    }
    row[firstByte] = static_cast<BYTE>(row[firstByte] | firstMask);
    for (int i = firstByte + 1; i < lastByte; ++i) {
        row[i] = 0xFF;
    }
    row[lastByte] = static_cast<BYTE>(row[lastByte] | lastMask);
}

// Draws a complete line: every pixel written, runs alternating from white.
void DrawLine(BYTE* row, std::size_t rowBytes, const int* changes, int count, int width) {
    std::memset(row, 0, rowBytes);
    for (int i = 0; i + 1 < count; i += 2) {
        SetBlackBits(row, changes[i], changes[i + 1]);
    }
    if (count % 2 == 1) {
        SetBlackBits(row, changes[count - 1], width);
    }
}

// Draws a line cut short: only the pixels left of a0 are written.
void DrawPartialLine(BYTE* row, const int* changes, int count, int a0) {
    int position = 0;
    bool black = false;
    for (int i = 0; i < count; ++i) {
        FillBits(row, position, changes[i], black);
        position = changes[i];
        black = !black;
    }
    FillBits(row, position, a0, black);
}

enum class LineResult { Complete, EndOfBlock, Failed };

// Decodes one line into changes (count entries) against the reference list. On failure a0
// holds how far the line was decoded. The reader, the count and a0 are worked on in locals and
// handed back at the end: as members or references the compiler would store and reload them
// around every write into the list, which an int pointer might alias. Kept out of line, so that
// the drawing around it takes none of its registers, and started on a 64-byte boundary, so that
// its loop meets the processor's 32-byte fetch and branch boundaries at the same places however
// the program is linked.
[[gnu::noinline, gnu::aligned(64)]] LineResult DecodeLine(BitReader& reader,
                                                          const g4::DecodeTables& tables,
                                                          const int* reference, int* changes,
                                                          int capacity, int width, int& countOut,
                                                          int& a0Out) {
    BitReader bits = reader;
    int count = 0;
    // The imaginary pixel before the line stands at -1; as no code may go left of 0, a0 starts
    // there. No code is decoded yet exactly while count and bi are both 0 (a pass moves bi on).
    int a0 = 0;
    int bi = 0;  // index of b1 in the reference list
    LineResult result = LineResult::Complete;
    while (a0 < width) {
        if (bits.Available() < 32) {
            bits.Refill();
            // Only at the end of the coded bytes can fewer bits be left than a mode code takes.
            if (bits.Available() < g4::kModeBits &&
                tables.modes[bits.Peek(g4::kModeBits)].length > bits.Available()) {
                result = LineResult::Failed;
                break;
            }
        }
        const g4::ModeEntry mode = tables.modes[bits.Peek(g4::kModeBits)];
        if (mode.mode == Mode::Vertical) {
            const int a1 = reference[bi] + mode.offset;
            // a0 <= a1 <= width in one unsigned comparison.
            if (static_cast<unsigned>(a1 - a0) > static_cast<unsigned>(width - a0) ||
                count == capacity) {
                result = LineResult::Failed;
                break;
            }
            bits.Skip(mode.length);
            changes[count++] = a1;  // the colour changes with every vertical mode
            a0 = a1;
            // b1 now has the other colour: the element just before or after the old b1 (before
            // the first element stands the -1 sentinel, which the search below steps over).
            bi += mode.step;
        } else if (mode.mode == Mode::Horizontal) {
            bits.Skip(mode.length);
            int first = 0;
            int second = 0;
            // Vertical modes alone change the colour, and horizontal ones add two elements: an
            // odd count means black.
            if (!ReadRunPair(bits, tables, (count & 1) != 0, width - a0, first, second) ||
                count + 2 > capacity) {
                result = LineResult::Failed;
                break;
            }
            changes[count++] = a0 + first;
            changes[count++] = a0 + first + second;
            a0 += first + second;
        } else if (mode.mode == Mode::Pass) {
            bits.Skip(mode.length);
            a0 = reference[bi + 1];
            bi += 2;
        } else {
            const std::uint32_t endOfBlock =
                (g4::kEndOfLine << g4::kEndOfLineLength) | g4::kEndOfLine;
            if (mode.mode == Mode::Zeros && count == 0 && bi == 0 &&
                bits.Available() >= 2 * g4::kEndOfLineLength &&
                bits.Peek(2 * g4::kEndOfLineLength) == endOfBlock) {
                bits.Skip(2 * g4::kEndOfLineLength);
                result = LineResult::EndOfBlock;
            } else {
                result = LineResult::Failed;
            }
            break;
        }
        // a0 never passes the width; below it a sentinel (the width) ends the search.
        if (a0 < width) {
            while (reference[bi] <= a0) {
                bi += 2;
            }
        }
    }
    reader = bits;
    countOut = count;
    a0Out = a0;
    return result;
}

}  // namespace

std::size_t DecodeGroup4(const BYTE* coded, std::size_t codedLength, int width, int height,
                         BYTE* output, std::size_t outputLength) {
    if (output == nullptr || (coded == nullptr && codedLength != 0) || width <= 0 || height <= 0 ||
        width % 8 != 0) {
        return 0;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) / 8;
    const std::size_t lines = std::min(static_cast<std::size_t>(height), outputLength / rowBytes);
    if (lines == 0) {
        return 0;
    }
    const g4::DecodeTables& tables = g4::GetDecodeTables();
    // A sound line changes colour at most once per pixel, plus the line's end.
    const int capacity = width + 2;
    // Each list: the -1 sentinel, the changing elements, copies of the width after them.
    const std::size_t listSize = static_cast<std::size_t>(1 + capacity + kSentinels);
    std::vector<int> referenceList(listSize, width);
    std::vector<int> codingList(listSize, width);
    referenceList[0] = -1;
    codingList[0] = -1;
    int* reference = referenceList.data() + 1;
    int* changes = codingList.data() + 1;

    BitReader bits(coded, codedLength);
    for (std::size_t line = 0; line < lines; ++line) {
        BYTE* row = output + line * rowBytes;
        int count = 0;
        int a0 = 0;
        const LineResult result =
            DecodeLine(bits, tables, reference, changes, capacity, width, count, a0);
        if (result == LineResult::EndOfBlock) {
            return line * rowBytes;
        }
        if (result == LineResult::Failed) {
            DrawPartialLine(row, changes, count, a0);
            return line * rowBytes;
        }
        DrawLine(row, rowBytes, changes, count, width);
        std::fill(changes + count, changes + count + kSentinels, width);
        std::swap(reference, changes);
    }
    return lines * rowBytes;
}
