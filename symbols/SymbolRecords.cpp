// Records of the symbol manager and their stored forms.
#include "symbols/SymbolRecords.h"

#include <new>

#include "hostapi/HostDataClasses.h"
#include "hostapi/ZELComCreate.h"
#include "module/common/ModuleStrings.h"
#include "platform/com/PersistMemory.h"
#include "platform/mfc/GdiClasses.h"
#include "res/resource.h"

namespace symbols {

// The record holds one reference on each moniker and owns its name and bitmap outright.
// ImportFileAsSymbol hands over its moniker without an extra AddRef, so this call also does the
// clean-up when the symbol cannot enter the map. A map entry still pointing at the record dangles
// afterwards.
void FreeSymbolRecord(SymbolStruct* record) {
    if (record == nullptr)
        return;
    if (record->image != nullptr)
        record->image->Release();
    if (record->source != nullptr)
        record->source->Release();
    delete record->name;
    delete record->bitmap;
    delete record;
}

// Here image is a CBitmap and is deleted; in a SymbolStruct the member of that name is a moniker
// and is released.
void FreeCategoryRecord(CategoryStruct* record) {
    if (record == nullptr)
        return;
    delete record->name;
    delete record->image;
    delete record;
}

StoredBitmap StoreBitmap(const CBitmap* bitmap) {
    StoredBitmap stored;
    BITMAP fields{};
    // The handle is tested before GetBitmap, and the sizes before they are used as factors below,
    // so a missing or degenerate picture comes back as the default StoredBitmap.
    if (bitmap == nullptr || bitmap->GetSafeHandle() == nullptr ||
        bitmap->GetBitmap(&fields) == 0 || fields.bmWidth <= 0 || fields.bmHeight <= 0)
        return stored;
    stored.type = fields.bmType;
    stored.width = fields.bmWidth;
    stored.height = fields.bmHeight;
    stored.widthBytes = fields.bmWidthBytes;
    stored.planes = fields.bmPlanes;
    stored.bitsPixel = fields.bmBitsPixel;
    // The rows the description covers (for the library's 64 x 64 pictures, bmBitsPixel x 512).
    stored.pixels.resize(static_cast<std::size_t>(fields.bmWidthBytes) *
                         static_cast<std::size_t>(fields.bmHeight));
    const DWORD copied =
        bitmap->GetBitmapBits(static_cast<DWORD>(stored.pixels.size()), stored.pixels.data());
    // A short copy would leave zero bytes that look like real pixels, so the whole picture is
    // dropped instead of being kept in part.
    if (copied != stored.pixels.size())
        return StoredBitmap();
    return stored;
}

CBitmap* RestoreBitmap(const StoredBitmap& stored) {
    CBitmap* bitmap = new CBitmap();
    // The caller still gets an object to own, so a record's bitmap pointer is set even when there
    // is no picture.
    if (stored.Empty())
        return bitmap;
    // The platform takes rows of the even-rounded width; wider stored rows are cut to it.
    const std::size_t row = static_cast<std::size_t>(
        ((stored.width * static_cast<LONG>(stored.bitsPixel) + 15) / 16) * 2);
    // Each row is copied on its own because source and target strides can differ. At 24 bits and
    // width 3 the target row is ((72 + 15) / 16) * 2 = 10 bytes; a stored row padded to 12 loses
    // its last 2, which are only padding.
    std::vector<BYTE> rows(row * static_cast<std::size_t>(stored.height));
    for (LONG y = 0; y < stored.height; ++y) {
        const BYTE* from = stored.pixels.data() + static_cast<std::size_t>(y) *
                                                      static_cast<std::size_t>(stored.widthBytes);
        std::copy(from, from + row,
                  rows.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
    }
    // bmWidthBytes must be the recomputed row, not the stored one, since it describes the buffer
    // built above. CreateBitmapIndirect copies the bits, so rows may go away on return.
    BITMAP fields{stored.type,
                  stored.width,
                  stored.height,
                  static_cast<LONG>(row),
                  static_cast<WORD>(stored.planes),
                  static_cast<WORD>(stored.bitsPixel),
                  rows.data()};
    bitmap->CreateBitmapIndirect(&fields);
    return bitmap;
}

std::vector<BYTE> SaveMoniker(IZELDataMoniker* moniker) {
    std::vector<BYTE> bytes;
    if (moniker == nullptr)
        return bytes;
    IPersistMemory* persist = nullptr;
    if (FAILED(moniker->QueryInterface(UuidOf<IPersistMemory>(),
                                       reinterpret_cast<void**>(&persist))) ||
        persist == nullptr)
        return bytes;
    ULONG size = 0;
    if (SUCCEEDED(persist->GetSizeMax(&size)) && size > 0 && size <= 0x7FFFFFFFu) {
        // GetSizeMax gives an upper bound, and the vector keeps that full length. Zero filling
        // makes the bytes after the moniker's own data the same on every save.
        bytes.assign(size, 0);
        if (FAILED(persist->Save(bytes.data(), TRUE, static_cast<ULONG>(bytes.size()))))
            bytes.clear();
    }
    persist->Release();
    return bytes;
}

IZELDataMoniker* LoadMoniker(const std::vector<BYTE>& bytes) {
    if (bytes.empty())
        return nullptr;
    IPersistMemory* persist = nullptr;
    if (FAILED(ZELCoCreateInstance(CLSID_DataMoniker, nullptr, CLSCTX_INPROC_SERVER,
                                   UuidOf<IPersistMemory>(), reinterpret_cast<void**>(&persist))) ||
        persist == nullptr)
        return nullptr;
    std::vector<BYTE> copy = bytes;  // Load may keep or change the caller's bytes
    IZELDataMoniker* moniker = nullptr;
    // The second interface takes its own reference, so releasing persist below leaves the caller
    // with exactly one. When Load fails, moniker stays null and that release lets the new object
    // go.
    if (SUCCEEDED(persist->Load(copy.data(), static_cast<ULONG>(copy.size()))) &&
        FAILED(persist->QueryInterface(IID_IZELDataMoniker, reinterpret_cast<void**>(&moniker))))
        moniker = nullptr;
    persist->Release();
    return moniker;
}

StoredCategory StoreCategory(const CategoryStruct& record) {
    StoredCategory stored;
    stored.id = record.id;
    if (record.name != nullptr)
        stored.name = static_cast<LPCSTR>(*record.name);
    stored.bitmap = StoreBitmap(record.image);
    return stored;
}

// A kind other than 0 is stored as 1, and a source is saved for kind 0 alone. RestoreSymbol
// applies the same test, so the two must change together.
StoredSymbol StoreSymbol(const SymbolStruct& record) {
    StoredSymbol stored;
    stored.id = record.id;
    stored.kind = record.kind == 0 ? 0 : 1;
    stored.image = SaveMoniker(record.image);
    if (stored.kind == 0)
        stored.source = SaveMoniker(record.source);
    if (record.name != nullptr)
        stored.name = static_cast<LPCSTR>(*record.name);
    stored.bitmap = StoreBitmap(record.bitmap);
    return stored;
}

CategoryStruct* RestoreCategory(const StoredCategory& stored) {
    return new CategoryStruct{stored.id, new CZELString(stored.name.c_str()),
                              RestoreBitmap(stored.bitmap)};
}

// A moniker that cannot be loaded becomes a null member and does not reject the symbol;
// FreeSymbolRecord accepts such a record.
SymbolStruct* RestoreSymbol(const StoredSymbol& stored) {
    IZELDataMoniker* image = LoadMoniker(stored.image);
    IZELDataMoniker* source = stored.kind == 0 ? LoadMoniker(stored.source) : nullptr;
    return new SymbolStruct{stored.id,
                            stored.kind,
                            image,
                            source,
                            new CZELString(stored.name.c_str()),
                            RestoreBitmap(stored.bitmap)};
}

// The id is fixed, not made by NewId, so EnsureLibrary can add symbols to this category by its
// constant. The caller owns the record.
CategoryStruct* MakeAllSymbolsRecord() {
    CBitmap* image = new CBitmap();
    image->LoadBitmap(IDB_DEFAULT_CATEGORY);
    return new CategoryStruct{kAllSymbolsCategoryId,
                              new CZELString(module_common::LoadModuleString(IDS_ALL_SYMBOLS)),
                              image};
}

}  // namespace symbols
