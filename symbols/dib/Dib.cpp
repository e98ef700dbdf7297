// CDIB: the blocks it holds, BMP files in and out, and resampling through the filtered
// resampler. Every size a file gives is checked against the file before it is used.
#include "symbols/dib/Dib.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "platform/gdi/DeviceContext.h"

#include "image/core/SizeLimits.h"
#include "symbols/dib/Resampler.h"

// Keeps one bitmap as two blocks from malloc, the header with its colour table and the pixel rows,
// plus an optional GDI palette. header_ and bits_ point into those blocks and are set and cleared
// with them; a null header_ means the object is empty. Create, CreateFromPacked and Read begin
// with Free and fall back to it on a later failure, so the object ends up either complete or
// empty. Write and Resample compare what the header says with the real block sizes before they
// touch rows.
IMPLEMENT_DYNAMIC(CDIB, CObject)

namespace {

constexpr WORD kBmpFileType = 0x4D42;  // "BM"
constexpr DWORD kInfoHeaderBytes = 40;
constexpr DWORD kFileHeaderBytes = 14;
// Room Read leaves after the header it reads, so that a colour table taken from the bit count
// (at most 1024 bytes after the 40-byte header) always lies inside the block.
constexpr DWORD kReadHeaderSlack = 1010;

bool IsRunLength(DWORD compression) {
    return compression == BI_RLE8 || compression == BI_RLE4;
}

bool IsDibDepth(int bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Widening to 64 bits before negating keeps the lowest LONG in range: -2147483648 gives 2147483648
// rows, where a 32-bit negation would overflow. A negative height marks a top-down DIB.
ULONGLONG RowCount(LONG height) {
    return height < 0 ? ULONGLONG{0} - static_cast<ULONGLONG>(static_cast<LONGLONG>(height))
                      : static_cast<ULONGLONG>(height);
}

}  // namespace

DWORD DibTableEntries(WORD bitCount) {
    switch (bitCount) {
        case 1:
            return 2;
        case 4:
            return 16;
        case 8:
            return 256;
        default:
            return 0;
    }
}

// The old block goes first, so pointers into it are dead even when the new allocation fails; bytes
// is then null and size 0.
bool CDIB::Block::Allocate(std::size_t byteCount, BYTE fill) {
    Release();
    // One byte at least, so that an empty block still has an address of its own.
    bytes = static_cast<BYTE*>(std::malloc(byteCount == 0 ? 1 : byteCount));
    if (bytes == nullptr)
        return false;
    std::memset(bytes, fill, byteCount);
    size = byteCount;
    return true;
}

// Freeing null does nothing and the fields are reset, so a second call does no harm.
void CDIB::Block::Release() {
    std::free(bytes);
    bytes = nullptr;
    size = 0;
}

CDIB::~CDIB() {
    Free();
}

void CDIB::Free() {
    bitsBlock_.Release();
    headerBlock_.Release();
    bits_ = nullptr;
    header_ = nullptr;
    DeletePalette();
}

// The handle is cleared after deletion so that it cannot be deleted twice.
void CDIB::DeletePalette() {
    if (palette_ != nullptr)
        DeleteObject(palette_);
    palette_ = nullptr;
}

// Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4 units, so 16
// bytes for 15 of pixels.
DWORD CDIB::GetRowBytes() const {
    if (header_ == nullptr || header_->bmiHeader.biWidth < 0)
        return 0;
    const ULONGLONG row = RowStride64(header_->bmiHeader.biWidth, header_->bmiHeader.biBitCount);
    // A row too long for a DWORD gives 0 rather than a truncated length.
    return row > 0xFFFFFFFFu ? 0 : static_cast<DWORD>(row);
}

BOOL CDIB::Create(int width, int height, int bitsPerPixel) {
    Free();
    if (width <= 0 || height <= 0 || !IsDibDepth(bitsPerPixel))
        return FALSE;
    const auto imageBytes =
        CheckedImageBytes(RowStride64(width, bitsPerPixel), static_cast<ULONGLONG>(height));
    if (!imageBytes)
        return FALSE;
    // At 8 bits the table has 256 entries and the header block is 40 + 1024 = 1064 bytes; at 24
    // bits it is the bare 40.
    const DWORD entries = DibTableEntries(static_cast<WORD>(bitsPerPixel));
    if (!headerBlock_.Allocate(kInfoHeaderBytes + 4 * entries, 0))
        return FALSE;
    std::memset(headerBlock_.bytes + kInfoHeaderBytes, 120, 4 * entries);
    header_ = reinterpret_cast<BITMAPINFO*>(headerBlock_.bytes);
    BITMAPINFOHEADER& info = header_->bmiHeader;
    info.biSize = kInfoHeaderBytes;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = static_cast<WORD>(bitsPerPixel);
    info.biCompression = BI_RGB;
    info.biSizeImage = static_cast<DWORD>(*imageBytes);
    info.biXPelsPerMeter = 100;
    info.biYPelsPerMeter = 100;
    info.biClrUsed = entries;
    info.biClrImportant = entries;
    // A fill of 255 is white at 24 bits; at 1, 4 and 8 bits it selects the last table entry. The
    // header is already held here, so a failure has to free it too.
    if (!bitsBlock_.Allocate(info.biSizeImage, 255)) {
        Free();
        return FALSE;
    }
    bits_ = bitsBlock_.bytes;
    return TRUE;
}

BOOL CDIB::CreateFromPacked(const BITMAPINFO* header, const BYTE* bits) {
    // This runs before the copy, so neither argument may point into this object's own blocks.
    Free();
    if (header == nullptr)
        return FALSE;
    // The caller's header must be followed by the full table of its bit count, since that many
    // bytes are copied whatever biClrUsed says.
    const DWORD headerBytes = kInfoHeaderBytes + 4 * DibTableEntries(header->bmiHeader.biBitCount);
    // The size is taken as the header gives it, without comparing it with width and height.
    const DWORD imageBytes = header->bmiHeader.biSizeImage;
    if ((bits == nullptr && imageBytes != 0) || imageBytes > kMaxImageBytes)
        return FALSE;
    if (!headerBlock_.Allocate(headerBytes, 0) || !bitsBlock_.Allocate(imageBytes, 0)) {
        Free();
        return FALSE;
    }
    std::memcpy(headerBlock_.bytes, header, headerBytes);
    if (imageBytes != 0)
        std::memcpy(bitsBlock_.bytes, bits, imageBytes);
    header_ = reinterpret_cast<BITMAPINFO*>(headerBlock_.bytes);
    bits_ = bitsBlock_.bytes;
    return TRUE;
}

DWORD CDIB::GetPaletteSize() const {
    if (header_ == nullptr)
        return 0;
    if (header_->bmiHeader.biClrUsed != 0)
        return 4 * header_->bmiHeader.biClrUsed;
    return 4 * DibTableEntries(header_->bmiHeader.biBitCount);
}

// Needs a non-null header_. An 8-bit picture from Create passes exactly, 40 + 4 x 256 = 1064; a
// claim of 257 entries would need 1068 and gives -1. The sum is done in 64 bits because 4 x
// 0x40000000 would wrap to 0 in 32.
long CDIB::TableEntriesInBlock() const {
    const ULONGLONG claimed = header_->bmiHeader.biClrUsed != 0
                                  ? header_->bmiHeader.biClrUsed
                                  : DibTableEntries(header_->bmiHeader.biBitCount);
    if (kInfoHeaderBytes + 4 * claimed > headerBlock_.size)
        return -1;
    return static_cast<long>(claimed);
}

BOOL CDIB::CreatePalette() {
    if (header_ == nullptr)
        return FALSE;
    DWORD entries = 0;
    if (header_->bmiHeader.biClrUsed != 0) {
        entries = static_cast<WORD>(header_->bmiHeader.biClrUsed);
        if (entries == 0)
            return TRUE;
    } else {
        entries = DibTableEntries(header_->bmiHeader.biBitCount);
        // A depth without a table counts as success, and palette_ stays as it was.
        if (entries == 0)
            return TRUE;
    }
    // A table claimed beyond what the header block holds is not read.
    if (kInfoHeaderBytes + 4 * static_cast<ULONGLONG>(entries) > headerBlock_.size)
        return FALSE;
    // LOGPALETTE with its entries following the header, as the GDI reads it.
    std::vector<BYTE> block(sizeof(LOGPALETTE) + entries * sizeof(PALETTEENTRY));
    auto* logical = reinterpret_cast<LOGPALETTE*>(block.data());
    logical->palVersion = 0x300;
    logical->palNumEntries = static_cast<WORD>(entries);
    // The entries start at palPalEntry, inside LOGPALETTE itself. RGBQUAD stores blue first and
    // PALETTEENTRY red first, so the loop below copies channel by channel.
    auto* out = reinterpret_cast<PALETTEENTRY*>(block.data() + offsetof(LOGPALETTE, palPalEntry));
    const RGBQUAD* table = DibColourTable(header_);
    for (DWORD i = 0; i < entries; ++i)
        out[i] = {table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue, 0};
    // The old palette is dropped only now, so the earlier returns leave it in place.
    DeletePalette();
    palette_ = ::CreatePalette(logical);
    return palette_ != nullptr ? TRUE : FALSE;
}

DWORD CDIB::Write(CFile& file) {
    if (header_ == nullptr)
        return 0;
    BITMAPINFOHEADER& info = header_->bmiHeader;
    const ULONGLONG rowBytes = GetRowBytes();
    // The product is 64 bits wide, so a huge height cannot wrap to a small number and slip past
    // the check against the block.
    const ULONGLONG pixelBytes = rowBytes * RowCount(info.biHeight);
    const long entries = TableEntriesInBlock();
    // Nothing is written that the blocks do not hold.
    if (entries < 0 || pixelBytes > bitsBlock_.size)
        return 0;
    // For uncompressed rows the held header is updated as well, so a stale biSizeImage never
    // reaches the file. Run-length sizes cannot be worked out from width and height and are kept.
    if (!IsRunLength(info.biCompression))
        info.biSizeImage = static_cast<DWORD>(pixelBytes);

    BITMAPFILEHEADER fileHeader{};
    fileHeader.bfType = kBmpFileType;
    // A 24-bit picture from Create has its rows at 14 + 40 = 54, an 8-bit one at 14 + 40 + 1024 =
    // 1078.
    fileHeader.bfOffBits = kFileHeaderBytes + info.biSize + GetPaletteSize();
    fileHeader.bfSize = fileHeader.bfOffBits + info.biSizeImage;
    const DWORD headerBytes = kInfoHeaderBytes + 4 * static_cast<DWORD>(entries);
    file.Write(&fileHeader, kFileHeaderBytes);
    file.Write(headerBlock_.bytes, headerBytes);
    file.Write(bits_, static_cast<UINT>(pixelBytes));
    if (file.HasFailed())
        return 0;
    return kFileHeaderBytes + headerBytes + static_cast<DWORD>(pixelBytes);
}

// Expects the file to be at its start, because bfOffBits and the length both count from there.
DWORD CDIB::Read(CFile& file) {
    Free();
    BITMAPFILEHEADER fileHeader{};
    if (file.Read(&fileHeader, kFileHeaderBytes) != kFileHeaderBytes ||
        fileHeader.bfType != kBmpFileType)
        return 0;
    const ULONGLONG fileLength = file.GetLength();
    const DWORD offBits = fileHeader.bfOffBits;
    if (offBits < kFileHeaderBytes + kInfoHeaderBytes || offBits > fileLength)
        return 0;
    // The test above keeps offBits within the file, so this cannot go below 0. Everything after
    // the offset is taken as pixels, even if the rows need less.
    const ULONGLONG pixelBytes = fileLength - offBits;
    if (pixelBytes > kMaxImageBytes)
        return 0;
    const DWORD headerBytes = offBits - kFileHeaderBytes;
    // With the smallest offset, 54, the block is 54 + 1010 = 1064 bytes, just enough for 40 + 4 x
    // 256. Reading headerBytes leaves the file at offBits, where the pixels begin.
    if (!headerBlock_.Allocate(static_cast<std::size_t>(offBits) + kReadHeaderSlack, 0) ||
        file.Read(headerBlock_.bytes, headerBytes) != headerBytes) {
        Free();
        return 0;
    }
    header_ = reinterpret_cast<BITMAPINFO*>(headerBlock_.bytes);
    const BITMAPINFOHEADER& info = header_->bmiHeader;
    // The claimed table must lie before the pixels. A biClrUsed of 0 passes, and a table by bit
    // count may then reach into the zeroed slack.
    const bool headerFits = info.biSize >= kInfoHeaderBytes &&
                            kInfoHeaderBytes + 4 * ULONGLONG{info.biClrUsed} <= headerBytes;
    // Run-length rows have no fixed length, so only uncompressed ones are measured against the
    // file.
    const bool rowsFit =
        info.biWidth >= 0 &&
        (IsRunLength(info.biCompression) ||
         RowStride64(info.biWidth, info.biBitCount) * RowCount(info.biHeight) <= pixelBytes);
    if (!headerFits || !rowsFit || !bitsBlock_.Allocate(pixelBytes, 0) ||
        file.Read(bitsBlock_.bytes, static_cast<UINT>(pixelBytes)) != pixelBytes) {
        Free();
        return 0;
    }
    bits_ = bitsBlock_.bytes;
    // The result is not tested: a picture whose palette cannot be made is still kept.
    CreatePalette();
    return offBits + static_cast<DWORD>(pixelBytes);
}

// The byte counts are dropped, so after loading, a failed Read shows only as an empty object.
void CDIB::Serialize(CArchive& archive) {
    if (archive.GetFile() == nullptr)
        return;
    if (archive.IsLoading())
        Read(*archive.GetFile());
    else
        Write(*archive.GetFile());
}

// The new picture takes this one's depth, and Resample accepts only 24 bits, so other depths give
// null. An empty source has bit count 0, which Create refuses.
std::unique_ptr<CDIB> CDIB::CreateResized(int width, int height, int filterNumber) const {
    const symbols::FilterChoice choice = symbols::ChooseResampleFilter(filterNumber);
    auto resized = std::make_unique<CDIB>();
    if (!resized->Create(width, height, GetBitCount()) ||
        !Resample(resized.get(), choice.filter, choice.support))
        return nullptr;
    return resized;
}

BOOL CDIB::Resample(CDIB* destination, symbols::ResampleFilter filter, double support) const {
    if (destination == nullptr || header_ == nullptr || destination->header_ == nullptr ||
        filter == nullptr || GetBitCount() != 24 || destination->GetBitCount() != 24)
        return FALSE;
    const LONG sw = GetWidth();
    const LONG sh = GetHeight();
    const LONG dw = destination->GetWidth();
    const LONG dh = destination->GetHeight();
    // Top-down pictures have a negative height and are refused here, which also makes the casts to
    // unsigned below valid.
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0)
        return FALSE;
    // Both pictures must hold all their rows.
    if (ULONGLONG{GetRowBytes()} * static_cast<ULONGLONG>(sh) > bitsBlock_.size ||
        ULONGLONG{destination->GetRowBytes()} * static_cast<ULONGLONG>(dh) >
            destination->bitsBlock_.size)
        return FALSE;
    const symbols::PixelRows source{bits_, sw, sh, GetRowBytes()};
    const symbols::PixelRows target{destination->bits_, dw, dh, destination->GetRowBytes()};
    return symbols::ResamplePixelRows(source, target, {filter, support}) ? TRUE : FALSE;
}
