// The registry's content held in memory: two root trees of keys and typed values, with the
// case-insensitive names Windows uses, and the binary form the hive file stores them in.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Types.h"

namespace registry {

// Orders names as the registry compares them: case-insensitively, original case kept.
struct NameLess {
    bool operator()(const std::u16string& a, const std::u16string& b) const;
};
bool NamesEqual(const std::u16string& a, const std::u16string& b);

struct Value {
    std::u16string name;  // as first written
    DWORD type = 0;
    std::vector<BYTE> data;
};

struct Key {
    std::u16string name;  // as first written
    std::map<std::u16string, Value, NameLess> values;
    std::map<std::u16string, std::unique_ptr<Key>, NameLess> subkeys;

    Key* Find(const std::u16string& child) const;
    // The child of that name, created when missing; `created` says which happened.
    Key* FindOrCreate(const std::u16string& child, bool& created);
};

// The roots a hive holds, in the order the file stores them.
enum class Root : int { ClassesRoot = 0, CurrentUser = 1 };
inline constexpr int kRootCount = 2;

// Keys may nest no deeper than Windows allows; the reader refuses deeper files.
inline constexpr int kMaxDepth = 512;
// Windows' limits on key and value names (characters).
inline constexpr size_t kMaxKeyName = 255;
inline constexpr size_t kMaxValueName = 16383;

struct Hive {
    Key roots[kRootCount];
    Key& RootKey(Root root) { return roots[static_cast<int>(root)]; }
};

// The file form: "ANVXHIVE", a format version, then each root as a key record. Every
// length is checked against the bytes that remain, so a damaged file is refused whole.
std::vector<BYTE> SerializeHive(const Hive& hive);
// Fills `hive` from `bytes`; on failure returns false, `reason` says why and `hive` is untouched.
bool ParseHive(const BYTE* bytes, size_t size, Hive& hive, std::string& reason);

}  // namespace registry
