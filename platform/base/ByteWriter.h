// The writing side of ByteCursor: appends values to a byte vector in the same stored forms
// (little-endian unless the name says BE, GUIDs as Data1/Data2/Data3 little-endian then the
// eight bytes), so that what one writes the other reads back.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "platform/base/Guid.h"
#include "platform/base/Types.h"

class ByteWriter {
public:
    explicit ByteWriter(std::vector<BYTE>& out) : out_(out) {}

    void PutU8(BYTE value) { out_.push_back(value); }
    void PutU16LE(WORD value) {
        out_.push_back(static_cast<BYTE>(value & 0xFFu));
        out_.push_back(static_cast<BYTE>(value >> 8));
    }
    void PutU32LE(DWORD value) {
        for (int shift = 0; shift < 32; shift += 8) {
            out_.push_back(static_cast<BYTE>((value >> shift) & 0xFFu));
        }
    }
    void PutU16BE(WORD value) {
        out_.push_back(static_cast<BYTE>(value >> 8));
        out_.push_back(static_cast<BYTE>(value & 0xFFu));
    }
    void PutU32BE(DWORD value) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            out_.push_back(static_cast<BYTE>((value >> shift) & 0xFFu));
        }
    }
    void PutBytes(const void* bytes, std::size_t count) {
        if (count == 0)
            return;
        // Grown, then copied: GCC 12 at -O3 misreads the range insert as an overflow.
        const std::size_t at = out_.size();
        out_.resize(at + count);
        std::memcpy(out_.data() + at, bytes, count);
    }
    void PutGuid(const GUID& guid) {
        PutU32LE(guid.Data1);
        PutU16LE(guid.Data2);
        PutU16LE(guid.Data3);
        PutBytes(guid.Data4, sizeof guid.Data4);
    }
    // Each UTF-16 code unit, little-endian (no length, no terminator).
    void PutUtf16LE(const std::u16string& text) {
        for (char16_t unit : text) {
            PutU16LE(static_cast<WORD>(unit));
        }
    }

private:
    std::vector<BYTE>& out_;
};
