// The one reading of hex digits and of numbers written as text (decimal, or hexadecimal after
// "0x"), for every text that holds them: GUIDs, resource and registrar scripts, session
// scripts, binary registry values. Usable at compile time.
#pragma once

#include <cstdint>
#include <string_view>

// The value of a hex digit of either case, or -1 for any other character. Char is char,
// char16_t or char32_t.
template <typename Char>
constexpr int HexDigitValue(Char ch) {
    if (ch >= '0' && ch <= '9')
        return static_cast<int>(ch - '0');
    if (ch >= 'a' && ch <= 'f')
        return static_cast<int>(ch - 'a' + 10);
    if (ch >= 'A' && ch <= 'F')
        return static_cast<int>(ch - 'A' + 10);
    return -1;
}

// Decimal digits, or hex digits after "0x" (or "0X"), of a value at most `maximum`; false for
// an empty text, any other character, or a larger value (`value` is then unspecified).
template <typename Char>
constexpr bool ParseUnsignedNumber(std::basic_string_view<Char> text, std::uint64_t maximum,
                                   std::uint64_t& value) {
    std::size_t at = 0;
    unsigned base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        at = 2;
    }
    if (at >= text.size())
        return false;
    value = 0;
    for (; at < text.size(); ++at) {
        const int digit = HexDigitValue(text[at]);
        if (digit < 0 || static_cast<unsigned>(digit) >= base)
            return false;
        // value <= maximum before the step, so the test needs no product that could overflow.
        if (static_cast<std::uint64_t>(digit) > maximum ||
            value > (maximum - static_cast<std::uint64_t>(digit)) / base)
            return false;
        value = value * base + static_cast<std::uint64_t>(digit);
    }
    return true;
}
