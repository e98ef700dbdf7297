// A bounded reader over bytes from outside (image files, session data, the hive, resource
// bundles, index files): every read knows how many bytes remain and fails, leaving the cursor
// where it was, rather than read past the end. Multi-byte values are little-endian unless the
// name says BE. The one reader of outside bytes; ByteWriter.h is its writing side.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "platform/base/Guid.h"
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
    // A GUID in its stored form: Data1, Data2, Data3 little-endian, then the eight bytes.
    bool ReadGuid(GUID& out) {
        BYTE b[16];
        if (!ReadBytes(b, sizeof b))
            return false;
        out.Data1 = static_cast<DWORD>(b[0]) | (static_cast<DWORD>(b[1]) << 8) |
                    (static_cast<DWORD>(b[2]) << 16) | (static_cast<DWORD>(b[3]) << 24);
        out.Data2 = static_cast<WORD>(b[4] | (b[5] << 8));
        out.Data3 = static_cast<WORD>(b[6] | (b[7] << 8));
        std::memcpy(out.Data4, b + 8, 8);
        return true;
    }
    // The next count bytes into a vector (its size checked before anything is allocated).
    bool ReadVector(std::size_t count, std::vector<BYTE>& out) {
        if (count > Remaining())
            return false;
        out.assign(bytes_ + position_, bytes_ + position_ + count);
        position_ += count;
        return true;
    }
    // count UTF-16 code units, little-endian.
    bool ReadUtf16LE(std::size_t count, std::u16string& out) {
        if (count > Remaining() / 2)
            return false;
        out.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            out[i] = static_cast<char16_t>(bytes_[position_] | (bytes_[position_ + 1] << 8));
            position_ += 2;
        }
        return true;
    }
    // Moves past the expected bytes if they come next; otherwise fails and moves nothing.
    bool ReadMagic(const void* expected, std::size_t count) {
        if (count > Remaining() || std::memcmp(bytes_ + position_, expected, count) != 0)
            return false;
        position_ += count;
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
