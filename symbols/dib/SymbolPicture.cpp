// Making symbol pictures: the loader's choice of reader, the conversion to 24-bit rows, fitting
// and framing. Whatever fails shows its message and leaves no bitmap behind.
#include "symbols/dib/SymbolPicture.h"

#include <vector>

#include "hostapi/ZAfxMessageBox.h"
#include "image/bmp/BmpReader.h"
#include "image/core/ImageHandle.h"
#include "image/core/SizeLimits.h"
#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/mfc/AppModule.h"
#include "platform/resources/BitmapResources.h"
#include "platform/resources/Resources.h"
#include "res/resource.h"
#include "symbols/dib/BitmapInfo.h"
#include "symbols/dib/PictureRows.h"

namespace symbols {
namespace {

// Turns an image file into a framed GDI bitmap in two stages. LoadFittedPicture picks a reader
// from the file name, brings the image into a handle, converts it to 24-bit rows and scales it;
// FrameSymbolPicture then draws that result into the frame resource through a memory context. The
// functions after them chain both stages and differ in what they do when no picture comes out:
// return null, load a default resource, or leave an MFC target alone. Refuse pairs a message box
// with the null result, so a failing step can report and return in one statement.
std::unique_ptr<CDIB> Refuse(UINT messageId) {
    ZAfxMessageBox(messageId, 0, 0);
    return nullptr;
}

// Loads the file into the handle: BMP files through the BMP reader with palettes expanded,
// anything else through the loader front, true colour ending as 24-bit BGR either way.
bool LoadIntoHandle(LPCSTR path, ImageType type, ImageHandle& handle, UINT* messageId) {
    if (type == kImageBmp) {
        SetBmpExpandPalette(true);
        BmpReader reader;
        ImageBuffer* buffer = reader.Load(path);
        if (buffer == nullptr) {
            *messageId = IDS_BITMAP_NOT_LOADED;
            return false;
        }
        // The handle becomes another holder of the buffer, so the count goes up to match the
        // pointer stored here.
        handle.buffer = buffer;
        ++buffer->refCount;
    } else {
        const int pages = GetImagePageCount(path);
        handle.conversionFlags = 3;
        if (!handle.Load(path, pages >= 2 ? type : kImageUnknown, 0)) {
            *messageId = IDS_IMAGE_TYPE_UNKNOWN;
            return false;
        }
    }
    *messageId = IDS_IMAGE_TYPE_UNKNOWN;
    ImageBuffer* buffer = handle.buffer;
    if (buffer->layout == kLayoutTiledBilevel && !handle.ConvertTo(kLayoutOneSample))
        return false;
    // Looks at handle.buffer again instead of the local pointer, so it sees what the conversion
    // above left there. Depths below 24 bits pass unchanged and are left to ToDibRows.
    if (handle.buffer->bitsPerPixel >= 24 && handle.buffer->layout != kLayoutBgr &&
        !handle.ConvertTo(kLayoutBgr))
        return false;
    return true;
}

}  // namespace

// 200 x 100 gives 64 x 32; 1000 x 100 gives 6.4, cut to 6 and raised to 16, so very long pictures
// lose their proportion.
std::optional<FittedSize> FitSymbolPicture(LONG width, LONG height) {
    if (width <= 0 || height <= 0)
        return std::nullopt;
    const auto shorter = [](LONG side, LONG longer) {
        const LONG fitted =
            static_cast<LONG>(static_cast<double>(side) / longer * kSymbolPictureSide);
        return fitted <= kSmallestFittedSide - 1 ? kSmallestFittedSide : fitted;
    };
    // A square picture takes the second return, where the ratio is 1 and both sides become 64.
    if (height < width)
        return FittedSize{kSymbolPictureSide, shorter(height, width)};
    return FittedSize{shorter(width, height), kSymbolPictureSide};
}

std::unique_ptr<CDIB> LoadFittedPicture(LPCSTR path) {
    // A null or empty path ends quietly, with no message box.
    if (path == nullptr || *path == '\0')
        return nullptr;
    const ImageType type = GetImageTypeFromName(path);
    if (type == kImageC4 || type == kImageTlc)
        return Refuse(IDS_IMAGE_FORMAT_UNSUPPORTED);

    ImageHandle handle;
    UINT messageId = 0;
    if (!LoadIntoHandle(path, type, handle, &messageId))
        return Refuse(messageId);
    ImageBuffer& buffer = *handle.buffer;
    // Sized before any rows are made, so an image without pixels is refused before its stride is
    // computed.
    const std::optional<FittedSize> fitted = FitSymbolPicture(buffer.width, buffer.height);
    if (!fitted)
        return Refuse(IDS_IMAGE_TYPE_UNKNOWN);

    BitmapInfoBlock header(MakeBitmapInfo(&buffer, 24, nullptr));
    if (header == nullptr)
        return Refuse(IDS_IMAGE_TYPE_UNKNOWN);
    const DWORD rowBytes = static_cast<DWORD>(RowStride64(buffer.width, 24));
    PixelBlock rows = ToDibRows(buffer, rowBytes);
    if (rows == nullptr)
        return Refuse(IDS_IMAGE_TYPE_UNKNOWN);

    CDIB unfitted;
    if (!unfitted.CreateFromPacked(header.get(), rows.get()))
        return nullptr;
    // Frees the row block before the resize allocates its result, which keeps peak memory down;
    // unfitted must not need the block from here on.
    rows.reset();
    return unfitted.CreateResized(fitted->width, fitted->height, kHermiteFilter);
}

HBITMAP FrameSymbolPicture(const CDIB& picture, HDC dc) {
    if (picture.GetHeader() == nullptr)
        return nullptr;
    SetStretchBltMode(dc, COLORONCOLOR);
    HDC memory = CreateCompatibleDC(dc);
    if (memory == nullptr)
        return nullptr;
    HBITMAP frame = LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDB_SYMBOL_FRAME));
    HBITMAP result = nullptr;
    if (frame != nullptr) {
        HGDIOBJ previous = SelectObject(memory, frame);
        // Dropping one pixel on each side turns a 64 x 32 picture into 62 x 30, and the frame's
        // own border stays visible.
        const int width = picture.GetWidth() - 2;
        const int height = picture.GetHeight() - 2;
        const int lines =
            StretchDIBits(memory, 1, 1, width, height, 1, 1, width, height, picture.GetBits(),
                          picture.GetHeader(), DIB_RGB_COLORS, SRCCOPY);
        BITMAP description{};
        // StretchDIBits returns the number of scan lines copied; zero or GDI_ERROR, which is -1 as
        // an int, leaves the result null.
        if (lines > 0 && GetObject(frame, sizeof(description), &description) != 0) {
            result = CreateBitmapIndirect(&description);
            // 64 x 64 is 4096 pixels, so each bit of depth takes 512 bytes: 32 bits need 16384.
            // Both copies must move exactly this many.
            const LONG bytes = LONG{description.bmBitsPixel} * 512;
            std::vector<BYTE> pixels(static_cast<std::size_t>(bytes));
            if (result != nullptr &&
                (GetBitmapBits(frame, bytes, pixels.data()) != bytes ||
                 SetBitmapBits(result, static_cast<DWORD>(bytes), pixels.data()) != bytes)) {
                DeleteObject(result);
                result = nullptr;
            }
        }
        // The frame has to leave the context first, because GDI does not delete a bitmap that is
        // still selected.
        SelectObject(memory, previous);
        DeleteObject(frame);
    }
    DeleteDC(memory);
    return result;
}

HBITMAP MakeSymbolBitmap(LPCSTR path, HDC dc) {
    const std::unique_ptr<CDIB> picture = LoadFittedPicture(path);
    return picture != nullptr ? FrameSymbolPicture(*picture, dc) : nullptr;
}

// The caller owns the handle whichever way it was made, and it can still be null if the default
// resource does not load.
HBITMAP MakeSymbolBitmapOrDefault(LPCSTR path, HDC dc, UINT defaultBitmapId) {
    HBITMAP picture = MakeSymbolBitmap(path, dc);
    if (picture == nullptr)
        picture = LoadBitmapA(AfxGetResourceHandle(),
                              MAKEINTRESOURCEA(static_cast<WORD>(defaultBitmapId)));
    return picture;
}

BOOL LoadImageAsBitmap(CBitmap* target, LPCSTR path, CDC* dc) {
    if (target == nullptr || dc == nullptr)
        return FALSE;
    // The new picture is made before the old one is deleted, so a failure leaves the target
    // untouched. Attach then hands the handle's ownership to the target.
    HBITMAP picture = MakeSymbolBitmap(path, dc->GetSafeHdc());
    if (picture == nullptr)
        return FALSE;
    // A target that already holds a bitmap gives it up for the new one, as a fresh load would.
    target->DeleteObject();
    return target->Attach(picture);
}

}  // namespace symbols
