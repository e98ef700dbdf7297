// The run-length code words of ITU-T T.4 (white and black terminating and make-up codes, the
// shared extended make-up codes) and the T.6 mode codes, as data shared by the Group 4 decoder
// and encoder.
#pragma once

#include <cstddef>
#include <cstdint>

namespace g4 {

// One code word: the run it stands for, its bits (right-aligned) and how many bits it has.
struct RunCode {
    std::uint16_t run;
    std::uint16_t bits;
    std::uint8_t length;
};

// Terminating codes for runs 0 to 63, indexed by run.
extern const RunCode kWhiteTerminating[64];
extern const RunCode kBlackTerminating[64];
// Make-up codes for runs 64 to 1728 in steps of 64, indexed by run / 64 - 1.
extern const RunCode kWhiteMakeUp[27];
extern const RunCode kBlackMakeUp[27];
// Extended make-up codes shared by both colours, runs 1792 to 2560, indexed by run / 64 - 28.
extern const RunCode kExtendedMakeUp[13];

// The longest run one make-up code stands for; longer runs repeat it.
constexpr int kLargestMakeUp = 2560;

// Two-dimensional mode codes (T.6), right-aligned bits and their lengths.
struct ModeCode {
    std::uint8_t bits;
    std::uint8_t length;
};
constexpr ModeCode kPassCode{0x1, 4};        // 0001
constexpr ModeCode kHorizontalCode{0x1, 3};  // 001
// Vertical codes for offsets -3 to +3 (a1 - b1), indexed by offset + 3.
constexpr ModeCode kVerticalCodes[7] = {
    {0x02, 7},  // VL3 0000010
    {0x02, 6},  // VL2 000010
    {0x02, 3},  // VL1 010
    {0x01, 1},  // V0  1
    {0x03, 3},  // VR1 011
    {0x03, 6},  // VR2 000011
    {0x03, 7},  // VR3 0000011
};
// End of line: eleven 0 bits and a 1; twice in a row it is the end-of-facsimile-block.
constexpr std::uint32_t kEndOfLine = 0x001;
constexpr int kEndOfLineLength = 12;

}  // namespace g4
