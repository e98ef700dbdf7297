// Hex digits and numbers written as text, as every script and GUID reader reads them.
#include "platform/base/NumberText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace {

static_assert(HexDigitValue('7') == 7 && HexDigitValue(u'b') == 11 && HexDigitValue(U'F') == 15);
static_assert(HexDigitValue('g') == -1 && HexDigitValue('\xE9') == -1 &&
              HexDigitValue(u'\x660') == -1);

struct Case {
    const char* text;
    std::uint64_t maximum;
    bool ok;
    std::uint64_t value;
};

// Each case read by `read` (one of the readers, for any character type) from 8-bit and from
// 16-bit text.
template <size_t count, typename Read>
void ExpectReads(const Case (&cases)[count], Read read) {
    for (const Case& c : cases) {
        std::uint64_t value = 0;
        const std::string text = c.text;
        EXPECT_EQ(read(std::string_view(text), c.maximum, value), c.ok) << text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << text;
        }
        const std::u16string wide(text.begin(), text.end());
        EXPECT_EQ(read(std::u16string_view(wide), c.maximum, value), c.ok) << text;
    }
}

TEST(NumberTextTests, ReadsDecimalAndHexUpToTheMaximumAndRefusesTheRest) {
    const Case cases[] = {
        {"0", 10, true, 0},
        {"4294967295", 0xFFFFFFFFu, true, 0xFFFFFFFFu},
        {"0xFFFFFFFF", 0xFFFFFFFFu, true, 0xFFFFFFFFu},
        {"0Xab", 0xFFFF, true, 0xAB},
        {"007", 10, true, 7},
        {"4294967296", 0xFFFFFFFFu, false, 0},
        {"0x100000000", 0xFFFFFFFFu, false, 0},
        {"32768", 32767, false, 0},
        {"32767", 32767, true, 32767},
        {"5", 0, false, 0},  // a digit above the maximum alone
        {"0", 0, true, 0},
        {"18446744073709551615", UINT64_MAX, true, UINT64_MAX},
        {"18446744073709551616", UINT64_MAX, false, 0},
        {"", 10, false, 0},
        {"0x", 10, false, 0},
        {"12a", 1000, false, 0},  // hex digits need the prefix
        {"0x1g", 1000, false, 0},
        {"-1", 1000, false, 0},
        {" 1", 1000, false, 0},
    };
    ExpectReads(cases, [](auto text, std::uint64_t maximum, std::uint64_t& value) {
        return ParseUnsignedNumber(text, maximum, value);
    });
}

// Decimal only: a sign, a prefix, a blank or any other digit is refused, and so is a word with
// more digits than the maximum is written with, whatever its value.
TEST(NumberTextTests, ReadsPlainDecimalWithinTheWidthOfTheMaximum) {
    const Case cases[] = {
        {"0", 0, true, 0},
        {"65535", 0xFFFF, true, 0xFFFF},
        {"00001", 0xFFFF, true, 1},
        {"000001", 0xFFFF, false, 0},
        {"65536", 0xFFFF, false, 0},
        {"99999", 0xFFFF, false, 0},
        {"0000000007", 0xFFFFFFFFu, true, 7},
        {"00000000007", 0xFFFFFFFFu, false, 0},
        {"9", 9, true, 9},
        {"09", 9, false, 0},
        {"10", 9, false, 0},
        {"00", 0, false, 0},
        {"1", 0, false, 0},
        {"18446744073709551615", UINT64_MAX, true, UINT64_MAX},
        {"18446744073709551616", UINT64_MAX, false, 0},
        {"", 0xFFFF, false, 0},
        {"0x10", 0xFFFF, false, 0},
        {"0X1", 0xFFFF, false, 0},
        {"1a", 0xFFFF, false, 0},
        {"+1", 0xFFFF, false, 0},
        {"-1", 0xFFFF, false, 0},
        {" 1", 0xFFFF, false, 0},
        {"1 ", 0xFFFF, false, 0},
    };
    ExpectReads(cases, [](auto text, std::uint64_t maximum, std::uint64_t& value) {
        return ParseDecimalNumber(text, maximum, value);
    });
    // A digit of another script is not a decimal digit.
    std::uint64_t value = 0;
    EXPECT_FALSE(ParseDecimalNumber(std::u16string_view(u"\x0663"), 9, value));
}

}  // namespace
