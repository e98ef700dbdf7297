// Loading RT_BITMAP resources: the packed DIB is checked against its size, its header brought
// to a BITMAPINFOHEADER (core headers and the larger V4/V5 ones included), and handed to
// CreateDIBitmap.
#include "platform/resources/BitmapResources.h"

#include <cstring>
#include <vector>

#include "platform/gdi/Bitmaps.h"
#include "platform/resources/ResourceBytes.h"
#include "platform/resources/Resources.h"

namespace resources {

// Whatever header comes in, `info` is built as a 40-byte header, any masks, then four-byte
// colours. CreateDIBitmap is given a bare pixel pointer without a length, so every size check has
// to come before that call.
HBITMAP BitmapFromPackedDib(const BYTE* bytes, size_t size) {
    ByteCursor in(bytes, size);
    DWORD headerSize = 0;
    if (!in.ReadU32LE(headerSize))
        return nullptr;
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(BITMAPINFOHEADER);
    // Bytes per colour in the source table: four, except after a core header, where it is three.
    size_t entrySize = 4;
    // A core header has 16-bit unsigned sizes and no compression or colour count. Those fields
    // stay zero from the initialisation, which means BI_RGB and a full colour table.
    if (headerSize == 12) {
        WORD width = 0, height = 0;
        if (!in.ReadU16LE(width) || !in.ReadU16LE(height) || !in.ReadU16LE(header.biPlanes) ||
            !in.ReadU16LE(header.biBitCount))
            return nullptr;
        header.biWidth = width;
        header.biHeight = height;
        entrySize = 3;
    } else if (headerSize >= 40 && headerSize <= 124) {
        // Read unsigned and cast below, which restores the sign: a height of 0xFFFFFFF6 becomes
        // -10, a bitmap stored top row first. The densities are read only to move the cursor on
        // and are not copied to `header`.
        DWORD width = 0, height = 0, xDensity = 0, yDensity = 0;
        if (!in.ReadU32LE(width) || !in.ReadU32LE(height) || !in.ReadU16LE(header.biPlanes) ||
            !in.ReadU16LE(header.biBitCount) || !in.ReadU32LE(header.biCompression) ||
            !in.ReadU32LE(header.biSizeImage) || !in.ReadU32LE(xDensity) ||
            !in.ReadU32LE(yDensity) || !in.ReadU32LE(header.biClrUsed) ||
            !in.ReadU32LE(header.biClrImportant))
            return nullptr;
        header.biWidth = static_cast<LONG>(width);
        header.biHeight = static_cast<LONG>(height);
    } else {
        return nullptr;
    }
    const unsigned bits = header.biBitCount;
    // These limits keep the later arithmetic in range: a height of at least -65535 can be negated
    // without overflow, and the row size times the row count fits easily in 64 bits. Run-length
    // compression is refused because the size check below assumes rows of fixed length.
    if (header.biWidth <= 0 || header.biWidth > 65535 || header.biHeight == 0 ||
        header.biHeight > 65535 || header.biHeight < -65535 || header.biPlanes != 1 ||
        !(bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32) ||
        !(header.biCompression == BI_RGB || header.biCompression == BI_BITFIELDS))
        return nullptr;
    // The rest of a larger header, then BI_BITFIELDS masks: inside a larger header (checked to
    // be there by the skip), after a 40-byte one.
    if (headerSize > 40 && !in.Skip(headerSize - 40))
        return nullptr;
    // Reserves the header's place at the front. It is filled last, once the colour count is final.
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER));
    if (header.biCompression == BI_BITFIELDS) {
        std::vector<BYTE> masks;
        // After a 40-byte header the three masks are separate data, and reading them moves the
        // cursor on to the colours. In a header of 52 bytes or more they sit at offsets 40 to 51,
        // already passed by the skip, so they are copied by offset. Sizes from 41 to 51 can't hold
        // all three and are refused.
        if (headerSize == 40) {
            if (!in.ReadVector(12, masks))
                return nullptr;
        } else if (headerSize >= 52) {
            masks.assign(bytes + 40, bytes + 52);
        } else {
            return nullptr;
        }
        info.insert(info.end(), masks.begin(), masks.end());
    }
    // Up to 8 bits, a count of 0 means the full table, so 4 bits give 16 colours. At greater
    // depths 0 means no table, but one that is declared must still be read, because the pixels
    // start after it.
    const size_t colours =
        bits <= 8 ? (header.biClrUsed ? header.biClrUsed : (1u << bits)) : header.biClrUsed;
    if (colours > 256 || (bits <= 8 && colours > (1u << bits)))
        return nullptr;
    for (size_t i = 0; i < colours; ++i) {
        BYTE blue = 0, green = 0, red = 0, spare = 0;
        if (!in.ReadU8(blue) || !in.ReadU8(green) || !in.ReadU8(red) ||
            (entrySize == 4 && !in.ReadU8(spare)))
            return nullptr;
        // The fourth byte is written as 0 whatever the source held, and three-byte core entries
        // are widened to the four bytes that BITMAPINFO uses.
        info.insert(info.end(), {blue, green, red, 0});
    }
    // States the count outright, so the header agrees with the table just built even where the
    // source said 0.
    header.biClrUsed = static_cast<DWORD>(colours);
    // Rows are padded to four bytes: 10 pixels of 24 bits are 240 bits, and (240 + 31) / 32 * 4
    // gives 32 bytes for 30 bytes of colour.
    const unsigned long long rowBytes =
        (static_cast<unsigned long long>(header.biWidth) * bits + 31) / 32 * 4;
    const unsigned long long rows =
        static_cast<unsigned long long>(header.biHeight < 0 ? -header.biHeight : header.biHeight);
    // Only a shortage is refused; extra bytes after the last row are ignored.
    if (rowBytes * rows > in.Remaining())
        return nullptr;
    std::memcpy(info.data(), &header, sizeof(header));
    // Points into the caller's bytes, which must therefore stay valid until CreateDIBitmap
    // returns.
    const BYTE* pixels = bytes + in.Position();
    return CreateDIBitmap(nullptr, &header, CBM_INIT, pixels,
                          reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS);
}

}  // namespace resources

namespace {

// The size of Char selects the ANSI or the wide lookup at compile time. RT_BITMAP is a number
// carried in a pointer, not a string, so casting it for the ANSI call changes only its type.
template <typename Char>
HBITMAP Load(HINSTANCE instance, const Char* name) {
    if (!instance)
        return nullptr;
    HRSRC found = nullptr;
    if constexpr (sizeof(Char) == 1)
        found = FindResourceA(instance, name, reinterpret_cast<LPCSTR>(RT_BITMAP));
    else
        found = FindResourceW(instance, name, RT_BITMAP);
    if (!found)
        return nullptr;
    const BYTE* bytes = static_cast<const BYTE*>(LockResource(LoadResource(instance, found)));
    return resources::BitmapFromPackedDib(bytes, SizeofResource(instance, found));
}

}  // namespace

HBITMAP LoadBitmapA(HINSTANCE instance, LPCSTR name) {
    return Load(instance, name);
}

HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name) {
    return Load(instance, name);
}
