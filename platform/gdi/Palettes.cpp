// Logical palettes: kept as given, selected and realised without changing any colour, since
// every surface here holds 24-bit colours.
#include "platform/gdi/Palettes.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#include "platform/gdi/GdiObjects.h"

namespace {

// Creates logical palettes, reads and changes their entries, finds the nearest colour and selects
// a palette into a device context. Handles are resolved through the shared object table, and a
// failed lookup ends the call with its failure value. Selecting keeps the count of contexts
// holding a palette in step with the reference in the context's state.
constexpr WORD kPaletteVersion = 0x300;
constexpr UINT kMostEntries = 1024;

std::shared_ptr<gdi::Palette> Find(HPALETTE handle) {
    return gdi::FindAs<gdi::Palette>(handle, OBJ_PAL);
}

}  // namespace

namespace gdi {

// The palette comes back without a handle; ObjectTable::Stock registers what its maker returns and
// marks it as stock, which then makes SetPaletteEntries refuse it.
std::shared_ptr<Object> MakeDefaultPalette() {
    // Windows' twenty static colours, as red, green, blue.
    static constexpr BYTE kColours[20][3] = {
        {0x00, 0x00, 0x00}, {0x80, 0x00, 0x00}, {0x00, 0x80, 0x00}, {0x80, 0x80, 0x00},
        {0x00, 0x00, 0x80}, {0x80, 0x00, 0x80}, {0x00, 0x80, 0x80}, {0xC0, 0xC0, 0xC0},
        {0xC0, 0xDC, 0xC0}, {0xA6, 0xCA, 0xF0}, {0xFF, 0xFB, 0xF0}, {0xA0, 0xA0, 0xA4},
        {0x80, 0x80, 0x80}, {0xFF, 0x00, 0x00}, {0x00, 0xFF, 0x00}, {0xFF, 0xFF, 0x00},
        {0x00, 0x00, 0xFF}, {0xFF, 0x00, 0xFF}, {0x00, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF}};
    auto palette = std::make_shared<Palette>();
    for (const auto& colour : kColours)
        palette->entries.push_back(PALETTEENTRY{colour[0], colour[1], colour[2], 0});
    return palette;
}

}  // namespace gdi

// The caller's memory must really hold palNumEntries entries, since that many are read from it.
HPALETTE CreatePalette(const LOGPALETTE* description) {
    if (description == nullptr || description->palVersion != kPaletteVersion ||
        description->palNumEntries == 0 || description->palNumEntries > kMostEntries)
        return nullptr;
    auto palette = std::make_shared<gdi::Palette>();
    palette->entries.resize(description->palNumEntries);
    // The entries run on past the structure's one declared entry, as the caller laid them out.
    std::memcpy(palette->entries.data(),
                reinterpret_cast<const BYTE*>(description) + offsetof(LOGPALETTE, palPalEntry),
                palette->entries.size() * sizeof(PALETTEENTRY));
    return reinterpret_cast<HPALETTE>(gdi::Register(palette));
}

UINT GetPaletteEntries(HPALETTE handle, UINT start, UINT count, PALETTEENTRY* entries) {
    auto palette = Find(handle);
    if (!palette)
        return 0;
    const UINT size = static_cast<UINT>(palette->entries.size());
    // Asking for the size comes before the check of `start`, so `start` does not matter then.
    if (entries == nullptr)
        return size;
    if (start >= size)
        return 0;
    // Because start < size here, the subtraction cannot wrap. With 20 entries, start 18 and count
    // 5, two are copied.
    const UINT copied = std::min(count, size - start);
    std::copy_n(palette->entries.begin() + start, copied, entries);
    return copied;
}

UINT SetPaletteEntries(HPALETTE handle, UINT start, UINT count, const PALETTEENTRY* entries) {
    auto palette = Find(handle);
    if (!palette || palette->stock || entries == nullptr)
        return 0;
    const UINT size = static_cast<UINT>(palette->entries.size());
    if (start >= size)
        return 0;
    const UINT copied = std::min(count, size - start);
    std::copy_n(entries, copied, palette->entries.begin() + start);
    return copied;
}

// Compares squared distances in red, green and blue. For RGB(250, 0, 0), the entry (255, 0, 0)
// scores 25 and (128, 0, 0) scores 14884, so the first wins. An unknown or empty palette gives
// 0xFFFFFFFF.
UINT GetNearestPaletteIndex(HPALETTE handle, COLORREF colour) {
    auto palette = Find(handle);
    if (!palette || palette->entries.empty())
        return 0xFFFFFFFFu;
    UINT best = 0;
    long bestDistance = -1;
    for (size_t i = 0; i < palette->entries.size(); ++i) {
        const PALETTEENTRY& entry = palette->entries[i];
        const long r = entry.peRed - GetRValue(colour);
        const long g = entry.peGreen - GetGValue(colour);
        const long b = entry.peBlue - GetBValue(colour);
        const long distance = r * r + g * g + b * b;
        // A negative best means no entry was measured yet; the strict comparison keeps the lowest
        // index among equals.
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<UINT>(i);
        }
    }
    return best;
}

HPALETTE SelectPalette(HDC handle, HPALETTE paletteHandle, BOOL forceBackground) {
    (void)forceBackground;
    auto dc = gdi::FindDc(handle);
    auto palette = Find(paletteHandle);
    // Both handles are checked before anything changes, so a failure leaves the selection as it
    // was.
    if (!dc || !palette)
        return nullptr;
    std::shared_ptr<gdi::Object> previous = std::exchange(dc->state.palette, palette);
    // Selecting the palette already held raises its count here and lowers it again below, for no
    // net change. Null is also returned when the context held no palette before.
    ++palette->selections;
    if (!previous)
        return nullptr;
    --previous->selections;
    return reinterpret_cast<HPALETTE>(previous->handle);
}

UINT RealizePalette(HDC handle) {
    // Nothing to map on a 24-bit surface: no entry changes.
    return gdi::FindDc(handle) ? 0 : 0xFFFFFFFFu;
}
