// Writing and reading compiled resources (menus, dialogs, cursor groups) in Windows' layouts:
// the compiler's writer, and what reading them needs beside the platform's ByteCursor.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/base/ByteCursor.h"
#include "platform/base/ByteWriter.h"
#include "platform/base/Types.h"

namespace resources {

// The bytes of one resource being written: the platform's ByteWriter over a vector of its own,
// with the two forms of the layouts it has no call for.
struct ResourceBytesHolder {
    std::vector<BYTE> bytes;
};

class ResourceWriter : private ResourceBytesHolder, public ByteWriter {
public:
    ResourceWriter() : ByteWriter(bytes) {}
    ResourceWriter(const ResourceWriter&) = delete;
    ResourceWriter& operator=(const ResourceWriter&) = delete;

    // A UTF-16 text and its terminating zero.
    void PutText(const std::u16string& text) {
        PutUtf16LE(text);
        PutU16LE(0);
    }
    // Pads with zeros to the next multiple of four from the start of the resource.
    void AlignToDword() {
        while (bytes.size() % 4 != 0)
            PutU8(0);
    }
    size_t Size() const { return bytes.size(); }
    std::vector<BYTE>& Data() { return bytes; }
};

// Reading compiled resources goes through the platform's ByteCursor; these are the two forms
// of Windows' resource layouts it has no call for.

// A zero-terminated UTF-16 text; false (the cursor where it was) when the bytes end before its
// zero.
inline bool ReadText(ByteCursor& in, std::u16string& text) {
    const size_t start = in.Position();
    text.clear();
    for (;;) {
        WORD c = 0;
        if (!in.ReadU16LE(c)) {
            in.Seek(start);
            return false;
        }
        if (c == 0)
            return true;
        text.push_back(static_cast<char16_t>(c));
    }
}

inline bool ReadS16(ByteCursor& in, SHORT& value) {
    WORD raw = 0;
    if (!in.ReadU16LE(raw))
        return false;
    value = static_cast<SHORT>(raw);
    return true;
}

// Skips the padding to the next multiple of four from the start of the resource; the end of
// the bytes counts as aligned, so a last item needs no trailing padding.
inline void AlignToDword(ByteCursor& in) {
    const size_t pad = (4 - in.Position() % 4) % 4;
    if (!in.Skip(pad))
        in.Seek(in.Size());
}

}  // namespace resources
