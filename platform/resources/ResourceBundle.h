// The compiled form of a module's resources: a flat list of (type, name, bytes) entries,
// as the resource compiler writes it into a module or into a data-only resource file.
// Types and names are numbers or texts, as in Windows resources.
#pragma once

#include <string>
#include <vector>

#include "platform/base/Types.h"

namespace resources {

// A resource type or name: a number below 65536, or a text (matched case-insensitively).
struct ResourceId {
    bool isNumber = true;
    WORD number = 0;
    std::u16string text;

    static ResourceId Number(WORD value) { return ResourceId{true, value, {}}; }
    static ResourceId Text(std::u16string value) { return ResourceId{false, 0, std::move(value)}; }
    bool Matches(const ResourceId& other) const;
};

struct ResourceEntry {
    ResourceId type;
    ResourceId name;
    std::vector<BYTE> data;
};

// Every bundle starts with these eight bytes; a file that does is a data-only module.
inline constexpr char kBundleMagic[8] = {'A', 'N', 'V', 'X', 'R', 'E', 'S', '1'};
// No single resource may be larger; a bundle claiming more is refused.
inline constexpr DWORD kMaxResourceSize = 64u * 1024u * 1024u;

std::vector<BYTE> SerializeBundle(const std::vector<ResourceEntry>& entries);
// False (with a reason) for anything but a whole, well-formed bundle.
bool ParseBundle(const BYTE* bytes, size_t size, std::vector<ResourceEntry>& entries,
                 std::string& reason);
bool LooksLikeBundle(const BYTE* bytes, size_t size);

// Windows' predefined resource types that the module uses.
inline constexpr WORD kTypeCursor = 1;
inline constexpr WORD kTypeBitmap = 2;
inline constexpr WORD kTypeMenu = 4;
inline constexpr WORD kTypeDialog = 5;
inline constexpr WORD kTypeString = 6;
inline constexpr WORD kTypeGroupCursor = 12;

// String tables are kept as Windows keeps them: blocks of 16 strings, block number
// id / 16 + 1, each string as a 16-bit length and that many UTF-16 units.
inline constexpr WORD StringBlockOf(WORD id) {
    return static_cast<WORD>(id / 16 + 1);
}

}  // namespace resources
