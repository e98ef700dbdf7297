// The symbol manager's life, its library path, and the operations on its records: symbols,
// categories and the lists that tie them, with the rules of the built-in "All Symbols".
#include "symbols/SymbolManager.h"

#include <cstring>

#include "module/common/ModuleState.h"
#include "platform/mfc/GdiClasses.h"
#include "symbols/SymbolRecords.h"

// ATL calls this once, after the constructor and before a client receives an interface, so the
// object starts closed, with no change waiting to be written.
HRESULT SymbolManager::FinalConstruct() {
    dialog_ = nullptr;
    for (bool& pending : pending_)
        pending = false;
    open_ = 0;
    moved_ = 0;
    return S_OK;
}

// ATL calls this when the last reference is gone and before the destructor. The maps hold plain
// pointers, so without this call their records would outlive the manager. The result of the save
// cannot reach a caller here.
void SymbolManager::FinalRelease() {
    ANNOVEX_MODULE_STATE();
    // Saved only when the library was open: records left by a failed opening are never
    // written over files they did not come from.
    CloseRecords();
}

HRESULT SymbolManager::OnBrokerNotify(USHORT, ULONG, BYTE*) {
    return S_OK;
}

HRESULT SymbolManager::SetObjectBroker(IQDObjectBroker*) {
    return S_OK;
}

HRESULT SymbolManager::SetLibraryPath(LPCSTR strLibraryPath) {
    ANNOVEX_MODULE_STATE();
    if (strLibraryPath == nullptr)
        return E_INVALIDARG;
    // Setting the path already in use keeps an open library open and its records valid. A
    // different path frees them all, and the new library stays closed until OpenLibrary.
    if (libraryPath_ == strLibraryPath)
        return S_OK;
    // The records belong to the old folder: saved there when it was open, then let go, so
    // that nothing of it is ever written into the new one.
    CloseRecords();
    libraryPath_ = strLibraryPath;
    return S_OK;
}

// Lengths leave out the terminator, but the buffer must have room for it. For a path of 6
// characters, a buffer of 6 is refused and *pulLength becomes 6; a buffer of 7 receives 7 bytes,
// and *pulLength again becomes 6. A null buffer only asks for the length.
HRESULT SymbolManager::GetLibraryPath(ULONG* pulLength, LPSTR strLibraryPath) {
    ANNOVEX_MODULE_STATE();
    if (pulLength == nullptr)
        return E_POINTER;
    const ULONG length = static_cast<ULONG>(libraryPath_.GetLength());
    if (strLibraryPath != nullptr && *pulLength <= length) {
        *pulLength = length;
        return E_INVALIDARG;
    }
    if (strLibraryPath != nullptr)
        std::memcpy(strLibraryPath, static_cast<LPCSTR>(libraryPath_), length + 1);
    *pulLength = length;
    return S_OK;
}

HRESULT SymbolManager::OpenLibrary() {
    ANNOVEX_MODULE_STATE();
    return Open();
}

HRESULT SymbolManager::CloseLibrary() {
    ANNOVEX_MODULE_STATE();
    return CloseRecords();
}

HRESULT SymbolManager::CloseRecords() {
    HRESULT result = S_OK;
    // The save must come before the freeing, which empties the maps and clears the pending flags.
    // The records go even when a write fails, so the caller learns of the loss only from the
    // result.
    if (open_ && AnyPending() && !libraryPath_.IsEmpty())
        result = SaveIndices();
    FreeAllRecords();
    open_ = 0;
    return result;
}

// The maps own their records and lists through plain pointers, so each is freed before its map is
// cleared. Pointers handed out earlier by GetSymbol, GetCategories or GetSymbolsInCategory are
// invalid after this.
void SymbolManager::FreeAllRecords() {
    for (auto& [id, record] : symbols_)
        symbols::FreeSymbolRecord(record);
    symbols_.clear();
    for (auto& [id, record] : categories_)
        symbols::FreeCategoryRecord(record);
    categories_.clear();
    for (auto& [id, list] : lists_)
        delete list;
    lists_.clear();
    // Nothing in memory is waiting to be written any more.
    for (bool& pending : pending_)
        pending = false;
}

void SymbolManager::MarkAllPending() {
    for (bool& pending : pending_)
        pending = true;
}

bool SymbolManager::AnyPending() const {
    for (bool pending : pending_) {
        if (pending)
            return true;
    }
    return false;
}

HRESULT SymbolManager::AddSymbolToLibrary(SymbolStruct* pSymbolStruct) {
    ANNOVEX_MODULE_STATE();
    if (pSymbolStruct == nullptr)
        return E_POINTER;
    // emplace leaves an existing record with the same id in place, and the caller's struct is then
    // not taken over. The symbol joins no list here; AddSymbolToCategory does that.
    symbols_.emplace(pSymbolStruct->id, pSymbolStruct);
    return WriteIfOpen(kSymbolFile);
}

// Only marks the changes as pending; the files are written by a later save or by the close. An
// unknown id also gives S_OK.
HRESULT SymbolManager::DeleteSymbolFromLibrary(const GUID* pSymbolID) {
    ANNOVEX_MODULE_STATE();
    if (pSymbolID == nullptr)
        return E_POINTER;
    RemoveSymbolRecord(*pSymbolID);
    return S_OK;
}

void SymbolManager::RemoveSymbolRecord(const GUID& symbol) {
    MarkPending(kSymbolFile);
    // Every occurrence: a list read from a file may hold an id more than once.
    for (auto& [category, list] : lists_) {
        int index = -1;
        // The search starts again at 0 after each removal, because the later entries have moved
        // down. Removing A from A, B, A takes index 0, then index 1, and leaves B.
        while (list->Find(symbol, 0, index)) {
            list->RemoveAt(index, 1);
            MarkPending(kListFile);
        }
    }
    const auto found = symbols_.find(symbol);
    if (found == symbols_.end())
        return;
    // The symbol reference may point at the id inside this very record, so the lookup comes before
    // the freeing and the erase goes by iterator, not by id.
    symbols::FreeSymbolRecord(found->second);
    symbols_.erase(found);
}

// Copies the struct but not what it points to: the name and image pass to the manager, even when
// the write fails, and the caller must not free them.
HRESULT SymbolManager::CreateCategory(CategoryStruct* pCategoryStruct) {
    ANNOVEX_MODULE_STATE();
    if (pCategoryStruct == nullptr)
        return E_POINTER;
    PutCategory(
        new CategoryStruct{pCategoryStruct->id, pCategoryStruct->name, pCategoryStruct->image});
    return WriteIfOpen(kCategoryFile);
}

void SymbolManager::PutCategory(CategoryStruct* record) {
    // A new id gets a null slot here, so there is nothing to free.
    CategoryStruct*& slot = categories_[record->id];
    if (slot != nullptr && slot != record) {
        // CreateCategory may be given the stored record itself, or one sharing its name or image.
        // The shared pointers are cleared in the old record first, or freeing it would destroy
        // what the new one uses.
        if (slot->name == record->name)
            slot->name = nullptr;
        if (slot->image == record->image)
            slot->image = nullptr;
        symbols::FreeCategoryRecord(slot);
    }
    slot = record;
}

HRESULT SymbolManager::DeleteCategory(const GUID* pCategoryID) {
    ANNOVEX_MODULE_STATE();
    if (pCategoryID == nullptr)
        return E_POINTER;
    const GUID category = *pCategoryID;  // the caller's id may live in a record freed here
    MarkPending(kCategoryFile);
    // Deleting "All Symbols" deletes the symbols in its list but keeps the category's own record.
    // Deleting another category drops its record and list, while its symbols stay in the library.
    const bool allSymbols = category == kAllSymbolsCategoryId;
    const auto list = lists_.find(category);
    if (list != lists_.end()) {
        if (allSymbols) {
            // Taken out of the map first: deleting each symbol walks the lists.
            SymbolIdList* members = list->second;
            lists_.erase(list);
            for (int i = 0; i < members->GetCount(); ++i)
                RemoveSymbolRecord((*members)[i]);
            delete members;
        } else {
            delete list->second;
            lists_.erase(list);
        }
        MarkPending(kListFile);
    }
    if (!allSymbols) {
        const auto found = categories_.find(category);
        if (found != categories_.end()) {
            symbols::FreeCategoryRecord(found->second);
            categories_.erase(found);
        }
    }
    return S_OK;
}

HRESULT SymbolManager::RenameCategory(const GUID* pCategoryID, LPCSTR strNewCategoryName) {
    ANNOVEX_MODULE_STATE();
    if (pCategoryID == nullptr)
        return E_POINTER;
    const auto found = categories_.find(*pCategoryID);
    if (found == categories_.end())
        return S_FALSE;
    CategoryStruct* record = found->second;
    // The new name is copied before the old one changes, so the caller may pass text taken from
    // the record itself. A null name becomes an empty one.
    const CZELString name = strNewCategoryName != nullptr ? strNewCategoryName : "";
    if (record->name == nullptr)
        record->name = new CZELString(name);
    else
        *record->name = name;
    MarkPending(kCategoryFile);
    return S_OK;
}

bool SymbolManager::AddToList(const GUID& symbol, const GUID& category) {
    // A category without a list gets one here, so the category's first symbol needs no separate
    // step. Neither id is checked against the symbol or category map.
    SymbolIdList*& list = lists_[category];
    if (list == nullptr)
        list = new SymbolIdList();
    int index = -1;
    if (list->Find(symbol, 0, index))
        return false;
    list->Add(symbol);
    MarkPending(kListFile);
    return true;
}

HRESULT SymbolManager::AddSymbolToCategory(const GUID* pSymbolID, const GUID* pCategoryID) {
    ANNOVEX_MODULE_STATE();
    if (pSymbolID == nullptr || pCategoryID == nullptr)
        return E_POINTER;
    HRESULT result = S_OK;
    if (AddToList(*pSymbolID, *pCategoryID))
        result = WriteIfOpen(kListFile);
    // Every symbol put in a category also belongs to "All Symbols". This runs even when the first
    // list already had the symbol, but the result reports only the write for the requested
    // category.
    if (*pCategoryID != kAllSymbolsCategoryId && AddToList(*pSymbolID, kAllSymbolsCategoryId))
        WriteIfOpen(kListFile);
    return result;
}

HRESULT SymbolManager::DeleteSymbolFromCategory(const GUID* pSymbolID, const GUID* pCategoryID) {
    ANNOVEX_MODULE_STATE();
    if (pSymbolID == nullptr || pCategoryID == nullptr)
        return E_POINTER;
    // Membership of "All Symbols" stands for being in the library, so leaving it deletes the
    // symbol and takes it out of every other list.
    if (*pCategoryID == kAllSymbolsCategoryId) {
        RemoveSymbolRecord(*pSymbolID);
        return S_OK;
    }
    const auto list = lists_.find(*pCategoryID);
    int index = -1;
    if (list != lists_.end() && list->second->Find(*pSymbolID, 0, index))
        list->second->RemoveAt(index, 1);
    MarkPending(kListFile);
    return S_OK;
}

HRESULT SymbolManager::GetCategories(DWORD* pdwNumCategories, CategoryStruct** ppCategoryList) {
    ANNOVEX_MODULE_STATE();
    if (pdwNumCategories == nullptr)
        return E_POINTER;
    const DWORD count = static_cast<DWORD>(categories_.size());
    // With three categories and room for two, nothing is copied, *pdwNumCategories becomes 3 and
    // the call fails, so the caller can retry with a larger array. The records copied out still
    // belong to the manager.
    if (ppCategoryList != nullptr && *pdwNumCategories < count) {
        *pdwNumCategories = count;
        return E_FAIL;
    }
    *pdwNumCategories = count;
    if (ppCategoryList != nullptr) {
        for (const auto& [id, record] : categories_)
            *ppCategoryList++ = record;
    }
    return S_OK;
}

HRESULT SymbolManager::GetSymbolsInCategory(const GUID* pCategoryID, DWORD* pdwNumImages,
                                            SymbolIdList** ppSymbolVec) {
    ANNOVEX_MODULE_STATE();
    if (ppSymbolVec != nullptr)
        *ppSymbolVec = nullptr;
    if (pCategoryID == nullptr || pdwNumImages == nullptr)
        return E_POINTER;
    // CreateCategory makes no list, so a new category gives E_INVALIDARG until its first symbol is
    // added. The list handed out is the manager's own, not a copy.
    const auto list = lists_.find(*pCategoryID);
    if (list == lists_.end())
        return E_INVALIDARG;
    *pdwNumImages = static_cast<DWORD>(list->second->GetCount());
    if (ppSymbolVec != nullptr)
        *ppSymbolVec = list->second;
    return S_OK;
}

HRESULT SymbolManager::GetSymbol(const GUID* pSymbolID, SymbolStruct** ppSymbolStruct) {
    ANNOVEX_MODULE_STATE();
    if (ppSymbolStruct != nullptr)
        *ppSymbolStruct = nullptr;
    if (pSymbolID == nullptr || ppSymbolStruct == nullptr)
        return E_POINTER;
    const auto found = symbols_.find(*pSymbolID);
    if (found == symbols_.end())
        return E_FAIL;
    *ppSymbolStruct = found->second;
    return S_OK;
}

HRESULT SymbolManager::GetDirtyFlag(LONG* pbDirtyFlag) {
    ANNOVEX_MODULE_STATE();
    if (pbDirtyFlag == nullptr)
        return E_POINTER;
    *pbDirtyFlag = AnyPending() ? 1 : 0;
    return S_OK;
}

// Hands out the live map, as the next two methods do. Changes made through it set no pending flag,
// so a close alone would not save them.
HRESULT SymbolManager::GetSymbolIndex(SymbolIndex** ppSymbolIndex) {
    ANNOVEX_MODULE_STATE();
    if (ppSymbolIndex == nullptr)
        return E_POINTER;
    *ppSymbolIndex = &symbols_;
    return S_OK;
}

HRESULT SymbolManager::GetCategoryIndex(CategoryIndex** ppCategoryIndex) {
    ANNOVEX_MODULE_STATE();
    if (ppCategoryIndex == nullptr)
        return E_POINTER;
    *ppCategoryIndex = &categories_;
    return S_OK;
}

HRESULT SymbolManager::GetCatToSymIndex(CatToSymbolIndex** ppCatToSymIndex) {
    ANNOVEX_MODULE_STATE();
    if (ppCatToSymIndex == nullptr)
        return E_POINTER;
    *ppCatToSymIndex = &lists_;
    return S_OK;
}

HRESULT SymbolManager::ShowSymbolManagerDialog() {
    ANNOVEX_MODULE_STATE();
    return E_NOTIMPL;
}

HRESULT SymbolManager::ChooseSymbols(ULONG* pulSymbolCnt, SymbolStruct*** ppSymbolStruct) {
    ANNOVEX_MODULE_STATE();
    if (pulSymbolCnt != nullptr)
        *pulSymbolCnt = 0;
    if (ppSymbolStruct != nullptr)
        *ppSymbolStruct = nullptr;
    return E_NOTIMPL;
}

void SymbolManager::EnsureAllSymbols() {
    // Only a missing record is made, so a stored one keeps its name and picture. The pending mark
    // makes Open, which calls this after reading the three files, save the new record at once.
    if (categories_.find(kAllSymbolsCategoryId) == categories_.end()) {
        PutCategory(symbols::MakeAllSymbolsRecord());
        MarkPending(kCategoryFile);
    }
}
