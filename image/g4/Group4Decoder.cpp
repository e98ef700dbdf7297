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

// Reads the coded bytes most significant bit first, never past their end; bits beyond the end
// read as 0 but are not counted as available.
class BitReader {
public:
    BitReader(const BYTE* data, std::size_t length) : next_(data), end_(data + length) {}

    // Tops the window up to at least 57 bits, or to all that is left.
    void Refill() {
        if (end_ - next_ >= 8) {
            std::uint64_t word = 0;
            for (int i = 0; i < 8; ++i) {
                word = (word << 8) | next_[i];
            }
            window_ |= word >> available_;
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
bool ReadRun(BitReader& bits, const RunTable& table, int room, int& run) {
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
// holds how far the line was decoded.
LineResult DecodeLine(BitReader& bits, const g4::DecodeTables& tables, const int* reference,
                      int* changes, int capacity, int width, int& count, int& a0) {
    count = 0;
    a0 = -1;  // the imaginary pixel before the line
    bool black = false;
    int bi = 0;  // index of b1 in the reference list
    while (a0 < width) {
        if (bits.Available() < 32) {
            bits.Refill();
        }
        const g4::ModeEntry mode = tables.modes[bits.Peek(g4::kModeBits)];
        if (mode.length > bits.Available()) {
            a0 = std::max(a0, 0);
            return LineResult::Failed;
        }
        if (mode.mode == Mode::Vertical) {
            const int a1 = reference[bi] + mode.offset;
            if (a1 < std::max(a0, 0) || a1 > width || count == capacity) {
                a0 = std::max(a0, 0);
                return LineResult::Failed;
            }
            bits.Skip(mode.length);
            changes[count++] = a1;
            a0 = a1;
            // b1 now has the other colour: the element just before or after the old b1.
            bi += (mode.offset < 0 && bi > 0) ? -1 : 1;
            black = !black;
        } else if (mode.mode == Mode::Horizontal) {
            bits.Skip(mode.length);
            const int start = std::max(a0, 0);
            int first = 0;
            int second = 0;
            if (!ReadRun(bits, black ? tables.black : tables.white, width - start, first) ||
                !ReadRun(bits, black ? tables.white : tables.black, width - start - first,
                         second) ||
                count + 2 > capacity) {
                a0 = start;
                return LineResult::Failed;
            }
            changes[count++] = start + first;
            changes[count++] = start + first + second;
            a0 = start + first + second;
        } else if (mode.mode == Mode::Pass) {
            bits.Skip(mode.length);
            a0 = reference[bi + 1];
            bi += 2;
        } else if (mode.mode == Mode::Zeros) {
            const std::uint32_t endOfBlock =
                (g4::kEndOfLine << g4::kEndOfLineLength) | g4::kEndOfLine;
            if (a0 == -1 && bits.Available() >= 2 * g4::kEndOfLineLength &&
                bits.Peek(2 * g4::kEndOfLineLength) == endOfBlock) {
                bits.Skip(2 * g4::kEndOfLineLength);
                return LineResult::EndOfBlock;
            }
            a0 = std::max(a0, 0);
            return LineResult::Failed;
        } else {
            a0 = std::max(a0, 0);
            return LineResult::Failed;
        }
        while (reference[bi] <= a0 && a0 < width) {
            bi += 2;
        }
    }
    return LineResult::Complete;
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
    const std::size_t listSize = static_cast<std::size_t>(capacity + kSentinels);
    std::vector<int> referenceList(listSize, width);
    std::vector<int> codingList(listSize, width);
    int* reference = referenceList.data();
    int* changes = codingList.data();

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
