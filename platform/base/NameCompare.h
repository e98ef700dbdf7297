// Case-blind matching of names as the resource and registrar scripts and module names match
// them: ASCII letters fold, every other character stands for itself. (Registry key and value
// names fold Latin-1 letters too: that is the hive's own order, in platform/registry/Hive.)
#pragma once

#include <string_view>
#include <type_traits>

template <class Char>
constexpr Char AsciiUpper(Char ch) {
    return (ch >= 'a' && ch <= 'z') ? static_cast<Char>(ch - 'a' + 'A') : ch;
}

template <class Char>
constexpr Char AsciiLower(Char ch) {
    return (ch >= 'A' && ch <= 'Z') ? static_cast<Char>(ch - 'A' + 'a') : ch;
}

// Whether two names are equal but for the case of ASCII letters; the two may be of different
// character types (a UTF-16 name against an 8-bit keyword).
template <class CharA, class CharB>
constexpr bool EqualsNoCaseAscii(std::basic_string_view<CharA> a, std::basic_string_view<CharB> b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // As code units: an 8-bit character counts as its unsigned byte.
        const auto unitA = static_cast<char32_t>(static_cast<std::make_unsigned_t<CharA>>(a[i]));
        const auto unitB = static_cast<char32_t>(static_cast<std::make_unsigned_t<CharB>>(b[i]));
        if (AsciiUpper(unitA) != AsciiUpper(unitB))
            return false;
    }
    return true;
}
