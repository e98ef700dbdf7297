// Little-endian writing and bounded reading of compiled resources (menus, dialogs, cursor
// groups): the writer builds Windows' layouts, the reader never reads past its buffer and
// reports a short read instead.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/base/Types.h"

namespace resources {

class ByteWriter {
public:
    void U8(BYTE v) { bytes_.push_back(v); }
    void U16(WORD v) {
        U8(static_cast<BYTE>(v & 0xFFu));
        U8(static_cast<BYTE>(v >> 8));
    }
    void U32(DWORD v) {
        U16(static_cast<WORD>(v & 0xFFFFu));
        U16(static_cast<WORD>(v >> 16));
    }
    // A UTF-16 text and its terminating zero.
    void Text(const std::u16string& text) {
        for (char16_t c : text)
            U16(c);
        U16(0);
    }
    void Bytes(const BYTE* data, size_t size) { bytes_.insert(bytes_.end(), data, data + size); }
    // Pads with zeros to the next multiple of four from the start of the resource.
    void AlignToDword() {
        while (bytes_.size() % 4 != 0)
            U8(0);
    }
    size_t Size() const { return bytes_.size(); }
    std::vector<BYTE>& Data() { return bytes_; }

private:
    std::vector<BYTE> bytes_;
};

class ByteReader {
public:
    ByteReader(const BYTE* bytes, size_t size) : bytes_(bytes), size_(bytes ? size : 0) {}
    size_t Position() const { return pos_; }
    size_t Remaining() const { return size_ - pos_; }
    bool U8(BYTE& v) {
        if (Remaining() < 1)
            return false;
        v = bytes_[pos_++];
        return true;
    }
    bool U16(WORD& v) {
        if (Remaining() < 2)
            return false;
        v = static_cast<WORD>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
        pos_ += 2;
        return true;
    }
    bool S16(SHORT& v) {
        WORD raw = 0;
        if (!U16(raw))
            return false;
        v = static_cast<SHORT>(raw);
        return true;
    }
    bool U32(DWORD& v) {
        WORD low = 0, high = 0;
        if (Remaining() < 4 || !U16(low) || !U16(high))
            return false;
        v = static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16);
        return true;
    }
    // A zero-terminated UTF-16 text; false when the buffer ends before its zero.
    bool Text(std::u16string& text) {
        text.clear();
        for (;;) {
            WORD c = 0;
            if (!U16(c))
                return false;
            if (c == 0)
                return true;
            text.push_back(static_cast<char16_t>(c));
        }
    }
    bool Bytes(size_t count, std::vector<BYTE>& out) {
        if (Remaining() < count)
            return false;
        out.assign(bytes_ + pos_, bytes_ + pos_ + count);
        pos_ += count;
        return true;
    }
    bool Skip(size_t count) {
        if (Remaining() < count)
            return false;
        pos_ += count;
        return true;
    }
    // Skips the padding to the next multiple of four from the start; the end of the buffer
    // counts as aligned, so a last item needs no trailing padding.
    bool AlignToDword() {
        size_t pad = (4 - pos_ % 4) % 4;
        if (Remaining() < pad) {
            pos_ = size_;
            return true;
        }
        pos_ += pad;
        return true;
    }

private:
    const BYTE* bytes_;
    size_t size_;
    size_t pos_ = 0;
};

}  // namespace resources
