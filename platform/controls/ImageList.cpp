// Image lists: handles issued from one table for the process, each list a row of bitmaps it
// owns, copied (cut or padded to the list's size) from the bitmaps added.
#include "platform/controls/ImageList.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/kernel/ProcessSlots.h"

namespace {

// One list: the size and flags fixed at creation, and the bitmaps in index order. The destructor
// deletes the bitmaps, so the structure must not be copied, or two owners would delete the same
// handles. An entry can be null when creating an empty picture failed, which is why deletions
// check for it.
struct ImageListData {
    int width = 0;
    int height = 0;
    UINT flags = 0;
    std::vector<HBITMAP> images;  // owned

    ~ImageListData() {
        for (HBITMAP image : images) {
            if (image != nullptr)
                DeleteObject(image);
        }
    }
};

// Maps issued handles to their lists. A handle is just a number, never a pointer to the list, so a
// stale one is simply not found. Numbers start at 0x1000, go up by 4 and are not reused after a
// list is destroyed.
struct ImageListTable {
    std::map<ULONG_PTR, std::unique_ptr<ImageListData>> lists;
    ULONG_PTR next = 0x1000;
};

// The table lives in a named process slot and is looked up once, after which the static reference
// is used. The slot's name and the type stored under it have to stay matched, because the void
// pointer is cast back unchecked.
ImageListTable& Table() {
    static ImageListTable& table = *static_cast<ImageListTable*>(
        process_slots::Slot("controls.ImageLists", []() -> void* { return new ImageListTable(); }));
    return table;
}

// Returns null for an unknown or destroyed handle. The list still belongs to the table, so the
// pointer is good only until that handle is destroyed.
ImageListData* Find(HIMAGELIST list) {
    auto found = Table().lists.find(reinterpret_cast<ULONG_PTR>(list));
    return found == Table().lists.end() ? nullptr : found->second.get();
}

// Masks off the lowest flag bit and the bits above the low byte before comparing. Every colour
// choice other than ILC_COLOR32 is stored as 24-bit.
UINT BitsOf(const ImageListData& list) {
    const UINT colour = list.flags & 0xFE;
    return colour == ILC_COLOR32 ? 32 : 24;
}

// The blue, green and red bytes of a pixel of bitmap bits (24-bit, 32-bit or monochrome).
void ReadPixel(const BITMAP& described, const BYTE* bits, LONG x, LONG y, BYTE out[3]) {
    const BYTE* row = bits + y * described.bmWidthBytes;
    if (described.bmBitsPixel == 1) {
        // Monochrome pixels are packed eight to a byte with the leftmost in the highest bit. Pixel
        // 10 is in byte 1, shifted right by 5.
        const bool white = (row[x / 8] >> (7 - x % 8)) & 1;
        out[0] = out[1] = out[2] = white ? 0xFF : 0x00;
        return;
    }
    const BYTE* pixel = row + x * (described.bmBitsPixel / 8);
    out[0] = pixel[0];
    out[1] = pixel[1];
    out[2] = pixel[2];
}

// A new bitmap of the list's size holding the top-left part of `source` (black where it is
// smaller); an empty picture when there is no source, null for a bad source.
HBITMAP Fitted(const ImageListData& list, HBITMAP source) {
    const UINT bits = BitsOf(list);
    const LONG bytesPerPixel = static_cast<LONG>(bits / 8);
    // Rows are rounded up to a whole number of 16-bit words, as CreateBitmap expects. Five 24-bit
    // pixels take 120 bits, so (120 + 15) / 16 gives 8 words, or 16 bytes with one of padding.
    const LONG rowBytes = ((list.width * static_cast<LONG>(bits) + 15) / 16) * 2;
    // The vector starts zeroed, which supplies the black for the uncovered part. In a 32-bit list
    // the fourth byte of each pixel also stays 0, since ReadPixel writes three.
    std::vector<BYTE> pixels(static_cast<std::size_t>(rowBytes) *
                             static_cast<std::size_t>(list.height));
    if (source != nullptr) {
        BITMAP described = {};
        // The depth is limited to what ReadPixel can decode, and a handle that GetObjectA does not
        // describe as a bitmap is refused here too.
        if (GetObjectA(source, sizeof(described), &described) != sizeof(described) ||
            described.bmWidthBytes <= 0 ||
            (described.bmBitsPixel != 1 && described.bmBitsPixel != 24 &&
             described.bmBitsPixel != 32))
            return nullptr;
        std::vector<BYTE> sourceBits(static_cast<std::size_t>(described.bmWidthBytes) *
                                     static_cast<std::size_t>(described.bmHeight));
        GetBitmapBits(source, static_cast<LONG>(sourceBits.size()), sourceBits.data());
        // Copying stops at the smaller of the two sizes, so neither pixel buffer is overrun. A 20
        // by 10 source in a 16 by 16 list fills 16 columns and 10 rows.
        const LONG rows = std::min<LONG>(list.height, described.bmHeight);
        const LONG columns = std::min<LONG>(list.width, described.bmWidth);
        for (LONG y = 0; y < rows; ++y) {
            for (LONG x = 0; x < columns; ++x)
                ReadPixel(described, sourceBits.data(), x, y,
                          pixels.data() + y * rowBytes + x * bytesPerPixel);
        }
    }
    return CreateBitmap(list.width, list.height, 1, bits, pixels.data());
}

}  // namespace

HIMAGELIST ImageList_Create(int width, int height, UINT flags, int initial, int grow) {
    (void)grow;
    if (width <= 0 || height <= 0 || initial < 0)
        return nullptr;
    auto list = std::make_unique<ImageListData>();
    list->width = width;
    list->height = height;
    list->flags = flags;
    // This only reserves room. The new list still reports a count of 0.
    list->images.reserve(static_cast<std::size_t>(initial));
    ImageListTable& table = Table();
    const ULONG_PTR handle = table.next;
    table.next += 4;
    table.lists[handle] = std::move(list);
    return reinterpret_cast<HIMAGELIST>(handle);
}

// Erasing the entry runs the list's destructor, which deletes its bitmaps. A second call finds
// nothing and returns FALSE.
BOOL ImageList_Destroy(HIMAGELIST list) {
    return Table().lists.erase(reinterpret_cast<ULONG_PTR>(list)) != 0 ? TRUE : FALSE;
}

int ImageList_GetImageCount(HIMAGELIST list) {
    ImageListData* data = Find(list);
    return data == nullptr ? 0 : static_cast<int>(data->images.size());
}

// Shrinking deletes bitmaps from the end, so the lower indexes keep their pictures, and growing
// appends black ones.
BOOL ImageList_SetImageCount(HIMAGELIST list, UINT count) {
    ImageListData* data = Find(list);
    if (data == nullptr)
        return FALSE;
    while (data->images.size() > count) {
        if (data->images.back() != nullptr)
            DeleteObject(data->images.back());
        data->images.pop_back();
    }
    while (data->images.size() < count)
        data->images.push_back(Fitted(*data, nullptr));
    return TRUE;
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* width, int* height) {
    ImageListData* data = Find(list);
    if (data == nullptr || width == nullptr || height == nullptr)
        return FALSE;
    *width = data->width;
    *height = data->height;
    return TRUE;
}

// Adds exactly one picture per call, however wide the bitmap is: a 64-pixel strip given to a
// 16-pixel list contributes its left 16 columns. The mask is ignored.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP /*mask*/) {
    ImageListData* data = Find(list);
    if (data == nullptr || image == nullptr)
        return -1;
    HBITMAP copy = Fitted(*data, image);
    if (copy == nullptr)
        return -1;
    data->images.push_back(copy);
    return static_cast<int>(data->images.size()) - 1;
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF /*maskColour*/) {
    return ImageList_Add(list, image, nullptr);
}

BOOL ImageList_Replace(HIMAGELIST list, int index, HBITMAP image, HBITMAP /*mask*/) {
    ImageListData* data = Find(list);
    if (data == nullptr || image == nullptr || index < 0 ||
        index >= static_cast<int>(data->images.size()))
        return FALSE;
    // The copy is made before the old picture is deleted, so a bad source leaves the list
    // unchanged.
    HBITMAP copy = Fitted(*data, image);
    if (copy == nullptr)
        return FALSE;
    HBITMAP& slot = data->images[static_cast<std::size_t>(index)];
    if (slot != nullptr)
        DeleteObject(slot);
    slot = copy;
    return TRUE;
}

BOOL ImageList_Remove(HIMAGELIST list, int index) {
    ImageListData* data = Find(list);
    if (data == nullptr)
        return FALSE;
    if (index == -1)
        return ImageList_SetImageCount(list, 0);
    if (index < 0 || index >= static_cast<int>(data->images.size()))
        return FALSE;
    if (data->images[static_cast<std::size_t>(index)] != nullptr)
        DeleteObject(data->images[static_cast<std::size_t>(index)]);
    // Later pictures move down by one, so indexes a caller holds above this one now name different
    // pictures.
    data->images.erase(data->images.begin() + index);
    return TRUE;
}

// Draws pixel by pixel and opaquely, with the style ignored, so black padding is painted as well.
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC target, int x, int y, UINT /*style*/) {
    ImageListData* data = Find(list);
    if (data == nullptr || target == nullptr || index < 0 ||
        index >= static_cast<int>(data->images.size()))
        return FALSE;
    HBITMAP image = data->images[static_cast<std::size_t>(index)];
    BITMAP described = {};
    if (GetObjectA(image, sizeof(described), &described) != sizeof(described))
        return FALSE;
    std::vector<BYTE> bits(static_cast<std::size_t>(described.bmWidthBytes) *
                           static_cast<std::size_t>(described.bmHeight));
    GetBitmapBits(image, static_cast<LONG>(bits.size()), bits.data());
    for (LONG row = 0; row < described.bmHeight; ++row) {
        for (LONG column = 0; column < described.bmWidth; ++column) {
            BYTE pixel[3];
            ReadPixel(described, bits.data(), column, row, pixel);
            // The stored bytes run blue, green, red, while RGB takes red first, hence the reversed
            // order.
            SetPixel(target, x + column, y + row, RGB(pixel[2], pixel[1], pixel[0]));
        }
    }
    return TRUE;
}

HBITMAP ImageList_CopyBitmap(HIMAGELIST list, int index) {
    ImageListData* data = Find(list);
    if (data == nullptr || index < 0 || index >= static_cast<int>(data->images.size()))
        return nullptr;
    // Fitting a picture that already has the list's size gives a plain copy. The caller owns the
    // new bitmap and must delete it.
    return Fitted(*data, data->images[static_cast<std::size_t>(index)]);
}
