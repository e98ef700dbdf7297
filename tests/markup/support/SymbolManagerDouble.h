// A double of the running symbol manager as the markup manager meets it: it records the library
// path it is given, its dirty flag and index writes, and refuses everything else (the symbol
// library's own tests cover the real one).
#pragma once

#include <string>

#include "host/HostObject.h"
#include "host/StandInHost.h"
#include "hostapi/module/SymbolManager.h"
#include "module/ClassIds.h"

namespace markup_testing {

// Stands in for a symbol manager by keeping a path and a dirty flag in memory. RunIn makes it
// reachable through the host's broker, after which callers use it by interface while the test
// reads and sets its public fields directly. Each modelled method passes through Enter first, so a
// planned failure returns before any field or output changes.
#define SYMBOL_UNMODELLED(name, params) \
    HRESULT name params override {      \
        return Unmodelled(#name);       \
    }

class SymbolManagerDouble : public host::HostObject<ISymbolManager> {
public:
    explicit SymbolManagerDouble(host::HostContext& context)
        : HostObject(context, "SymbolManager") {}

    // A test sets this to make the manager look unsaved; a successful WriteIndiciesToDisk puts it
    // back to 0.
    LONG dirty = 0;
    std::string libraryPath;

    // Registered with the host's broker as its running symbol manager.
    void RunIn(host::StandInHost& host) {
        // The handle links the two registrations: AddObject ties it to this object's identity, and
        // AddRunning ties the class id to the same handle. The broker is given this very object,
        // so the double must outlive its use by the host.
        const ULONG handle = host.Broker().NewHandle("SymbolManager");
        host.Broker().AddObject(handle, Identity());
        host.Broker().AddRunning(CLSID_SymbolManager, handle);
    }

    HRESULT SetLibraryPath(LPCSTR path) override {
        if (auto failure = Enter("SetLibraryPath", host::Text{path})) {
            return *failure;
        }
        // The text is copied, so the caller's buffer may go away afterwards. After a planned
        // failure the previous path remains.
        libraryPath = path;
        return S_OK;
    }
    HRESULT GetDirtyFlag(LONG* flag) override {
        if (auto failure = Enter("GetDirtyFlag")) {
            return *failure;
        }
        *flag = dirty;
        return S_OK;
    }
    HRESULT WriteIndiciesToDisk() override {
        if (auto failure = Enter("WriteIndiciesToDisk")) {
            return *failure;
        }
        // Nothing is written to disk; clearing the flag is the whole effect. With dirty at 1, a
        // planned failure leaves it at 1, and a success makes GetDirtyFlag answer 0.
        dirty = 0;
        return S_OK;
    }
    HRESULT ShowSymbolManagerDialog() override {
        if (auto failure = Enter("ShowSymbolManagerDialog")) {
            return *failure;
        }
        // No dialog opens, so a test cannot block here; the call entered above is the only trace.
        return S_OK;
    }
    // These answer through Unmodelled and leave their output arguments untouched, so a caller must
    // not read them afterwards.
    SYMBOL_UNMODELLED(GetLibraryPath, (ULONG*, LPSTR))
    SYMBOL_UNMODELLED(OpenLibrary, ())
    SYMBOL_UNMODELLED(CloseLibrary, ())
    SYMBOL_UNMODELLED(MoveLibrary, (IZELDataMoniker*, IZELDataMoniker*))
    SYMBOL_UNMODELLED(AddSymbolToLibrary, (SymbolStruct*))
    SYMBOL_UNMODELLED(DeleteSymbolFromLibrary, (const GUID*))
    SYMBOL_UNMODELLED(CreateCategory, (CategoryStruct*))
    SYMBOL_UNMODELLED(DeleteCategory, (const GUID*))
    SYMBOL_UNMODELLED(RenameCategory, (const GUID*, LPCSTR))
    SYMBOL_UNMODELLED(AddSymbolToCategory, (const GUID*, const GUID*))
    SYMBOL_UNMODELLED(DeleteSymbolFromCategory, (const GUID*, const GUID*))
    SYMBOL_UNMODELLED(GetCategories, (DWORD*, CategoryStruct**))
    SYMBOL_UNMODELLED(GetSymbolsInCategory, (const GUID*, DWORD*, SymbolIdList**))
    SYMBOL_UNMODELLED(GetSymbol, (const GUID*, SymbolStruct**))
    SYMBOL_UNMODELLED(ReadSymbolIndexFromDisk, ())
    SYMBOL_UNMODELLED(WriteSymbolIndexToDisk, ())
    SYMBOL_UNMODELLED(ReadCategoryIndexFromDisk, ())
    SYMBOL_UNMODELLED(WriteCategoryIndexToDisk, ())
    SYMBOL_UNMODELLED(ReadCategoryToSymbolIndexFromDisk, ())
    SYMBOL_UNMODELLED(WriteCategoryToSymbolIndexToDisk, ())
    SYMBOL_UNMODELLED(GetSymbolIndex, (SymbolIndex**))
    SYMBOL_UNMODELLED(GetCategoryIndex, (CategoryIndex**))
    SYMBOL_UNMODELLED(GetCatToSymIndex, (CatToSymbolIndex**))
    SYMBOL_UNMODELLED(ChooseSymbols, (ULONG*, SymbolStruct***))
};

#undef SYMBOL_UNMODELLED

}  // namespace markup_testing
