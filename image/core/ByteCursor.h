// A bounded reader over bytes from outside: every read knows how many bytes remain and fails,
// leaving the cursor where it was, rather than read past the end.
#pragma once

#include <cstring>

#include "platform/base/Types.h"

class ByteCursor {
public:
    ByteCursor() = default;
    ByteCursor(const BYTE* bytes, std::size_t size) : bytes_(bytes), size_(bytes ? size : 0) {}

    std::size_t Size() const { return size_; }
    std::size_t Position() const { return position_; }
    std::size_t Remaining() const { return size_ - position_; }
    bool AtEnd() const { return position_ == size_; }
    // The bytes not yet read; valid for Remaining() bytes.
    const BYTE* Current() const { return bytes_ + position_; }

    // Moves to an absolute offset; fails beyond the end.
    bool Seek(std::size_t offset) {
        if (offset > size_)
            return false;
        position_ = offset;
        return true;
    }
    bool Skip(std::size_t count) {
        if (count > Remaining())
            return false;
        position_ += count;
        return true;
    }
    bool ReadBytes(void* out, std::size_t count) {
        if (count > Remaining())
            return false;
        if (count != 0)
            std::memcpy(out, bytes_ + position_, count);
        position_ += count;
        return true;
    }
    bool ReadU8(BYTE& out) {
        if (Remaining() < 1)
            return false;
        out = bytes_[position_++];
        return true;
    }
    bool ReadU16LE(WORD& out) {
        BYTE b[2];
        if (!ReadBytes(b, 2))
            return false;
        out = static_cast<WORD>(b[0] | (b[1] << 8));
        return true;
    }
    bool ReadU16BE(WORD& out) {
        BYTE b[2];
        if (!ReadBytes(b, 2))
            return false;
        out = static_cast<WORD>((b[0] << 8) | b[1]);
        return true;
    }
    bool ReadU32LE(DWORD& out) {
        BYTE b[4];
        if (!ReadBytes(b, 4))
            return false;
        out = static_cast<DWORD>(b[0]) | (static_cast<DWORD>(b[1]) << 8) |
              (static_cast<DWORD>(b[2]) << 16) | (static_cast<DWORD>(b[3]) << 24);
        return true;
    }
    bool ReadU32BE(DWORD& out) {
        BYTE b[4];
        if (!ReadBytes(b, 4))
            return false;
        out = (static_cast<DWORD>(b[0]) << 24) | (static_cast<DWORD>(b[1]) << 16) |
              (static_cast<DWORD>(b[2]) << 8) | static_cast<DWORD>(b[3]);
        return true;
    }
    bool ReadS32LE(LONG& out) {
        DWORD value = 0;
        if (!ReadU32LE(value))
            return false;
        out = static_cast<LONG>(value);
        return true;
    }
    // A cursor over the next count bytes, which this cursor then skips.
    bool Split(std::size_t count, ByteCursor& out) {
        if (count > Remaining())
            return false;
        out = ByteCursor(bytes_ + position_, count);
        position_ += count;
        return true;
    }

private:
    const BYTE* bytes_ = nullptr;
    std::size_t size_ = 0;
    std::size_t position_ = 0;
};
