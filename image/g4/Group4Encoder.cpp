// Group 4 coding: each row's changing elements are found a byte at a time, then coded against
// the row above in pass, vertical and horizontal modes.
#include "image/g4/Group4Encoder.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "image/g4/Group4Codes.h"

namespace {

using g4::RunCode;

// Copies of the width after a row's changing elements, so that a1, a2, b1 and b2 never run off.
constexpr int kSentinels = 4;

// For each byte value (taken as if the bit before it were white): the bit positions, most
// significant first, where the colour changes.
struct ByteChanges {
    std::uint8_t count;
    std::array<std::uint8_t, 8> positions;
};

std::array<ByteChanges, 256> BuildChangeTable() {
    std::array<ByteChanges, 256> table{};
    for (unsigned value = 0; value < 256; ++value) {
        ByteChanges& entry = table[value];
        unsigned previous = 0;
        for (unsigned bit = 0; bit < 8; ++bit) {
            const unsigned current = (value >> (7 - bit)) & 1u;
            if (current != previous) {
                entry.positions[entry.count++] = static_cast<std::uint8_t>(bit);
            }
            previous = current;
        }
    }
    return table;
}

const std::array<ByteChanges, 256>& ChangeTable() {
    static const std::array<ByteChanges, 256> table = BuildChangeTable();
    return table;
}

// Lists the row's changing elements (where black starts, then where white starts, ...) and
// returns their count; the width follows them kSentinels times.
int FindChanges(const BYTE* row, std::size_t rowBytes, int width, int* changes) {
    const std::array<ByteChanges, 256>& table = ChangeTable();
    int count = 0;
    BYTE flip = 0;  // 0xFF while the bit before the byte is black
    std::size_t index = 0;
    while (index < rowBytes) {
        const BYTE value = static_cast<BYTE>(row[index] ^ flip);
        if (value == 0) {
            // Skip the rest of a long run of one colour eight bytes at a time.
            ++index;
            const std::uint64_t same = flip != 0 ? ~std::uint64_t{0} : 0;
            while (index + 8 <= rowBytes) {
                std::uint64_t word;
                std::memcpy(&word, row + index, 8);
                if (word != same) {
                    break;
                }
                index += 8;
            }
            continue;
        }
        const ByteChanges& entry = table[value];
        const int base = static_cast<int>(index * 8);
        for (unsigned i = 0; i < entry.count; ++i) {
            changes[count++] = base + entry.positions[i];
        }
        flip = (row[index] & 1u) != 0 ? 0xFF : 0x00;
        ++index;
    }
    for (int i = 0; i < kSentinels; ++i) {
        changes[count + i] = width;
    }
    return count;
}

// Writes code words most significant bit first into the output area, never past its end.
class BitWriter {
public:
    BitWriter(BYTE* output, std::size_t length) : next_(output), end_(output + length) {}

    void Put(std::uint32_t bits, int length) {
        if (overflow_) {
            return;
        }
        pending_ = (pending_ << length) | bits;
        count_ += length;
        while (count_ >= 8) {
            count_ -= 8;
            if (next_ == end_) {
                overflow_ = true;
                return;
            }
            *next_++ = static_cast<BYTE>(pending_ >> count_);
        }
    }
    void Put(const RunCode& code) { Put(code.bits, code.length); }
    void Put(g4::ModeCode code) { Put(code.bits, code.length); }

    // Completes the last byte with 0 bits.
    void Finish() {
        if (count_ > 0) {
            Put(0, 8 - count_);
        }
    }

    bool Overflowed() const { return overflow_; }
    std::size_t Written(const BYTE* start) const { return static_cast<std::size_t>(next_ - start); }

private:
    BYTE* next_;
    BYTE* end_;
    std::uint64_t pending_ = 0;
    int count_ = 0;
    bool overflow_ = false;
};

// A run: 2560-pixel extended make-up codes, a make-up code for the multiple of 64, and the
// terminating code for the rest.
void PutRun(BitWriter& writer, int run, bool black) {
    const RunCode(&terminating)[64] = black ? g4::kBlackTerminating : g4::kWhiteTerminating;
    const RunCode(&makeUp)[27] = black ? g4::kBlackMakeUp : g4::kWhiteMakeUp;
    while (run >= g4::kLargestMakeUp) {
        writer.Put(g4::kExtendedMakeUp[12]);
        run -= g4::kLargestMakeUp;
    }
    if (run >= 64) {
        const int steps = run / 64;
        writer.Put(steps <= 27 ? makeUp[steps - 1] : g4::kExtendedMakeUp[steps - 28]);
        run -= steps * 64;
    }
    writer.Put(terminating[run]);
}

void EncodeRow(BitWriter& writer, const int* reference, const int* changes, int width) {
    int a0 = -1;  // the imaginary pixel before the row
    bool black = false;
    int ai = 0;  // index of a1 in the coding list
    int bi = 0;  // index of b1 in the reference list
    while (a0 < width) {
        const int a1 = changes[ai];
        const int b1 = reference[bi];
        const int b2 = reference[bi + 1];
        if (b2 < a1) {
            writer.Put(g4::kPassCode);
            a0 = b2;
            bi += 2;
        } else if (a1 - b1 >= -3 && a1 - b1 <= 3) {
            writer.Put(g4::kVerticalCodes[a1 - b1 + 3]);
            a0 = a1;
            black = !black;
            ++ai;
            bi = bi > 0 ? bi - 1 : bi + 1;
        } else {
            const int a2 = changes[ai + 1];
            writer.Put(g4::kHorizontalCode);
            PutRun(writer, a1 - (a0 < 0 ? 0 : a0), black);
            PutRun(writer, a2 - a1, !black);
            a0 = a2;
            ai += 2;
        }
        while (reference[bi] <= a0 && a0 < width) {
            bi += 2;
        }
    }
}

}  // namespace

std::optional<std::size_t> EncodeGroup4(const BYTE* rows, int width, int height, BYTE* output,
                                        std::size_t outputLength) {
    if (rows == nullptr || output == nullptr || width <= 0 || height <= 0 || width % 8 != 0) {
        return std::nullopt;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) / 8;
    const std::size_t listSize = static_cast<std::size_t>(width) + 1 + kSentinels;
    std::vector<int> referenceList(listSize, width);
    std::vector<int> codingList(listSize, width);
    int* reference = referenceList.data();
    int* changes = codingList.data();

    BitWriter writer(output, outputLength);
    for (int line = 0; line < height && !writer.Overflowed(); ++line) {
        FindChanges(rows + static_cast<std::size_t>(line) * rowBytes, rowBytes, width, changes);
        EncodeRow(writer, reference, changes, width);
        std::swap(reference, changes);
    }
    writer.Put(g4::kEndOfLine, g4::kEndOfLineLength);
    writer.Put(g4::kEndOfLine, g4::kEndOfLineLength);
    writer.Finish();
    if (writer.Overflowed()) {
        return std::nullopt;
    }
    return writer.Written(output);
}
