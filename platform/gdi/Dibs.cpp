// Device-independent bitmaps: reading their rows, drawing them into contexts and converting them
// to and from device-dependent bitmaps.
#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/gdi/Blit.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Raster.h"

namespace gdi {
namespace {

// The most pixels a DIB header may claim, so that row arithmetic stays in range.
constexpr long long kMaxDibPixels = 1LL << 28;

// Takes the bits under a mask and spreads them over 0 to 255, rounding to nearest. For mask 0x7C00
// and value 0x4000 the field is 16 of 31, and (16 * 255 + 15) / 31 = 132.
BYTE Scale(DWORD value, DWORD mask) {
    // With no bit set the loop below would find no place to stop, so a missing channel reads as 0.
    if (mask == 0)
        return 0;
    int shift = 0;
    while (((mask >> shift) & 1u) == 0)
        ++shift;
    const DWORD top = mask >> shift;
    const DWORD field = (value & mask) >> shift;
    return static_cast<BYTE>((field * 255u + top / 2) / top);
}

}  // namespace

// Bytes in a row padded to 4, worked out in 64 bits: 5 pixels at 24 bits are 120 bits, (120 + 31)
// / 32 * 4 = 16. A row too long for a LONG gives -1.
LONG DibStride(LONG width, WORD bitCount) {
    const long long bytes = ((static_cast<long long>(width) * bitCount + 31) / 32) * 4;
    return bytes > 0x7FFFFFFF ? -1 : static_cast<LONG>(bytes);
}

// Checks a header and builds a view that the other methods rely on without further checks. The
// view keeps the two pointers and copies neither the header nor the pixels, so both must outlive
// it. The length of the bits cannot be checked here; the caller must supply every row.
std::optional<DibView> DibView::Open(const BITMAPINFO* info, const void* bits, UINT usage) {
    if (info == nullptr || bits == nullptr)
        return std::nullopt;
    const BITMAPINFOHEADER& header = info->bmiHeader;
    // The lowest LONG is refused because its negation, needed below for a top-down height, would
    // overflow.
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biPlanes != 1 || header.biWidth <= 0 ||
        header.biHeight == 0 || header.biHeight < -0x7FFFFFFF)
        return std::nullopt;
    const WORD count = header.biBitCount;
    if (count != 1 && count != 4 && count != 8 && count != 16 && count != 24 && count != 32)
        return std::nullopt;
    // Bit fields make sense only where a pixel is one 16 or 32 bit value; each other depth must be
    // BI_RGB.
    const bool fields = header.biCompression == BI_BITFIELDS;
    if (!(header.biCompression == BI_RGB || (fields && (count == 16 || count == 32))))
        return std::nullopt;
    // Palette depths need real colours in the table. For the deeper formats usage has no effect.
    if (count <= 8 && usage != DIB_RGB_COLORS)
        return std::nullopt;
    DibView view;
    view.info_ = info;
    view.bits_ = static_cast<const BYTE*>(bits);
    view.width_ = header.biWidth;
    view.topDown_ = header.biHeight < 0;
    view.height_ = view.topDown_ ? -header.biHeight : header.biHeight;
    // The product is taken in 64 bits. The limit also bounds the stride: 2^28 pixels at 32 bits
    // make 2^30 bytes, so DibStride cannot give -1 below.
    if (static_cast<long long>(view.width_) * view.height_ > kMaxDibPixels)
        return std::nullopt;
    view.stride_ = DibStride(view.width_, count);
    view.bitCount_ = count;
    if (count <= 8) {
        const DWORD full = 1u << count;
        // A count of 0 means a full table. A larger claim is cut to what the depth can index, so a
        // 4 bit DIB has at most 16 colours.
        view.colours_ = header.biClrUsed != 0 ? std::min(header.biClrUsed, full) : full;
    } else if (fields) {
        // The three masks follow a 40-byte header, where the colour table would be, and are the
        // first fields after it in the longer headers.
        const BYTE* masks = reinterpret_cast<const BYTE*>(info) + sizeof(BITMAPINFOHEADER);
        std::memcpy(view.masks_, masks, sizeof view.masks_);
    } else if (count == 16) {
        // Without masks a 16 bit pixel is 5 bits each of red, green and blue, with the top bit
        // unused.
        view.masks_[0] = 0x7C00;
        view.masks_[1] = 0x03E0;
        view.masks_[2] = 0x001F;
    } else if (count == 32) {
        view.masks_[0] = 0x00FF0000;
        view.masks_[1] = 0x0000FF00;
        view.masks_[2] = 0x000000FF;
    }
    return view;
}

// Takes y counted from the top, whichever way the DIB is stored. In a bottom-up DIB of height 4,
// row 0 is stored last, at 3. The row must lie within the height, as it is not checked.
const BYTE* DibView::Row(LONG y) const {
    const LONG stored = topDown_ ? y : height_ - 1 - y;
    return bits_ + static_cast<size_t>(stored) * static_cast<size_t>(stride_);
}

COLORREF DibView::At(LONG x, LONG y) const {
    const BYTE* row = Row(y);
    switch (bitCount_) {
        case 24: {
            const BYTE* p = row + static_cast<size_t>(x) * 3;
            // Stored as blue, green, red, the reverse of the order RGB takes.
            return RGB(p[2], p[1], p[0]);
        }
        case 16:
        case 32: {
            DWORD value = 0;
            if (bitCount_ == 16)
                value = static_cast<DWORD>(row[x * 2] | (row[x * 2 + 1] << 8));
            else
                std::memcpy(&value, row + static_cast<size_t>(x) * 4, 4);
            return RGB(Scale(value, masks_[0]), Scale(value, masks_[1]), Scale(value, masks_[2]));
        }
        default: {
            const LONG bitIndex = x * bitCount_;
            const unsigned byte = row[bitIndex / 8];
            // The leftmost pixel sits in the highest bits of its byte. At 4 bits, x = 5 starts at
            // bit 20, which is byte 2 with a shift of 8 - 4 - 4 = 0, the low half.
            const unsigned shift = static_cast<unsigned>(8 - bitCount_ - bitIndex % 8);
            const DWORD index = (byte >> shift) & ((1u << bitCount_) - 1u);
            // A pixel may hold an index beyond a shortened table. It is drawn black, as reading on
            // would take bytes that are not colour entries.
            if (index >= colours_)
                return RGB(0, 0, 0);
            // The colour table follows the header, however long the header is.
            RGBQUAD entry{};
            std::memcpy(&entry,
                        reinterpret_cast<const BYTE*>(info_) + info_->bmiHeader.biSize +
                            index * sizeof(RGBQUAD),
                        sizeof entry);
            return RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue);
        }
    }
}

}  // namespace gdi

// Decodes the wanted part of the DIB into a top-down surface and leaves scaling, mirroring and the
// raster operation to gdi::Stretch. It returns the number of source rows asked for, even if part
// of them lies outside the DIB.
int StretchDIBits(HDC handle, int x, int y, int width, int height, int sourceX, int sourceY,
                  int sourceWidth, int sourceHeight, const void* bits, const BITMAPINFO* info,
                  UINT usage, DWORD rop) {
    auto dc = gdi::FindDc(handle);
    if (!dc)
        return 0;
    const std::optional<gdi::DibView> dib = gdi::DibView::Open(info, bits, usage);
    if (!dib)
        return 0;
    // The far edges are added in 64 bits, since adding them as int could overflow before the test.
    // Once this has passed, the int sums and std::abs calls below stay in range.
    for (long long value :
         {static_cast<long long>(x), static_cast<long long>(y), static_cast<long long>(x) + width,
          static_cast<long long>(y) + height, static_cast<long long>(sourceX),
          static_cast<long long>(sourceY), static_cast<long long>(sourceX) + sourceWidth,
          static_cast<long long>(sourceY) + sourceHeight})
        if (value < -gdi::kCoordinateLimit || value > gdi::kCoordinateLimit)
            return 0;
    if (width == 0 || height == 0 || sourceWidth == 0 || sourceHeight == 0)
        return 0;
    // The source rectangle in top-down rows: a bottom-up DIB measures from its lower left.
    const LONG top = std::min(sourceY, sourceY + sourceHeight);
    const LONG rows = std::abs(sourceHeight);
    // In a bottom-up DIB of height 100, sourceY 10 with 20 rows starts at 100 - 10 - 20 = 70 from
    // the top and covers rows 70 to 89.
    const LONG topDownTop = dib->TopDown() ? top : dib->Height() - top - rows;
    const LONG left = std::min(sourceX, sourceX + sourceWidth);
    const RECT wanted{left, topDownTop, left + std::abs(sourceWidth), topDownTop + rows};
    gdi::SourcePixels source;
    // Only the part that overlaps the DIB is decoded, which keeps DibView::At within its rows and
    // columns.
    source.rect =
        RECT{std::max<LONG>(wanted.left, 0), std::max<LONG>(wanted.top, 0),
             std::min(wanted.right, dib->Width()), std::min(wanted.bottom, dib->Height())};
    if (source.rect.right > source.rect.left && source.rect.bottom > source.rect.top) {
        source.pixels = PixelSurface(source.rect.right - source.rect.left,
                                     source.rect.bottom - source.rect.top, 0);
        // The copy starts at 0, 0, so each position is taken relative to source.rect, which tells
        // Stretch where the copy lies in the DIB.
        for (LONG row = source.rect.top; row < source.rect.bottom; ++row)
            for (LONG column = source.rect.left; column < source.rect.right; ++column)
                source.pixels.SetPixel(column - source.rect.left, row - source.rect.top,
                                       dib->At(column, row));
    } else {
        // Nothing overlaps the DIB. An all-zero rectangle marks the source as empty, and Stretch
        // is still called.
        source.rect = RECT{0, 0, 0, 0};
    }
    // In top-down rows a positive source height still runs downwards on the screen.
    const LONG sy = sourceHeight > 0 ? wanted.top : wanted.bottom;
    const LONG sx = sourceWidth > 0 ? wanted.left : wanted.right;
    if (!gdi::Stretch(*dc, x, y, width, height, source, sx, sy, sourceWidth, sourceHeight, rop))
        return 0;
    return rows;
}

namespace {

// The bitmap's row that a DIB scan line stands for.
LONG BitmapRow(const gdi::Bitmap& bitmap, bool topDown, LONG scan) {
    // Bottom-up scans count from the lowest row: in a bitmap 10 rows high, scan 2 is row 7. The
    // result may fall outside the bitmap, so callers check it.
    return topDown ? scan : bitmap.pixels->Height() - 1 - scan;
}

}  // namespace

int SetDIBits(HDC dc, HBITMAP handle, UINT start, UINT lines, const void* bits,
              const BITMAPINFO* info, UINT usage) {
    (void)dc;
    auto bitmap = gdi::FindAs<gdi::Bitmap>(handle, OBJ_BITMAP);
    // Null bits or a null header are caught by Open, so they end in the same 0 as a bad bitmap.
    const std::optional<gdi::DibView> dib = gdi::DibView::Open(info, bits, usage);
    if (!bitmap || !dib || start > 0x7FFFFFFFu)
        return 0;
    PixelSurface& pixels = *bitmap->pixels;
    // The bits hold `lines` scan lines from `start`, as a DIB of that many rows would.
    const LONG available =
        std::min<LONG>(static_cast<LONG>(std::min<UINT>(lines, 0x7FFFFFFFu)), dib->Height());
    // Counts the rows actually written, which may be fewer than asked for.
    int set = 0;
    for (LONG k = 0; k < available; ++k) {
        const LONG scan = static_cast<LONG>(start) + k;
        const LONG row = BitmapRow(*bitmap, dib->TopDown(), scan);
        // Scan lines beyond the bitmap are passed over and not counted.
        if (row < 0 || row >= pixels.Height())
            continue;
        // Row k of the lines given, counted as the DIB stores them.
        const LONG dibRow = dib->TopDown() ? k : dib->Height() - 1 - k;
        for (LONG column = 0; column < std::min(pixels.Width(), dib->Width()); ++column) {
            COLORREF colour = dib->At(column, dibRow);
            // A monochrome bitmap keeps only black and white, split on the sum of the channels:
            // grey 128 adds up to 384 and turns white, grey 127 to 381 and turns black.
            if (bitmap->bitsPixel == 1)
                colour = GetRValue(colour) + GetGValue(colour) + GetBValue(colour) >= 384
                             ? RGB(255, 255, 255)
                             : RGB(0, 0, 0);
            pixels.SetPixel(column, row, colour);
        }
        ++set;
    }
    return set;
}

// Works in two ways. Without bits it fills in the header, so the caller can size a buffer; with
// bits it writes rows in the format that header names. Only 1, 24 and 32 bits can be written.
int GetDIBits(HDC dc, HBITMAP handle, UINT start, UINT lines, LPVOID bits, BITMAPINFO* info,
              UINT usage) {
    (void)dc;
    auto bitmap = gdi::FindAs<gdi::Bitmap>(handle, OBJ_BITMAP);
    if (!bitmap || info == nullptr || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER) ||
        usage != DIB_RGB_COLORS)
        return 0;
    const PixelSurface& pixels = *bitmap->pixels;
    BITMAPINFOHEADER& header = info->bmiHeader;
    if (bits == nullptr) {
        // A depth set by the caller is kept, and biSizeImage is worked out for it; 0 asks for the
        // bitmap's own depth.
        if (header.biBitCount == 0)
            header.biBitCount = bitmap->bitsPixel;
        header.biWidth = pixels.Width();
        header.biHeight = pixels.Height();
        header.biPlanes = 1;
        header.biCompression = BI_RGB;
        header.biSizeImage = static_cast<DWORD>(gdi::DibStride(pixels.Width(), header.biBitCount)) *
                             static_cast<DWORD>(pixels.Height());
        return 1;
    }
    const WORD count = header.biBitCount;
    if ((count != 1 && count != 24 && count != 32) || header.biCompression != BI_RGB ||
        start > 0x7FFFFFFFu)
        return 0;
    const bool topDown = header.biHeight < 0;
    // Taken from the bitmap's width, not from biWidth, so the buffer needs room for that many
    // bytes in each row asked for.
    const LONG stride = gdi::DibStride(pixels.Width(), count);
    if (count == 1) {
        // A black and white table: the caller's header is followed by room for two entries.
        const RGBQUAD table[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
        // Placed after biSize bytes, where DibView::At also looks for the table, so longer headers
        // work too.
        std::memcpy(reinterpret_cast<BYTE*>(info) + header.biSize, table, sizeof table);
    }
    BYTE* out = static_cast<BYTE*>(bits);
    int copied = 0;
    const LONG wanted = static_cast<LONG>(std::min<UINT>(lines, 0x7FFFFFFFu));
    for (LONG k = 0; k < wanted; ++k) {
        const LONG scan = static_cast<LONG>(start) + k;
        const LONG row = BitmapRow(*bitmap, topDown, scan);
        // Scans run in one direction from start, so once one falls outside the bitmap the later
        // ones do as well.
        if (row < 0 || row >= pixels.Height())
            break;
        BYTE* target = out + static_cast<size_t>(k) * static_cast<size_t>(stride);
        // Clears the padding, the fourth byte of 32 bit pixels and the bits of a 1 bit row, where
        // the loop only sets those that are white.
        std::memset(target, 0, static_cast<size_t>(stride));
        for (LONG column = 0; column < pixels.Width(); ++column) {
            const COLORREF colour = pixels.Pixel(column, row);
            if (count == 1) {
                // Any colour but black sets the bit, the leftmost pixel in the highest one: column
                // 10 goes to byte 1 as 0x80 >> 2 = 0x20.
                if (colour != RGB(0, 0, 0))
                    target[column / 8] =
                        static_cast<BYTE>(target[column / 8] | (0x80 >> (column % 8)));
                continue;
            }
            BYTE* pixel = target + static_cast<size_t>(column) * (count / 8);
            pixel[0] = GetBValue(colour);
            pixel[1] = GetGValue(colour);
            pixel[2] = GetRValue(colour);
        }
        ++copied;
    }
    return copied;
}

// Creates a bitmap of the header's size and, when CBM_INIT is set, fills it from the bits, which
// are described by info and not by header. Without that flag, bits and info are not read.
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage) {
    if (header == nullptr || header->biWidth <= 0 || header->biHeight == 0 ||
        header->biHeight < -0x7FFFFFFF)
        return nullptr;
    // Only the size is taken from the height here; the row order of the bits is read from info
    // inside SetDIBits.
    const LONG height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
    const HBITMAP bitmap = dc != nullptr ? CreateCompatibleBitmap(dc, header->biWidth, height)
                                         : CreateBitmap(header->biWidth, height, 1, 24, nullptr);
    if (bitmap == nullptr)
        return nullptr;
    if ((init & CBM_INIT) != 0 &&
        SetDIBits(dc, bitmap, 0, static_cast<UINT>(height), bits, info, usage) == 0) {
        // No row could be set, so the new bitmap is freed instead of being returned unfilled.
        DeleteObject(bitmap);
        return nullptr;
    }
    return bitmap;
}

HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset) {
    (void)dc;
    (void)offset;
    // Cleared before any check, so the caller sees null after every failure.
    if (bits != nullptr)
        *bits = nullptr;
    // Memory from a file mapping is not supported, so a section handle fails the call.
    if (info == nullptr || section != nullptr || usage != DIB_RGB_COLORS)
        return nullptr;
    const BITMAPINFOHEADER& header = info->bmiHeader;
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biPlanes != 1 ||
        header.biBitCount != 24 || header.biCompression != BI_RGB || header.biWidth <= 0 ||
        header.biHeight == 0 || header.biHeight < -0x7FFFFFFF)
        return nullptr;
    const bool topDown = header.biHeight < 0;
    const LONG height = topDown ? -header.biHeight : header.biHeight;
    auto bitmap = std::make_shared<gdi::Bitmap>();
    // The surface stores its rows in the order the header asks for, because the caller will read
    // and write them directly.
    bitmap->pixels = topDown ? PixelSurface::Make(header.biWidth, height)
                             : PixelSurface::MakeBottomUp(header.biWidth, height);
    if (!bitmap->pixels)
        return nullptr;
    // Makes GetObject report the real stride and address of the rows.
    bitmap->dibSection = true;
    if (bits != nullptr)
        *bits = bitmap->pixels->Data();
    return reinterpret_cast<HBITMAP>(gdi::Register(bitmap));
}
