// The registry tree in memory and its binary file form.
#include "platform/registry/Hive.h"

#include <cstring>

namespace registry {
namespace {

char16_t FoldCase(char16_t c) {
    if (c >= u'a' && c <= u'z')
        return static_cast<char16_t>(c - 0x20);
    // Latin-1 small letters fold as Windows' registry folds them (except the division sign).
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<char16_t>(c - 0x20);
    if (c == 0xFF)
        return 0x178;
    return c;
}

constexpr char kMagic[8] = {'A', 'N', 'V', 'X', 'H', 'I', 'V', 'E'};
constexpr DWORD kFormatVersion = 1;

void PutU32(std::vector<BYTE>& out, DWORD v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<BYTE>((v >> (8 * i)) & 0xFFu));
}

void PutName(std::vector<BYTE>& out, const std::u16string& name) {
    PutU32(out, static_cast<DWORD>(name.size()));
    for (char16_t c : name) {
        out.push_back(static_cast<BYTE>(c & 0xFFu));
        out.push_back(static_cast<BYTE>((c >> 8) & 0xFFu));
    }
}

void PutKey(std::vector<BYTE>& out, const Key& key) {
    PutName(out, key.name);
    PutU32(out, static_cast<DWORD>(key.values.size()));
    for (const auto& entry : key.values) {
        const Value& value = entry.second;
        PutName(out, value.name);
        PutU32(out, value.type);
        PutU32(out, static_cast<DWORD>(value.data.size()));
        out.insert(out.end(), value.data.begin(), value.data.end());
    }
    PutU32(out, static_cast<DWORD>(key.subkeys.size()));
    for (const auto& entry : key.subkeys)
        PutKey(out, *entry.second);
}

// A cursor over the file's bytes that knows how many remain.
class Reader {
public:
    Reader(const BYTE* bytes, size_t size) : bytes_(bytes), size_(size) {}
    size_t Remaining() const { return size_ - pos_; }
    bool U32(DWORD& v) {
        if (Remaining() < 4)
            return false;
        v = static_cast<DWORD>(bytes_[pos_]) | (static_cast<DWORD>(bytes_[pos_ + 1]) << 8) |
            (static_cast<DWORD>(bytes_[pos_ + 2]) << 16) |
            (static_cast<DWORD>(bytes_[pos_ + 3]) << 24);
        pos_ += 4;
        return true;
    }
    bool Bytes(size_t count, std::vector<BYTE>& out) {
        if (Remaining() < count)
            return false;
        out.assign(bytes_ + pos_, bytes_ + pos_ + count);
        pos_ += count;
        return true;
    }
    bool Name(std::u16string& name, size_t limit) {
        DWORD length = 0;
        if (!U32(length) || length > limit || Remaining() / 2 < length)
            return false;
        name.resize(length);
        for (DWORD i = 0; i < length; ++i) {
            name[i] = static_cast<char16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
            pos_ += 2;
        }
        return true;
    }
    bool Magic() {
        if (Remaining() < sizeof(kMagic) || std::memcmp(bytes_, kMagic, sizeof(kMagic)) != 0)
            return false;
        pos_ += sizeof(kMagic);
        return true;
    }

private:
    const BYTE* bytes_;
    size_t size_;
    size_t pos_ = 0;
};

bool ReadKey(Reader& reader, Key& key, int depth, std::string& reason) {
    if (depth > kMaxDepth) {
        reason = "keys nested too deeply";
        return false;
    }
    if (!reader.Name(key.name, kMaxKeyName)) {
        reason = "bad key name";
        return false;
    }
    DWORD valueCount = 0;
    if (!reader.U32(valueCount)) {
        reason = "truncated value count";
        return false;
    }
    for (DWORD i = 0; i < valueCount; ++i) {
        Value value;
        DWORD dataSize = 0;
        if (!reader.Name(value.name, kMaxValueName) || !reader.U32(value.type) ||
            !reader.U32(dataSize) || !reader.Bytes(dataSize, value.data)) {
            reason = "truncated value";
            return false;
        }
        if (!key.values.emplace(value.name, value).second) {
            reason = "duplicate value name";
            return false;
        }
    }
    DWORD subkeyCount = 0;
    if (!reader.U32(subkeyCount)) {
        reason = "truncated subkey count";
        return false;
    }
    for (DWORD i = 0; i < subkeyCount; ++i) {
        auto child = std::make_unique<Key>();
        if (!ReadKey(reader, *child, depth + 1, reason))
            return false;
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
    Key* raw = key.get();
    subkeys.emplace(child, std::move(key));
    created = true;
    return raw;
}

std::vector<BYTE> SerializeHive(const Hive& hive) {
    std::vector<BYTE> out(kMagic, kMagic + sizeof(kMagic));
    PutU32(out, kFormatVersion);
    for (const Key& root : hive.roots)
        PutKey(out, root);
    return out;
}

bool ParseHive(const BYTE* bytes, size_t size, Hive& hive, std::string& reason) {
    Reader reader(bytes, size);
    DWORD version = 0;
    if (!reader.Magic()) {
        reason = "not a registry hive";
        return false;
    }
    if (!reader.U32(version) || version != kFormatVersion) {
        reason = "unknown hive version";
        return false;
    }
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
