// The markup font and the line and fill stipple tables.
#include "tools/FontsAndStipples.h"

#include <cstddef>

#include "platform/gdi/Fonts.h"

namespace {

// Line styles 1 to 4: dashes, dots, dash-dot and dash-dot-dot as 16-bit patterns.
constexpr USHORT kLinePatterns[] = {0x0F0F, 0xAAAA, 0x4E4E, 0xAEAE};
constexpr LONG kLineStippleFactor = 4;

// Fill styles 0 to 6 by their first eight rows; every row repeats its byte across its four
// bytes and the rows repeat with a period of eight.
constexpr BYTE kFillRows[7][8] = {
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // solid
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // diagonal lines
    {0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},  // grid
    {0x90, 0x60, 0x60, 0x90, 0x09, 0x06, 0x06, 0x09},  // small crosses
    {0x10, 0x20, 0x40, 0x80, 0x01, 0x02, 0x04, 0x08},  // diagonal lines, shifted
    {0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // horizontal bands
    {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},  // vertical lines
};
constexpr size_t kFillRowBytes = 4;

}  // namespace

void CreateMarkupFont(MarkupModeContext& context) {
    context.ReplaceFont(CreateFontA(
        context.fontHeight, 0, 0, 0, context.fontBold ? FW_BOLD : FW_NORMAL,
        static_cast<DWORD>(context.fontItalic), static_cast<DWORD>(context.fontUnderline),
        static_cast<DWORD>(context.fontStrikeout), DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, context.fontFace));
}

void GetLineStipple(LONG style, USHORT* pattern, LONG* factor) {
    if (style < 1 || style > 4) {
        return;
    }
    *pattern = kLinePatterns[style - 1];
    *factor = kLineStippleFactor;
}

void BuildFillStipple(MarkupModeContext& context, LONG style) {
    if (style < 0 || style > 6) {
        return;
    }
    const BYTE(&rows)[8] = kFillRows[style];
    for (size_t i = 0; i < sizeof(context.fillStipple); ++i) {
        context.fillStipple[i] = rows[(i / kFillRowBytes) % 8];
    }
}
