// Writing and reading the compiled resource bundle.
#include "platform/resources/ResourceBundle.h"

#include <cstring>

#include "platform/base/ByteCursor.h"
#include "platform/base/ByteWriter.h"
#include "platform/base/NameCompare.h"

namespace resources {
namespace {

// Converts between a list of resource entries and one flat run of bytes: the magic, an entry
// count, then for each entry its type, name, data size and data. SerializeBundle writes with PutId
// and ParseBundle reads with ReadId, so the two sides have to change together. Numbers are
// little-endian and nothing is padded, so an entry can be found only by reading those before it.
void PutId(ByteWriter& out, const ResourceId& id) {
    if (id.isNumber) {
        out.PutU16LE(0);
        out.PutU16LE(id.number);
        return;
    }
    out.PutU16LE(1);
    out.PutU16LE(static_cast<WORD>(id.text.size()));
    out.PutUtf16LE(id.text);
}

// A type or name: tag 0 and a number, or tag 1, a length and that many code units (never none).
bool ReadId(ByteCursor& cursor, ResourceId& id) {
    WORD tag = 0;
    if (!cursor.ReadU16LE(tag))
        return false;
    if (tag == 0) {
        id.isNumber = true;
        return cursor.ReadU16LE(id.number);
    }
    if (tag != 1)
        return false;
    WORD length = 0;
    if (!cursor.ReadU16LE(length) || length == 0)
        return false;
    id.isNumber = false;
    return cursor.ReadUtf16LE(length, id.text);
}

}  // namespace

// A number and a text never match, so the text "5" is not the number 5. Two texts are compared
// without regard to case.
bool ResourceId::Matches(const ResourceId& other) const {
    if (isNumber != other.isNumber)
        return false;
    if (isNumber)
        return number == other.number;
    return EqualsNoCaseAscii(std::u16string_view(text), std::u16string_view(other.text));
}

std::vector<BYTE> SerializeBundle(const std::vector<ResourceEntry>& entries) {
    std::vector<BYTE> out;
    ByteWriter writer(out);
    writer.PutBytes(kBundleMagic, sizeof(kBundleMagic));
    writer.PutU32LE(static_cast<DWORD>(entries.size()));
    for (const ResourceEntry& entry : entries) {
        PutId(writer, entry.type);
        PutId(writer, entry.name);
        writer.PutU32LE(static_cast<DWORD>(entry.data.size()));
        writer.PutBytes(entry.data.data(), entry.data.size());
    }
    return out;
}

// The size is tested first, so memcmp never reads past input shorter than the magic.
bool LooksLikeBundle(const BYTE* bytes, size_t size) {
    return size >= sizeof(kBundleMagic) &&
           std::memcmp(bytes, kBundleMagic, sizeof(kBundleMagic)) == 0;
}

bool ParseBundle(const BYTE* bytes, size_t size, std::vector<ResourceEntry>& entries,
                 std::string& reason) {
    if (!bytes || !LooksLikeBundle(bytes, size)) {
        reason = "not a resource bundle";
        return false;
    }
    ByteCursor cursor(bytes, size);
    cursor.Skip(sizeof(kBundleMagic));
    DWORD count = 0;
    if (!cursor.ReadU32LE(count)) {
        reason = "truncated entry count";
        return false;
    }
    // Each entry takes at least 12 bytes, so a count beyond that can't be real.
    if (count > cursor.Remaining() / 12) {
        reason = "entry count larger than the bundle";
        return false;
    }
    // The count check above also bounds this reserve. A numbered type and name take 4 bytes each
    // and the data size 4 more, so 24 remaining bytes allow at most two entries.
    std::vector<ResourceEntry> parsed;
    parsed.reserve(count);
    for (DWORD i = 0; i < count; ++i) {
        ResourceEntry entry;
        DWORD dataSize = 0;
        if (!ReadId(cursor, entry.type) || !ReadId(cursor, entry.name) ||
            !cursor.ReadU32LE(dataSize)) {
            reason = "bad entry header";
            return false;
        }
        // The limit is tested before the read, so an oversized entry is refused even when its
        // bytes are present. An entry with no data is valid.
        if (dataSize > kMaxResourceSize || !cursor.ReadVector(dataSize, entry.data)) {
            reason = "entry data past the end";
            return false;
        }
        parsed.push_back(std::move(entry));
    }
    // The entries must use up the bundle exactly; a leftover byte means the count and the contents
    // disagree.
    if (cursor.Remaining() != 0) {
        reason = "trailing bytes";
        return false;
    }
    // The caller's list is replaced only here, so a refused bundle leaves it unchanged.
    entries = std::move(parsed);
    return true;
}

}  // namespace resources
