// Record parsing over ByteCursor: each record is read whole into locals before it counts.
#include "report/FilterData.h"

#include <algorithm>
#include <cstring>

#include "platform/base/ByteCursor.h"

namespace report {

namespace {

// The six reserved bytes after the selected flag: a 32-bit and a 16-bit value.
constexpr std::size_t kReservedBytes = 6;

// The criterion's size by value type; a text criterion is a length and that many bytes.
bool SkipCriterion(ByteCursor& cursor, DWORD type) {
    switch (type) {
        case kFilterInteger:
            return cursor.Skip(8);  // two 32-bit bounds
        case kFilterReal:
            return cursor.Skip(16);  // two 64-bit bounds
        case kFilterDate:
            return cursor.Skip(24);  // two groups of three 32-bit values
        case kFilterText: {
            DWORD length = 0;
            return cursor.ReadU32LE(length) && cursor.Skip(length);
        }
        default:
            return true;  // other types carry no criterion
    }
}

// nameLength bytes of name: the text is what stands before the first 0 byte, at most
// nameLength - 1 bytes (the last stored byte is the terminator's place).
bool ReadName(ByteCursor& cursor, std::string& name, DWORD& nameLength) {
    if (!cursor.ReadU32LE(nameLength) || nameLength > cursor.Remaining())
        return false;
    const char* stored = reinterpret_cast<const char*>(cursor.Current());
    const std::size_t room = nameLength == 0 ? 0 : nameLength - 1;
    const void* zero = std::memchr(stored, 0, room);
    name.assign(stored,
                zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - stored) : room);
    return cursor.Skip(nameLength);
}

void Select(FilterSelection& selection, const std::string& name, ULONG nameLength) {
    selection.names.push_back(CutFilterName(name));
    selection.longest = std::max(selection.longest, nameLength);
}

}  // namespace

std::string CutFilterName(const std::string& name) {
    if (name.find("::") == std::string::npos)
        return name;
    return name.substr(0, name.find(':'));
}

bool ParsePartFilterData(const BYTE* data, std::size_t size, LONG& scope,
                         FilterSelection& selection) {
    selection = FilterSelection{};
    ByteCursor cursor(data, size);
    LONG storedScope = 0;
    if (!cursor.ReadS32LE(storedScope))
        return false;
    scope = storedScope;
    while (!cursor.AtEnd()) {
        std::string name;
        DWORD nameLength = 0, type = 0, selected = 0;
        if (!ReadName(cursor, name, nameLength) || !cursor.ReadU32LE(type) ||
            !cursor.ReadU32LE(selected) || !cursor.Skip(kReservedBytes) ||
            !SkipCriterion(cursor, type))
            break;
        if (selected != 0)
            Select(selection, name, nameLength);
    }
    return true;
}

void ParseInstanceFilterData(const BYTE* data, std::size_t size, FilterSelection& selection) {
    selection = FilterSelection{};
    ByteCursor cursor(data, size);
    while (!cursor.AtEnd()) {
        std::string name;
        DWORD nameLength = 0, selected = 0;
        if (!ReadName(cursor, name, nameLength) || !cursor.ReadU32LE(selected))
            break;
        if (selected != 0)
            Select(selection, name, nameLength);
    }
}

}  // namespace report
