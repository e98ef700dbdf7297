// The markup manager's connection to the running symbol manager: made on first need and
// pointed at the library folder (by default "SymbolLibrary" in the user's documents), its
// dialog, and the index files written when the manager goes.
#include "markup/AnnovexManager.h"
#include "module/common/RunningServices.h"
#include "platform/kernel/Directories.h"
#include "platform/loader/Module.h"
#include "platform/shell/DocumentsFolder.h"

using module_common::RunningService;

namespace {

// The library folder a manager without a folder setting uses; empty when the documents folder
// cannot be had.
CZELString DefaultLibraryFolder() {
    char documents[MAX_PATH] = {};
    if (FAILED(SHGetFolderPath(nullptr, CSIDL_PERSONAL | CSIDL_FLAG_CREATE, nullptr,
                               SHGFP_TYPE_CURRENT, documents)) ||
        documents[0] == '\0') {
        return {};
    }
    return CZELString(documents) + "\\SymbolLibrary";
}

}  // namespace

HRESULT AnnovexManager::ConnectSymbolLibrary() {
    if (symbolManager_) {
        return S_OK;
    }
    CComPtr<ISymbolManager> manager;
    const HRESULT found = RunningService(objectBroker_, CLSID_SymbolManager, manager, E_FAIL);
    if (FAILED(found)) {
        return found;
    }
    CZELString& folder = symbols_.symbolLibraryFolder;
    if (folder.IsEmpty()) {
        folder = DefaultLibraryFolder();
    }
    // Without a folder the manager stays unconnected, so a later call tries again.
    if (folder.IsEmpty()) {
        return E_FAIL;
    }
    // An existing folder is fine, and a folder that cannot be made is the library's to report.
    CreateDirectory(folder, nullptr);
    CreateDirectory(folder + "\\Images", nullptr);
    manager->SetLibraryPath(folder);
    symbolManager_ = manager;
    return found;
}

HRESULT AnnovexManager::ShowSymbolManager() {
    ConnectSymbolLibrary();
    if (!symbolManager_) {
        return S_OK;
    }
    return symbolManager_->ShowSymbolManagerDialog();
}

void AnnovexManager::ReleaseSymbolManager() {
    if (!symbolManager_) {
        return;
    }
    LONG dirty = 0;
    if (SUCCEEDED(symbolManager_->GetDirtyFlag(&dirty)) && dirty != 0) {
        symbolManager_->WriteIndiciesToDisk();
    }
    symbolManager_.Release();
}
