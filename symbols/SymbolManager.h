// The symbol manager: the module's COM object that owns the symbol library while the module is
// loaded. It opens, builds, moves, saves and closes the library folder, keeps its symbols,
// categories and lists in three ordered maps, and writes the three index files. Its methods
// live in SymbolManager*.cpp, one file per concern: records and categories, the index files,
// the library folder (building, importing, moving).
#pragma once

#include <string>

#include "hostapi/host/ObjectBroker.h"
#include "hostapi/module/SymbolManager.h"
#include "module/ClassIds.h"
#include "module/Edition.h"
#include "module/ServerModule.h"
#include "symbols/SymbolMaps.h"
#include "symbols/index/IndexFormat.h"

class CSymbolManagerDlg;

class SymbolManager : public IQDObjectClient,
                      public ISymbolManager,
                      public CComObjectRootEx<CComSingleThreadModel>,
                      public CComCoClass<SymbolManager, &CLSID_SymbolManager> {
public:
    BEGIN_COM_MAP(SymbolManager)
    COM_INTERFACE_ENTRY(IQDObjectClient)
    COM_INTERFACE_ENTRY(ISymbolManager)
    END_COM_MAP()

    static HRESULT UpdateRegistry(BOOL doRegister) {
        return _Module.ApplyRegistryScript(Edition().symbolManagerScript, doRegister);
    }

    HRESULT FinalConstruct();
    void FinalRelease();

    // IQDObjectClient: the broker's client interface; nothing to do.
    HRESULT OnBrokerNotify(USHORT code, ULONG length, BYTE* message) override;
    HRESULT SetObjectBroker(IQDObjectBroker* broker) override;

    // ISymbolManager
    HRESULT SetLibraryPath(LPCSTR strLibraryPath) override;
    HRESULT GetLibraryPath(ULONG* pulLength, LPSTR strLibraryPath) override;
    HRESULT OpenLibrary() override;
    HRESULT CloseLibrary() override;
    HRESULT MoveLibrary(IZELDataMoniker* pOldLocation, IZELDataMoniker* pNewLocation) override;
    // The record becomes the manager's when its id is new, whatever the write's result.
    HRESULT AddSymbolToLibrary(SymbolStruct* pSymbolStruct) override;
    HRESULT DeleteSymbolFromLibrary(const GUID* pSymbolID) override;
    HRESULT CreateCategory(CategoryStruct* pCategoryStruct) override;
    HRESULT DeleteCategory(const GUID* pCategoryID) override;
    HRESULT RenameCategory(const GUID* pCategoryID, LPCSTR strNewCategoryName) override;
    HRESULT AddSymbolToCategory(const GUID* pSymbolID, const GUID* pCategoryID) override;
    HRESULT DeleteSymbolFromCategory(const GUID* pSymbolID, const GUID* pCategoryID) override;
    HRESULT GetCategories(DWORD* pdwNumCategories, CategoryStruct** ppCategoryList) override;
    HRESULT GetSymbolsInCategory(const GUID* pCategoryID, DWORD* pdwNumImages,
                                 SymbolIdList** ppSymbolVec) override;
    HRESULT GetSymbol(const GUID* pSymbolID, SymbolStruct** ppSymbolStruct) override;
    HRESULT WriteIndiciesToDisk() override;
    HRESULT ReadSymbolIndexFromDisk() override;
    HRESULT WriteSymbolIndexToDisk() override;
    HRESULT ReadCategoryIndexFromDisk() override;
    HRESULT WriteCategoryIndexToDisk() override;
    HRESULT ReadCategoryToSymbolIndexFromDisk() override;
    HRESULT WriteCategoryToSymbolIndexToDisk() override;
    HRESULT GetDirtyFlag(LONG* pbDirtyFlag) override;
    HRESULT GetSymbolIndex(SymbolIndex** ppSymbolIndex) override;
    HRESULT GetCategoryIndex(CategoryIndex** ppCategoryIndex) override;
    HRESULT GetCatToSymIndex(CatToSymbolIndex** ppCatToSymIndex) override;
    // The two dialogs come with the symbol dialogs; until then E_NOTIMPL (ChooseSymbols also
    // hands out a count of 0 and no array).
    HRESULT ShowSymbolManagerDialog() override;
    HRESULT ChooseSymbols(ULONG* pulSymbolCnt, SymbolStruct*** ppSymbolStruct) override;

    // The body of WriteIndiciesToDisk, used by the opening and the build: all three files, the
    // first failure returned.
    HRESULT SaveIndices();
    // The opening the slots and the move share.
    HRESULT Open();
    // Builds a library that has none of its index files from the installation's default one.
    HRESULT EnsureLibrary();
    // A new symbol from a file, in the symbol map; *id receives a new copy of its id (the caller
    // frees it with delete). S_FALSE when the file gives no symbol; nothing is written.
    HRESULT ImportFileAsSymbol(LPCSTR path, GUID** id);
    // A new category named `name` with the folder picture; *id as above.
    HRESULT CreateCategoryFromFolder(LPCSTR name, GUID** id);

private:
    // The three files, each with the changes it has not been written with yet: one flag each,
    // so that writing one file never drops another's unsaved change.
    enum IndexFile { kCategoryFile, kSymbolFile, kListFile, kIndexFileCount };

    std::string IndexPath(IndexFile file) const;
    void MarkPending(IndexFile file) { pending_[file] = true; }
    void MarkAllPending();
    bool AnyPending() const;
    // Writes one file, open or not (the checks belong to the callers).
    HRESULT WriteIndex(IndexFile file);
    HRESULT ReadIndex(IndexFile file);
    HRESULT WriteIfOpen(IndexFile file);
    // Saves what is pending when the library is open, then frees every record when any is in
    // memory; the first failed write is returned.
    HRESULT CloseRecords();
    void FreeAllRecords();
    // Inserts a category, freeing the record it replaces (not a name or bitmap it takes over).
    void PutCategory(CategoryStruct* record);
    // The list change of AddSymbolToCategory without its write: true when the list changed.
    bool AddToList(const GUID& symbol, const GUID& category);
    void RemoveSymbolRecord(const GUID& symbol);
    void EnsureAllSymbols();
    void ReportDamage(IndexFile file, const symbols::IndexReadResult& result) const;
    // Re-points a kind-0 symbol's image moniker into the library's Images folder after a move.
    void RepointThumbnail(SymbolStruct& record);
    // A new id from the host's GUID generator.
    HRESULT NewId(GUID& id);

    CZELString libraryPath_;
    SymbolIndex symbols_;
    CategoryIndex categories_;
    CatToSymbolIndex lists_;
    bool pending_[kIndexFileCount] = {};
    LONG open_ = 0;
    LONG moved_ = 0;
    CSymbolManagerDlg* dialog_ = nullptr;
    // While a missing library is built: the thumbnailer's message is shown once.
    bool building_ = false;
    bool thumbnailerReported_ = false;
};

// True when the image library reads the file by its name's type (SGI, JPEG, TIFF, Targa, PNG,
// C4, TLC, PICT, BMP, GIF).
BOOL IsSupportedImageFile(LPCSTR path);
