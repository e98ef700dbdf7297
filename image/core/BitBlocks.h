// Whole-block bit work of bilevel images: inverting bytes and counting set bits, eight or more
// bytes at a time (the count uses the processor's population-count instruction where it has one,
// and its 64-byte vector form where it has that).
#pragma once

#include <cstddef>

#include "platform/base/Types.h"

// Inverts every bit of count bytes in place.
void InvertBytes(BYTE* bytes, std::size_t count);
// The number of set bits in count bytes.
ULONGLONG CountSetBits(const BYTE* bytes, std::size_t count);
// Inverts every bit of count bytes in place and returns the number of set bits after, in one
// pass over the bytes.
ULONGLONG InvertCountingSetBits(BYTE* bytes, std::size_t count);
