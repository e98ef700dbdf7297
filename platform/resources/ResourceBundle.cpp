// Writing and reading the compiled resource bundle.
#include "platform/resources/ResourceBundle.h"

#include <cstring>

namespace resources {
namespace {

char16_t Upper(char16_t c) {
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 0x20) : c;
}

void PutU16(std::vector<BYTE>& out, WORD v) {
    out.push_back(static_cast<BYTE>(v & 0xFFu));
    out.push_back(static_cast<BYTE>(v >> 8));
}

void PutU32(std::vector<BYTE>& out, DWORD v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<BYTE>((v >> (8 * i)) & 0xFFu));
}

void PutId(std::vector<BYTE>& out, const ResourceId& id) {
    if (id.isNumber) {
        PutU16(out, 0);
        PutU16(out, id.number);
        return;
    }
    PutU16(out, 1);
    PutU16(out, static_cast<WORD>(id.text.size()));
    for (char16_t c : id.text)
        PutU16(out, c);
}

class Cursor {
public:
    Cursor(const BYTE* bytes, size_t size) : bytes_(bytes), size_(size) {}
    size_t Remaining() const { return size_ - pos_; }
    bool U16(WORD& v) {
        if (Remaining() < 2)
            return false;
        v = static_cast<WORD>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
        pos_ += 2;
        return true;
    }
    bool U32(DWORD& v) {
        WORD low = 0, high = 0;
        if (Remaining() < 4 || !U16(low) || !U16(high))
            return false;
        v = MAKELONG(low, high);
        return true;
    }
    bool Id(ResourceId& id) {
        WORD tag = 0;
        if (!U16(tag))
            return false;
        if (tag == 0) {
            id.isNumber = true;
            return U16(id.number);
        }
        if (tag != 1)
            return false;
        WORD length = 0;
        if (!U16(length) || Remaining() / 2 < length || length == 0)
            return false;
        id.isNumber = false;
        id.text.resize(length);
        for (WORD i = 0; i < length; ++i) {
            WORD c = 0;
            U16(c);
            id.text[i] = static_cast<char16_t>(c);
        }
        return true;
    }
    bool Bytes(DWORD count, std::vector<BYTE>& out) {
        if (Remaining() < count)
            return false;
        out.assign(bytes_ + pos_, bytes_ + pos_ + count);
        pos_ += count;
        return true;
    }
    void Skip(size_t count) { pos_ += count; }

private:
    const BYTE* bytes_;
    size_t size_;
    size_t pos_ = 0;
};

}  // namespace

bool ResourceId::Matches(const ResourceId& other) const {
    if (isNumber != other.isNumber)
        return false;
    if (isNumber)
        return number == other.number;
    if (text.size() != other.text.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (Upper(text[i]) != Upper(other.text[i]))
            return false;
    }
    return true;
}

std::vector<BYTE> SerializeBundle(const std::vector<ResourceEntry>& entries) {
    std::vector<BYTE> out(kBundleMagic, kBundleMagic + sizeof(kBundleMagic));
    PutU32(out, static_cast<DWORD>(entries.size()));
    for (const ResourceEntry& entry : entries) {
        PutId(out, entry.type);
        PutId(out, entry.name);
        PutU32(out, static_cast<DWORD>(entry.data.size()));
        out.insert(out.end(), entry.data.begin(), entry.data.end());
    }
    return out;
}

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
    Cursor cursor(bytes, size);
    cursor.Skip(sizeof(kBundleMagic));
    DWORD count = 0;
    if (!cursor.U32(count)) {
        reason = "truncated entry count";
        return false;
    }
    // Each entry takes at least 12 bytes, so a count beyond that can't be real.
    if (count > cursor.Remaining() / 12) {
        reason = "entry count larger than the bundle";
        return false;
    }
    std::vector<ResourceEntry> parsed;
    parsed.reserve(count);
    for (DWORD i = 0; i < count; ++i) {
        ResourceEntry entry;
        DWORD dataSize = 0;
        if (!cursor.Id(entry.type) || !cursor.Id(entry.name) || !cursor.U32(dataSize)) {
            reason = "bad entry header";
            return false;
        }
        if (dataSize > kMaxResourceSize || !cursor.Bytes(dataSize, entry.data)) {
            reason = "entry data past the end";
            return false;
        }
        parsed.push_back(std::move(entry));
    }
    if (cursor.Remaining() != 0) {
        reason = "trailing bytes";
        return false;
    }
    entries = std::move(parsed);
    return true;
}

}  // namespace resources
