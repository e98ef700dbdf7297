// The symbol manager's interface as the markup managers and the host's callout component call
// it, and the two records it hands out and takes over. Its text arguments are 8-bit strings in
// the ANSI code page. Slots count from 0; slot 3 is the first after IUnknown's three.
#pragma once

#include "hostapi/Com.h"
#include "hostapi/Monikers.h"
#include "hostapi/ZELString.h"
#include "platform/com/InterfaceId.h"

class CBitmap;

// One symbol. Fields in this order; the manager owns the name, the bitmap and both moniker
// references of every record in its maps.
struct SymbolStruct {
    GUID id;
    // 1: an image file used as it is; 0: a thumbnail made from another file.
    LONG kind;
    // Where the picture is: the image file itself (kind 1) or the thumbnail (kind 0).
    IZELDataMoniker* image;
    // Kind 0: the file the thumbnail was made from; kind 1: null.
    IZELDataMoniker* source;
    CZELString* name;
    // The 64 x 64 picture shown in lists.
    CBitmap* bitmap;
};

// One category.
struct CategoryStruct {
    GUID id;
    CZELString* name;
    CBitmap* image;
};

// The built-in category that holds every symbol put into any category.
DECLARE_NAMED_GUID(kAllSymbolsCategoryId, "55A71105-00E2-40F3-A354-DB788669F969");

// The manager's three maps and a category's symbol list, as GetSymbolIndex, GetCategoryIndex,
// GetCatToSymIndex and GetSymbolsInCategory hand them out; their layout is in
// symbols/SymbolMaps.h, which the module's own callers include.
class SymbolIndex;
class CategoryIndex;
class CatToSymbolIndex;
class SymbolIdList;

struct ISymbolManager : IUnknown {
    virtual HRESULT SetLibraryPath(LPCSTR strLibraryPath) = 0;  // slot 3
    // Two-call: no buffer gives the length without terminator; a buffer needs one byte more.
    virtual HRESULT GetLibraryPath(ULONG* pulLength, LPSTR strLibraryPath) = 0;
    virtual HRESULT OpenLibrary() = 0;
    virtual HRESULT CloseLibrary() = 0;
    virtual HRESULT MoveLibrary(IZELDataMoniker* pOldLocation,
                                IZELDataMoniker* pNewLocation) = 0;  // slot 7
    virtual HRESULT AddSymbolToLibrary(SymbolStruct* pSymbolStruct) = 0;
    virtual HRESULT DeleteSymbolFromLibrary(const GUID* pSymbolID) = 0;
    virtual HRESULT CreateCategory(CategoryStruct* pCategoryStruct) = 0;  // slot 10
    virtual HRESULT DeleteCategory(const GUID* pCategoryID) = 0;
    virtual HRESULT RenameCategory(const GUID* pCategoryID, LPCSTR strNewCategoryName) = 0;
    virtual HRESULT AddSymbolToCategory(const GUID* pSymbolID, const GUID* pCategoryID) = 0;
    virtual HRESULT DeleteSymbolFromCategory(const GUID* pSymbolID,
                                             const GUID* pCategoryID) = 0;  // slot 14
    // Two-call: no array gives the count; an array needs room for that many pointers.
    virtual HRESULT GetCategories(DWORD* pdwNumCategories, CategoryStruct** ppCategoryList) = 0;
    virtual HRESULT GetSymbolsInCategory(const GUID* pCategoryID, DWORD* pdwNumImages,
                                         SymbolIdList** ppSymbolVec) = 0;
    virtual HRESULT GetSymbol(const GUID* pSymbolID, SymbolStruct** ppSymbolStruct) = 0;
    virtual HRESULT WriteIndiciesToDisk() = 0;  // slot 18
    virtual HRESULT ReadSymbolIndexFromDisk() = 0;
    virtual HRESULT WriteSymbolIndexToDisk() = 0;
    virtual HRESULT ReadCategoryIndexFromDisk() = 0;
    virtual HRESULT WriteCategoryIndexToDisk() = 0;
    virtual HRESULT ReadCategoryToSymbolIndexFromDisk() = 0;
    virtual HRESULT WriteCategoryToSymbolIndexToDisk() = 0;  // slot 24
    virtual HRESULT GetDirtyFlag(LONG* pbDirtyFlag) = 0;
    virtual HRESULT GetSymbolIndex(SymbolIndex** ppSymbolIndex) = 0;
    virtual HRESULT GetCategoryIndex(CategoryIndex** ppCategoryIndex) = 0;
    virtual HRESULT GetCatToSymIndex(CatToSymbolIndex** ppCatToSymIndex) = 0;
    virtual HRESULT ShowSymbolManagerDialog() = 0;  // slot 29
    // The caller frees the array with CoTaskMemFree, and owns each copy in it.
    virtual HRESULT ChooseSymbols(ULONG* pulSymbolCnt, SymbolStruct*** ppSymbolStruct) = 0;

protected:
    ~ISymbolManager() = default;
};
DECLARE_INTERFACE_ID(ISymbolManager, "C16AD3C9-FA7B-45A4-8E80-18F1B98FF40F");
