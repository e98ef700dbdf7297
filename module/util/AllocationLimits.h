// The one limit on the size of a single allocation made by the shared containers, and the
// checked size arithmetic that applies it, so that no growth rule can wrap into a small block.
#pragma once

#include <cstddef>
#include <cstdint>

namespace annovex::util {

// The module was built for a 32-bit process, where no single block could exceed 2 GB; sizes
// beyond that are treated as an allocation that failed rather than wrapped or attempted.
inline constexpr std::uint64_t kMaxAllocationBytes = 0x7FFFFFFFu;

// The byte size of count elements of elementSize bytes, or 0 when it exceeds the limit
// (count 0 also gives 0; callers allocate nothing then).
constexpr std::size_t CheckedAllocationBytes(std::uint64_t count, std::size_t elementSize) {
    if (elementSize == 0 || count > kMaxAllocationBytes / elementSize)
        return 0;
    return static_cast<std::size_t>(count * elementSize);
}

}  // namespace annovex::util
