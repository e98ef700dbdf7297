// Colours between a COLORREF and the host's 0-to-1 floats, both ways, as a table.
#include "tools/UnitColour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(UnitColourTests, BytesGoOutTimesTheSinglePrecisionStep) {
    // The default fill colour 0x0080FFFF: red 255, green 255, blue 128, each times 1/255 as a
    // single-precision product.
    const UnitColour fill = ColourToUnit(0x0080FFFF);
    EXPECT_EQ(fill.red, 255.0f * 0.003921569f);
    EXPECT_EQ(fill.green, 255.0f * 0.003921569f);
    EXPECT_EQ(fill.blue, 128.0f * 0.003921569f);
    EXPECT_EQ(ColourToUnit(0).red, 0.0f);
    // The byte above blue is not a colour.
    EXPECT_EQ(ColourToUnit(0xFF000000).blue, 0.0f);
}

TEST(UnitColourTests, FloatsComeInTruncatedToTheirLowByte) {
    struct Case {
        FLOAT value;
        BYTE byte;
    };
    const Case cases[] = {
        {0.0f, 0},
        {0.5f, 127},  // 127.5 truncates
        {1.0f, 255},
        {255.0f * 0.003921569f, 255},  // what goes out comes back
        {128.0f * 0.003921569f, 128},
        {2.0f, 254},    // 510 keeps its low 8 bits
        {-0.01f, 254},  // -2.55 truncates to -2, whose low byte is 0xFE
        {std::numeric_limits<FLOAT>::quiet_NaN(), 0},
        {std::numeric_limits<FLOAT>::infinity(), 0xFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(UnitToByte(c.value), c.byte);
    }
    EXPECT_EQ(UnitToColour(1.0f, 0.5f, 0.0f), 0x00007FFFu);
    for (COLORREF colour : {0x00000000u, 0x0080FFFFu, 0x00FFFFFFu, 0x00123456u}) {
        const UnitColour unit = ColourToUnit(colour);
        EXPECT_EQ(UnitToColour(unit.red, unit.green, unit.blue), colour) << colour;
    }
}

}  // namespace
