// The part instance's saved bytes, written through the byte writer and read through the bounded
// cursor.
#include "host/PartInstanceBytes.h"

#include <cstring>

#include "platform/base/ByteCursor.h"
#include "platform/base/ByteWriter.h"

namespace host {

namespace {

// Turns a part instance into a flat byte record and back. The record is this four-byte mark, the
// node name, the location name, an attribute count and then a name and value per attribute.
// PutText and ReadText share one text form, a 32-bit little-endian length followed by the bytes
// without a terminator, so encoder and decoder must change together.
constexpr char kMagic[4] = {'P', 'I', 'N', '1'};

void PutText(ByteWriter& writer, const std::string& text) {
    writer.PutU32LE(static_cast<DWORD>(text.size()));
    writer.PutBytes(text.data(), text.size());
}

bool ReadText(ByteCursor& cursor, std::string& text) {
    DWORD length = 0;
    // The length is checked against what is left before any byte is copied, so an oversized length
    // fails instead of reading past the end.
    if (!cursor.ReadU32LE(length) || length > cursor.Remaining()) {
        return false;
    }
    text.assign(reinterpret_cast<const char*>(cursor.Current()), length);
    return cursor.Skip(length);
}

}  // namespace

std::vector<BYTE> EncodePartInstance(const PartInstanceState& state) {
    // A node name of "A", an empty location and no attributes give 4 + 5 + 4 + 4 = 17 bytes.
    std::vector<BYTE> bytes;
    ByteWriter writer(bytes);
    writer.PutBytes(kMagic, sizeof kMagic);
    PutText(writer, state.nodeName);
    PutText(writer, state.locationName);
    writer.PutU32LE(static_cast<DWORD>(state.attributes.size()));
    for (const auto& [name, value] : state.attributes) {
        PutText(writer, name);
        PutText(writer, value);
    }
    return bytes;
}

bool DecodePartInstance(const BYTE* bytes, size_t size, PartInstanceState& state,
                        std::string& error) {
    ByteCursor cursor(bytes, size);
    char magic[4] = {};
    if (!cursor.ReadBytes(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0) {
        error = "not a part instance";
        return false;
    }
    // Decoding fills a local value that replaces the caller's state only at the very end, so a
    // failure leaves that state untouched.
    PartInstanceState read;
    DWORD count = 0;
    if (!ReadText(cursor, read.nodeName) || !ReadText(cursor, read.locationName) ||
        !cursor.ReadU32LE(count)) {
        error = "truncated part instance";
        return false;
    }
    // Each attribute takes at least its two lengths: a count beyond that is no count.
    if (count > cursor.Remaining() / 8) {
        error = "part instance attribute count beyond its bytes";
        return false;
    }
    for (DWORD i = 0; i < count; ++i) {
        std::pair<std::string, std::string> attribute;
        if (!ReadText(cursor, attribute.first) || !ReadText(cursor, attribute.second)) {
            error = "truncated part instance attribute";
            return false;
        }
        read.attributes.push_back(std::move(attribute));
    }
    if (!cursor.AtEnd()) {
        error = "bytes after the part instance";
        return false;
    }
    state = std::move(read);
    return true;
}

}  // namespace host
