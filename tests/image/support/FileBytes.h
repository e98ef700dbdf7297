// Hand-made file bytes built field by field, in either byte order, for fixtures that no library
// writer can make (damaged headers, odd depths, forged sizes): the platform's ByteWriter in a
// chain that owns its bytes, with the fill and patch steps such fixtures need.
#pragma once

#include <string>
#include <vector>

#include "platform/base/ByteWriter.h"
#include "platform/base/Types.h"

class FileBytes {
public:
    FileBytes& U8(unsigned value) {
        Writer().PutU8(static_cast<BYTE>(value));
        return *this;
    }
    FileBytes& U16LE(unsigned value) {
        Writer().PutU16LE(static_cast<WORD>(value));
        return *this;
    }
    FileBytes& U16BE(unsigned value) {
        Writer().PutU16BE(static_cast<WORD>(value));
        return *this;
    }
    FileBytes& U32LE(DWORD value) {
        Writer().PutU32LE(value);
        return *this;
    }
    FileBytes& U32BE(DWORD value) {
        Writer().PutU32BE(value);
        return *this;
    }
    FileBytes& Text(const std::string& text) {
        Writer().PutBytes(text.data(), text.size());
        return *this;
    }
    FileBytes& Bytes(const std::vector<BYTE>& more) {
        Writer().PutBytes(more.data(), more.size());
        return *this;
    }
    // Appends count copies of value.
    FileBytes& Fill(std::size_t count, unsigned value = 0) {
        bytes_.insert(bytes_.end(), count, static_cast<BYTE>(value));
        return *this;
    }
    // Overwrites one byte already written.
    FileBytes& Patch(std::size_t offset, unsigned value) {
        bytes_.at(offset) = static_cast<BYTE>(value);
        return *this;
    }
    std::size_t Size() const { return bytes_.size(); }
    const std::vector<BYTE>& Data() const { return bytes_; }

private:
    ByteWriter Writer() { return ByteWriter(bytes_); }

    std::vector<BYTE> bytes_;
};
