// BSTRs on the C heap, with the length prefix in the four bytes before the characters.
#include "platform/com/Bstr.h"

#include <cstdlib>
#include <cstring>

namespace {

// Allocates, measures and frees strings whose pointer lies four bytes inside their heap block.
// SysAllocStringLen builds the block, and the other calls step back from the characters to reach
// the prefix or the address malloc returned. For 3 characters the block is 4 + 6 + 2 = 12 bytes
// and the prefix holds 6.
constexpr size_t kPrefixBytes = sizeof(DWORD);

BYTE* BlockOf(BSTR text) {
    return reinterpret_cast<BYTE*>(text) - kPrefixBytes;
}

}  // namespace

BSTR SysAllocString(const OLECHAR* text) {
    if (text == nullptr) {
        return nullptr;
    }
    size_t length = 0;
    while (text[length] != 0) {
        ++length;
    }
    // Checked before the cast, which would otherwise cut a longer length down to 32 bits and copy
    // only part of the text.
    if (length > 0x7FFFFFFFu) {
        return nullptr;
    }
    return SysAllocStringLen(text, static_cast<UINT>(length));
}

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
    // The prefix holds the byte count in 32 bits.
    const size_t bytes = static_cast<size_t>(length) * sizeof(OLECHAR);
    if (bytes > 0xFFFFFFFFu - kPrefixBytes - sizeof(OLECHAR)) {
        return nullptr;
    }
    auto* block = static_cast<BYTE*>(std::malloc(kPrefixBytes + bytes + sizeof(OLECHAR)));
    if (block == nullptr) {
        return nullptr;
    }
    const auto prefix = static_cast<DWORD>(bytes);
    // Copied bytewise, so the block is never accessed through a DWORD pointer.
    std::memcpy(block, &prefix, kPrefixBytes);
    BYTE* characters = block + kPrefixBytes;
    if (text != nullptr) {
        std::memcpy(characters, text, bytes);
    } else {
        std::memset(characters, 0, bytes);
    }
    std::memset(characters + bytes, 0, sizeof(OLECHAR));
    return reinterpret_cast<BSTR>(characters);
}

UINT SysStringByteLen(BSTR text) {
    if (text == nullptr) {
        return 0;
    }
    DWORD prefix = 0;
    std::memcpy(&prefix, BlockOf(text), kPrefixBytes);
    return prefix;
}

UINT SysStringLen(BSTR text) {
    return SysStringByteLen(text) / static_cast<UINT>(sizeof(OLECHAR));
}

void SysFreeString(BSTR text) {
    if (text != nullptr) {
        // free needs the start of the block, not the character pointer the caller holds.
        std::free(BlockOf(text));
    }
}
