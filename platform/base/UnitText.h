// Text moved between 8-bit strings and UTF-16 one code unit at a time, for texts that are ASCII
// by their nature (GUIDs, hex numbers, key and value names made by the platform): a byte widens
// to the code unit of its value, and a unit past ASCII narrows to '?'. Text in the ANSI code
// page goes through MultiByteToWideChar instead.
#pragma once

#include <string>
#include <string_view>

inline std::u16string WidenUnits(std::string_view text) {
    std::u16string wide;
    wide.reserve(text.size());
    for (const char c : text)
        wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    return wide;
}

inline std::string NarrowUnits(std::u16string_view text) {
    std::string narrow;
    narrow.reserve(text.size());
    for (const char16_t unit : text)
        narrow.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
    return narrow;
}
