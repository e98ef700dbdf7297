// The one reading of hex digits and of numbers written as text (decimal, or hexadecimal after
// "0x"; or decimal only, within the width of its maximum), for every text that holds them:
// GUIDs, resource and registrar scripts, session scripts, binary registry values. Usable at
// compile time.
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

namespace number_text_detail {

// The digits of `text` from `at` on, in `base` (10 or 16), of a value at most `maximum`; false
// when there are none.
template <typename Char>
constexpr bool ReadDigits(std::basic_string_view<Char> text, std::size_t at, unsigned base,
                          std::uint64_t maximum, std::uint64_t& value) {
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

}  // namespace number_text_detail

// Decimal digits, or hex digits after "0x" (or "0X"), of a value at most `maximum`; false for
// an empty text, any other character, or a larger value (`value` is then unspecified).
template <typename Char>
constexpr bool ParseUnsignedNumber(std::basic_string_view<Char> text, std::uint64_t maximum,
                                   std::uint64_t& value) {
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return number_text_detail::ReadDigits(text, 2, 16, maximum, value);
    return number_text_detail::ReadDigits(text, 0, 10, maximum, value);
}

// Decimal digits only, no sign, prefix or blank, of a value at most `maximum`, and no more
// digits than `maximum` itself is written with: leading zeros are read within that width
// ("00042" for a maximum of 65535), a longer word is refused whatever its value. For the words
// a person types, where a hex prefix or a long run of digits is a slip, not a number.
template <typename Char>
constexpr bool ParseDecimalNumber(std::basic_string_view<Char> text, std::uint64_t maximum,
                                  std::uint64_t& value) {
    std::size_t width = 1;
    for (std::uint64_t rest = maximum / 10; rest != 0; rest /= 10)
        ++width;
    if (text.size() > width)
        return false;
    return number_text_detail::ReadDigits(text, 0, 10, maximum, value);
}
