// Colours as the host's markups and preference pages take them: three single-precision floats
// from 0 to 1, red first. Out: each byte of the COLORREF times the single-precision 1/255.
// In: each float times 255, truncated toward zero (saturating, NaN as 0), its low 8 bits.
#pragma once

#include "platform/base/FloatToInt.h"
#include "platform/base/Geometry.h"
#include "platform/base/Types.h"

struct UnitColour {
    FLOAT red = 0, green = 0, blue = 0;
};

inline constexpr FLOAT kUnitPerByte = 0.003921569f;

inline UnitColour ColourToUnit(COLORREF colour) {
    return {static_cast<FLOAT>(colour & 0xFF) * kUnitPerByte,
            static_cast<FLOAT>((colour >> 8) & 0xFF) * kUnitPerByte,
            static_cast<FLOAT>((colour >> 16) & 0xFF) * kUnitPerByte};
}

inline BYTE UnitToByte(FLOAT value) {
    return static_cast<BYTE>(TruncateToInt<LONG>(static_cast<double>(value) * 255.0) & 0xFF);
}

inline COLORREF UnitToColour(FLOAT red, FLOAT green, FLOAT blue) {
    return static_cast<COLORREF>(UnitToByte(red)) | static_cast<COLORREF>(UnitToByte(green)) << 8 |
           static_cast<COLORREF>(UnitToByte(blue)) << 16;
}
