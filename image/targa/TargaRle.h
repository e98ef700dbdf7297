// Targa run-length packets decoded into a contiguous work area of whole pixels.
#pragma once

#include <cstddef>
#include <cstdint>

struct TargaRleResult {
    std::size_t consumed;  // bytes of packet data used
    bool complete;         // false when the data ended before the work area was full
};

// Each packet is a header byte, count = (header & 0x7F) + 1; with bit 7 set one pixel
// repeated count times, else count literal pixels. A packet crossing the end is cut.
// `bytesPerPixel` is 1 to 4.
TargaRleResult DecodeTargaRle(const std::uint8_t* data, std::size_t dataSize,
                              std::size_t bytesPerPixel, std::uint8_t* work,
                              std::size_t pixelCount);
