// Builds hand-made file bytes field by field, in either byte order, for fixtures that no
// library writer can make (damaged headers, odd depths, forged sizes).
#pragma once

#include <string>
#include <vector>

#include "platform/base/Types.h"

class ByteWriter {
public:
    ByteWriter& U8(unsigned value) {
        bytes_.push_back(static_cast<BYTE>(value));
        return *this;
    }
    ByteWriter& U16LE(unsigned value) { return U8(value & 0xFF).U8((value >> 8) & 0xFF); }
    ByteWriter& U16BE(unsigned value) { return U8((value >> 8) & 0xFF).U8(value & 0xFF); }
    ByteWriter& U32LE(DWORD value) { return U16LE(value & 0xFFFF).U16LE(value >> 16); }
    ByteWriter& U32BE(DWORD value) { return U16BE(value >> 16).U16BE(value & 0xFFFF); }
    // Byte by byte: GCC 12 at -O3 mistakes a range insert into an empty vector for an overflow.
    ByteWriter& Text(const std::string& text) {
        for (const char c : text)
            U8(static_cast<unsigned char>(c));
        return *this;
    }
    ByteWriter& Bytes(const std::vector<BYTE>& more) {
        bytes_.insert(bytes_.end(), more.begin(), more.end());
        return *this;
    }
    // Appends count copies of value.
    ByteWriter& Fill(std::size_t count, unsigned value = 0) {
        bytes_.insert(bytes_.end(), count, static_cast<BYTE>(value));
        return *this;
    }
    // Overwrites one byte already written.
    ByteWriter& Patch(std::size_t offset, unsigned value) {
        bytes_.at(offset) = static_cast<BYTE>(value);
        return *this;
    }
    std::size_t Size() const { return bytes_.size(); }
    const std::vector<BYTE>& Data() const { return bytes_; }

private:
    std::vector<BYTE> bytes_;
};
