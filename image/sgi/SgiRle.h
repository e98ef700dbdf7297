// Expansion of one run-length row of an SGI image into 16-bit samples.
#pragma once

#include <cstddef>
#include <cstdint>

// Expands the row held in `row` (`rowBytes` bytes) into at most `maxSamples` samples.
// With 2-byte samples the counts and samples are 16-bit words, byte-swapped when
// `swapBytes` is set. A count whose low 7 bits are 0 ends the row; bit 7 set: that many
// literal samples follow; clear: the next sample repeats that many times. Reads stay
// within the row. Returns the number of samples written.
std::size_t rle_expand(const std::uint8_t* row, std::size_t rowBytes, int bytesPerSample,
                       bool swapBytes, std::uint16_t* samples, std::size_t maxSamples);
