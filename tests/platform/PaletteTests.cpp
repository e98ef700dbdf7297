// Logical palettes: made from a caller's entries, read back, matched, and selected without
// changing what a 24-bit context draws.
#include "platform/gdi/Palettes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gdi/DeviceContext.h"

namespace {

// One palette handle is taken through creation, reading back, colour matching, selection and
// deletion, and the block that described it is then edited in place into descriptions that must be
// refused. The steps depend on their order: deletion fails while a context holds the palette and
// succeeds once the old one is back.
TEST(PaletteTests, KeepsTheEntriesItWasMadeFrom) {
    // A LOGPALETTE with three entries, laid out as callers allocate it.
    std::vector<BYTE> block(sizeof(LOGPALETTE) + 2 * sizeof(PALETTEENTRY));
    auto* description = reinterpret_cast<LOGPALETTE*>(block.data());
    description->palVersion = 0x300;
    description->palNumEntries = 3;
    const PALETTEENTRY wanted[3] = {{255, 0, 0, 0}, {0, 255, 0, 0}, {10, 20, 30, 0}};
    std::memcpy(description->palPalEntry, wanted, sizeof wanted);
    const HPALETTE palette = CreatePalette(description);
    ASSERT_NE(palette, nullptr);

    EXPECT_EQ(GetPaletteEntries(palette, 0, 0, nullptr), 3u);
    PALETTEENTRY back[4] = {};
    // Four entries are asked for from index 1, but only entries 1 and 2 exist, so two are copied
    // and back[1] holds entry 2 with its blue of 30.
    EXPECT_EQ(GetPaletteEntries(palette, 1, 4, back), 2u);
    EXPECT_EQ(back[1].peBlue, 30);
    // The colour differs from entry 2 by only 2, 2 and 3, and is far from pure red and pure green.
    EXPECT_EQ(GetNearestPaletteIndex(palette, RGB(12, 18, 33)), 2u);
    WORD count = 0;
    EXPECT_EQ(GetObject(palette, sizeof count, &count), 2);
    EXPECT_EQ(count, 3);

    const HDC dc = CreateSurfaceDC(PixelSurface::Make(2, 2));
    const HPALETTE old = SelectPalette(dc, palette, FALSE);
    EXPECT_EQ(old, GetStockObject(DEFAULT_PALETTE));
    EXPECT_EQ(RealizePalette(dc), 0u);
    EXPECT_FALSE(DeleteObject(palette));  // still selected
    EXPECT_EQ(SelectPalette(dc, old, FALSE), palette);
    EXPECT_TRUE(DeleteObject(palette));
    DeleteDC(dc);

    EXPECT_EQ(
        GetPaletteEntries(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), 0, 0, nullptr),
        20u);
    description->palVersion = 0x200;
    EXPECT_EQ(CreatePalette(description), nullptr);
    description->palVersion = 0x300;
    description->palNumEntries = 0;
    EXPECT_EQ(CreatePalette(description), nullptr);
    EXPECT_EQ(CreatePalette(nullptr), nullptr);
}

}  // namespace
