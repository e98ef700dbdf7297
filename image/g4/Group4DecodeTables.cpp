// Builds the decoder's lookup tables from the T.4 and T.6 code words.
#include "image/g4/Group4DecodeTables.h"

#include <cassert>
#include <cstddef>

#include "image/g4/Group4Codes.h"

namespace g4 {
namespace {

// Fills one RunTable so that ReadRun finds a code from the next 13 bits, whatever bits follow the
// code. It counts the second-level blocks handed out, so all codes of a table must go through the
// same builder. No code may be the start of another, or their entries would overwrite each other;
// slots that no code covers stay Invalid, and ReadRun fails on them.
class RunTableBuilder {
public:
    explicit RunTableBuilder(RunTable& table) : table_(table) {}

    void Add(const RunCode& code, CodeKind kind) {
        const RunEntry entry{code.run, code.length, kind};
        // A short code fills every slot that begins with it: the 4-bit code 0111 leaves 4 spare
        // bits and takes entries 0x70 to 0x7F.
        if (code.length <= kRunFirstBits) {
            const int spare = kRunFirstBits - code.length;
            const std::size_t start = static_cast<std::size_t>(code.bits) << spare;
            for (std::size_t i = 0; i < (std::size_t{1} << spare); ++i) {
                table_.first[start + i] = entry;
            }
            return;
        }
        // A longer code is split after 8 bits. For the 10-bit code 0000001111 the tail is 2, the
        // prefix 3 and the low part 3, so with 3 spare bits it fills entries 24 to 31 of its
        // block.
        const int tail = code.length - kRunFirstBits;
        const std::size_t prefix = static_cast<std::size_t>(code.bits >> tail);
        RunEntry& link = table_.first[prefix];
        // The first long code with a given prefix claims the next block of 32, and later ones with
        // that prefix share it. The link's run holds the block's offset, 32 for the second block;
        // its length is never read, as ReadRun replaces the link with the second-level entry
        // first.
        if (link.kind != CodeKind::SubTable) {
            link = RunEntry{static_cast<std::uint16_t>(blocks_ << kRunSecondBits), 0,
                            CodeKind::SubTable};
            ++blocks_;
            assert(blocks_ <= table_.second.size() >> kRunSecondBits);
        }
        const int spare = kRunSecondBits - tail;
        const std::size_t low =
            static_cast<std::size_t>(code.bits) & ((std::size_t{1} << tail) - 1);
        const std::size_t start = link.run + (low << spare);
        for (std::size_t i = 0; i < (std::size_t{1} << spare); ++i) {
            table_.second[start + i] = entry;
        }
    }

private:
    RunTable& table_;
    std::size_t blocks_ = 0;
};

void BuildRunTable(RunTable& table, const RunCode (&terminating)[64], const RunCode (&makeUp)[27]) {
    RunTableBuilder builder(table);
    for (const RunCode& code : terminating) {
        builder.Add(code, CodeKind::Terminating);
    }
    for (const RunCode& code : makeUp) {
        builder.Add(code, CodeKind::MakeUp);
    }
    // The extended codes go into both colours' tables, because ReadRun consults a single table for
    // a whole run.
    for (const RunCode& code : kExtendedMakeUp) {
        builder.Add(code, CodeKind::MakeUp);
    }
}

// Spreads a mode code over the 7-bit index as Add does for short run codes: the 1-bit code 1 takes
// entries 64 to 127.
void AddMode(std::array<ModeEntry, 1u << kModeBits>& modes, ModeCode code, ModeEntry entry) {
    const int spare = kModeBits - code.length;
    const std::size_t start = static_cast<std::size_t>(code.bits) << spare;
    for (std::size_t i = 0; i < (std::size_t{1} << spare); ++i) {
        modes[start + i] = entry;
    }
}

DecodeTables Build() {
    // The member initialisers zero all entries, and zero is Invalid in both enums, so bit patterns
    // not added below are refused by the decoder.
    DecodeTables tables;
    BuildRunTable(tables.white, kWhiteTerminating, kWhiteMakeUp);
    BuildRunTable(tables.black, kBlackTerminating, kBlackMakeUp);
    AddMode(tables.modes, kPassCode, {Mode::Pass, 0, kPassCode.length, 0});
    AddMode(tables.modes, kHorizontalCode, {Mode::Horizontal, 0, kHorizontalCode.length, 0});
    // Offset -2, for example, picks the 6-bit code 000010, which fills entries 4 and 5 with step
    // -1. Offset 0 counts as a step forward.
    for (int offset = -3; offset <= 3; ++offset) {
        const ModeCode code = kVerticalCodes[offset + 3];
        AddMode(tables.modes, code,
                {Mode::Vertical, static_cast<std::int8_t>(offset), code.length,
                 static_cast<std::int8_t>(offset < 0 ? -1 : 1)});
    }
    // Seven zero bits: an end-of-line, which only the end-of-facsimile-block may use.
    tables.modes[0] = {Mode::Zeros, 0, 0, 0};
    // 0000001xxx starts an extension code, which this decoder does not accept: entry stays Invalid.
    return tables;
}

}  // namespace

// The local static is built once, even when several threads make the first call together, and the
// reference stays valid for later calls.
const DecodeTables& GetDecodeTables() {
    static const DecodeTables tables = Build();
    return tables;
}

}  // namespace g4
