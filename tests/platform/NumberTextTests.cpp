// Hex digits and numbers written as text, as every script and GUID reader reads them.
#include "platform/base/NumberText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

static_assert(HexDigitValue('7') == 7 && HexDigitValue(u'b') == 11 && HexDigitValue(U'F') == 15);
static_assert(HexDigitValue('g') == -1 && HexDigitValue('\xE9') == -1 &&
              HexDigitValue(u'\x660') == -1);

TEST(NumberTextTests, ReadsDecimalAndHexUpToTheMaximumAndRefusesTheRest) {
    struct Case {
        const char* text;
        std::uint64_t maximum;
        bool ok;
        std::uint64_t value;
    };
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
    for (const Case& c : cases) {
        std::uint64_t value = 0;
        const std::string text = c.text;
        EXPECT_EQ(ParseUnsignedNumber(std::string_view(text), c.maximum, value), c.ok) << text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << text;
        }
        const std::u16string wide(text.begin(), text.end());
        EXPECT_EQ(ParseUnsignedNumber(std::u16string_view(wide), c.maximum, value), c.ok) << text;
    }
}

}  // namespace
