// Bit inversion and counting over byte blocks. The build targets baseline x86-64, where a
// population count is a library call per word; the instruction (or, where the processor has it,
// the one that counts a whole vector register) is chosen at run time instead.
#include "image/core/BitBlocks.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

std::uint64_t LoadWord(const BYTE* bytes) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// One body for both ways of counting, inlined into each: the builtin becomes the instruction
// where the calling function's target allows it, and a library call elsewhere.
inline __attribute__((always_inline)) ULONGLONG CountWords(const BYTE* bytes, std::size_t count) {
    // Four counts at a time, in separate sums, so that they do not wait for one another.
    ULONGLONG a = 0, b = 0, c = 0, d = 0;
    std::size_t i = 0;
    for (; i + 32 <= count; i += 32) {
        a += static_cast<ULONGLONG>(__builtin_popcountll(LoadWord(bytes + i)));
        b += static_cast<ULONGLONG>(__builtin_popcountll(LoadWord(bytes + i + 8)));
        c += static_cast<ULONGLONG>(__builtin_popcountll(LoadWord(bytes + i + 16)));
        d += static_cast<ULONGLONG>(__builtin_popcountll(LoadWord(bytes + i + 24)));
    }
    ULONGLONG total = a + b + c + d;
    for (; i + 8 <= count; i += 8)
        total += static_cast<ULONGLONG>(__builtin_popcountll(LoadWord(bytes + i)));
    for (; i < count; ++i)
        total += static_cast<ULONGLONG>(__builtin_popcount(bytes[i]));
    return total;
}

// Inverts the bytes and counts the set bits of the result in the same pass.
inline __attribute__((always_inline)) ULONGLONG InvertCountingWords(BYTE* bytes,
                                                                    std::size_t count) {
    ULONGLONG a = 0, b = 0;
    std::size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        const std::uint64_t first = ~LoadWord(bytes + i);
        const std::uint64_t second = ~LoadWord(bytes + i + 8);
        std::memcpy(bytes + i, &first, sizeof first);
        std::memcpy(bytes + i + 8, &second, sizeof second);
        a += static_cast<ULONGLONG>(__builtin_popcountll(first));
        b += static_cast<ULONGLONG>(__builtin_popcountll(second));
    }
    ULONGLONG total = a + b;
    for (; i < count; ++i) {
        bytes[i] = static_cast<BYTE>(~bytes[i]);
        total += static_cast<ULONGLONG>(__builtin_popcount(bytes[i]));
    }
    return total;
}

ULONGLONG CountSetBitsPortable(const BYTE* bytes, std::size_t count) {
    return CountWords(bytes, count);
}

ULONGLONG InvertCountingSetBitsPortable(BYTE* bytes, std::size_t count) {
    return InvertCountingWords(bytes, count);
}

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("popcnt"))) ULONGLONG CountSetBitsPopcnt(const BYTE* bytes,
                                                               std::size_t count) {
    return CountWords(bytes, count);
}

__attribute__((target("popcnt"))) ULONGLONG InvertCountingSetBitsPopcnt(BYTE* bytes,
                                                                        std::size_t count) {
    return InvertCountingWords(bytes, count);
}

bool HasPopcnt() {
    static const bool has = __builtin_cpu_supports("popcnt") != 0;
    return has;
}

// 64 bytes a step where the processor counts the bits of a whole vector register; the tail
// takes the word steps.
#define ANNOVEX_WIDE_BITS __attribute__((target("popcnt,avx512f,avx512vpopcntdq")))

// The sum of a register's eight counts, through memory (the header's reduction trips a
// false uninitialized-use warning in GCC 12).
ANNOVEX_WIDE_BITS ULONGLONG SumOfCounts(__m512i sums) {
    alignas(64) std::uint64_t counts[8];
    _mm512_store_si512(counts, sums);
    ULONGLONG total = 0;
    for (std::uint64_t c : counts)
        total += c;
    return total;
}

ANNOVEX_WIDE_BITS ULONGLONG CountSetBitsWide(const BYTE* bytes, std::size_t count) {
    __m512i sums = _mm512_setzero_si512();
    std::size_t i = 0;
    for (; i + 64 <= count; i += 64)
        sums = _mm512_add_epi64(sums, _mm512_popcnt_epi64(_mm512_loadu_si512(bytes + i)));
    return SumOfCounts(sums) + CountWords(bytes + i, count - i);
}

ANNOVEX_WIDE_BITS ULONGLONG InvertCountingSetBitsWide(BYTE* bytes, std::size_t count) {
    const __m512i ones = _mm512_set1_epi64(-1);
    __m512i sums = _mm512_setzero_si512();
    std::size_t i = 0;
    for (; i + 64 <= count; i += 64) {
        const __m512i inverted = _mm512_xor_si512(_mm512_loadu_si512(bytes + i), ones);
        _mm512_storeu_si512(bytes + i, inverted);
        sums = _mm512_add_epi64(sums, _mm512_popcnt_epi64(inverted));
    }
    return SumOfCounts(sums) + InvertCountingWords(bytes + i, count - i);
}

bool HasWideBitCount() {
    static const bool has = __builtin_cpu_supports("popcnt") != 0 &&
                            __builtin_cpu_supports("avx512f") != 0 &&
                            __builtin_cpu_supports("avx512vpopcntdq") != 0;
    return has;
}
#endif

}  // namespace

void InvertBytes(BYTE* bytes, std::size_t count) {
    // Sixteen bytes a step in the baseline's vector registers, then words, then bytes.
    using Block = std::uint64_t __attribute__((vector_size(16)));
    std::size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        Block block;
        std::memcpy(&block, bytes + i, sizeof block);
        block = ~block;
        std::memcpy(bytes + i, &block, sizeof block);
    }
    for (; i + 8 <= count; i += 8) {
        const std::uint64_t word = ~LoadWord(bytes + i);
        std::memcpy(bytes + i, &word, sizeof word);
    }
    for (; i < count; ++i)
        bytes[i] = static_cast<BYTE>(~bytes[i]);
}

ULONGLONG CountSetBits(const BYTE* bytes, std::size_t count) {
#if defined(__x86_64__) || defined(__i386__)
    if (HasWideBitCount())
        return CountSetBitsWide(bytes, count);
    if (HasPopcnt())
        return CountSetBitsPopcnt(bytes, count);
#endif
    return CountSetBitsPortable(bytes, count);
}

ULONGLONG InvertCountingSetBits(BYTE* bytes, std::size_t count) {
#if defined(__x86_64__) || defined(__i386__)
    if (HasWideBitCount())
        return InvertCountingSetBitsWide(bytes, count);
    if (HasPopcnt())
        return InvertCountingSetBitsPopcnt(bytes, count);
#endif
    return InvertCountingSetBitsPortable(bytes, count);
}
