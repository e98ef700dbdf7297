// The registry tree in memory and its binary file form.
#include "platform/registry/Hive.h"

#include <cstring>

#include "platform/base/ByteCursor.h"
#include "platform/base/ByteWriter.h"

namespace registry {
namespace {

// Compares names by their folded UTF-16 units and turns a tree of keys into a flat byte form and
// back. NameLess orders both maps of a key, so it decides what counts as the same name in lookups,
// in inserts and when a file is read. SerializeHive walks the roots depth first through PutKey,
// and ParseHive reads the records back through ReadKey in the same order, so the two sides must
// change together.
char16_t FoldCase(char16_t c) {
    if (c >= u'a' && c <= u'z')
        return static_cast<char16_t>(c - 0x20);
    // Latin-1 small letters fold as Windows' registry folds them (except the division sign).
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<char16_t>(c - 0x20);
    // The capital of 0xFF lies outside Latin-1; subtracting 0x20 would give 0xDF, a different
    // letter.
    if (c == 0xFF)
        return 0x178;
    return c;
}

constexpr char kMagic[8] = {'A', 'N', 'V', 'X', 'H', 'I', 'V', 'E'};
constexpr DWORD kFormatVersion = 1;

void PutName(ByteWriter& out, const std::u16string& name) {
    out.PutU32LE(static_cast<DWORD>(name.size()));
    out.PutUtf16LE(name);
}

// Counts come before what they count, since ReadKey has no end marks to go by. The maps are walked
// in NameLess order, so the same tree gives the same bytes.
void PutKey(ByteWriter& out, const Key& key) {
    PutName(out, key.name);
    out.PutU32LE(static_cast<DWORD>(key.values.size()));
    for (const auto& entry : key.values) {
        const Value& value = entry.second;
        PutName(out, value.name);
        out.PutU32LE(value.type);
        out.PutU32LE(static_cast<DWORD>(value.data.size()));
        out.PutBytes(value.data.data(), value.data.size());
    }
    out.PutU32LE(static_cast<DWORD>(key.subkeys.size()));
    for (const auto& entry : key.subkeys)
        PutKey(out, *entry.second);
}

// A counted name: its length in code units, then the units.
bool ReadName(ByteCursor& reader, std::u16string& name, size_t limit) {
    DWORD length = 0;
    // The limit is tested before the units are read, so an oversized length never reaches
    // ReadUtf16LE.
    return reader.ReadU32LE(length) && length <= limit && reader.ReadUtf16LE(length, name);
}

bool ReadKey(ByteCursor& reader, Key& key, int depth, std::string& reason) {
    // Roots have depth 0, so a key 512 names below its root is read and one at 513 is refused,
    // which also bounds the recursion.
    if (depth > kMaxDepth) {
        reason = "keys nested too deeply";
        return false;
    }
    if (!ReadName(reader, key.name, kMaxKeyName)) {
        reason = "bad key name";
        return false;
    }
    DWORD valueCount = 0;
    if (!reader.ReadU32LE(valueCount)) {
        reason = "truncated value count";
        return false;
    }
    // The count needs no limit of its own: a value takes at least 12 bytes, so a count that is too
    // high ends in a failed read.
    for (DWORD i = 0; i < valueCount; ++i) {
        Value value;
        DWORD dataSize = 0;
        if (!ReadName(reader, value.name, kMaxValueName) || !reader.ReadU32LE(value.type) ||
            !reader.ReadU32LE(dataSize) || !reader.ReadVector(dataSize, value.data)) {
            reason = "truncated value";
            return false;
        }
        // Names that differ in case alone clash here, so "Path" and "PATH" in one key refuse the
        // file.
        if (!key.values.emplace(value.name, value).second) {
            reason = "duplicate value name";
            return false;
        }
    }
    DWORD subkeyCount = 0;
    if (!reader.ReadU32LE(subkeyCount)) {
        reason = "truncated subkey count";
        return false;
    }
    for (DWORD i = 0; i < subkeyCount; ++i) {
        auto child = std::make_unique<Key>();
        if (!ReadKey(reader, *child, depth + 1, reason))
            return false;
        // Tested on the child and not inside ReadKey, because the roots go through the same
        // function and may have empty names.
        if (child->name.empty()) {
            reason = "empty key name";
            return false;
        }
        std::u16string name = child->name;
        if (!key.subkeys.emplace(name, std::move(child)).second) {
            reason = "duplicate key name";
            return false;
        }
    }
    return true;
}

}  // namespace

bool NameLess::operator()(const std::u16string& a, const std::u16string& b) const {
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        char16_t ca = FoldCase(a[i]);
        char16_t cb = FoldCase(b[i]);
        if (ca != cb)
            return ca < cb;
    }
    // With equal beginnings the shorter name sorts first: "Run" before "RunOnce".
    return a.size() < b.size();
}

bool NamesEqual(const std::u16string& a, const std::u16string& b) {
    NameLess less;
    return !less(a, b) && !less(b, a);
}

Key* Key::Find(const std::u16string& child) const {
    auto it = subkeys.find(child);
    return it == subkeys.end() ? nullptr : it->second.get();
}

Key* Key::FindOrCreate(const std::u16string& child, bool& created) {
    auto it = subkeys.find(child);
    if (it != subkeys.end()) {
        created = false;
        return it->second.get();
    }
    auto key = std::make_unique<Key>();
    key->name = child;
    // Taken before the move empties `key`; the object stays at this address once the map owns it.
    Key* raw = key.get();
    subkeys.emplace(child, std::move(key));
    created = true;
    return raw;
}

std::vector<BYTE> SerializeHive(const Hive& hive) {
    std::vector<BYTE> out;
    ByteWriter writer(out);
    writer.PutBytes(kMagic, sizeof(kMagic));
    writer.PutU32LE(kFormatVersion);
    // No tag tells the roots apart, so their position is part of the format. An empty hive takes
    // 36 bytes: 12 of header and 12 for each root.
    for (const Key& root : hive.roots)
        PutKey(writer, root);
    return out;
}

bool ParseHive(const BYTE* bytes, size_t size, Hive& hive, std::string& reason) {
    ByteCursor reader(bytes, size);
    DWORD version = 0;
    if (!reader.ReadMagic(kMagic, sizeof(kMagic))) {
        reason = "not a registry hive";
        return false;
    }
    if (!reader.ReadU32LE(version) || version != kFormatVersion) {
        reason = "unknown hive version";
        return false;
    }
    // Filled in place of `hive`, so a failure halfway leaves the caller's tree as it was.
    Hive parsed;
    for (Key& root : parsed.roots) {
        if (!ReadKey(reader, root, 0, reason))
            return false;
    }
    if (reader.Remaining() != 0) {
        reason = "trailing bytes after the last root";
        return false;
    }
    for (int i = 0; i < kRootCount; ++i)
        hive.roots[i] = std::move(parsed.roots[i]);
    return true;
}

}  // namespace registry
