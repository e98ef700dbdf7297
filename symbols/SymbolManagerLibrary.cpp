// The symbol manager's work on the library folder beyond its index files: building a library
// that has none from the installation's default one, making symbols from files and categories
// from folders, and moving the library to another folder.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "hostapi/HostDataClasses.h"
#include "hostapi/ZAfxMessageBox.h"
#include "hostapi/ZELComCreate.h"
#include "hostapi/host/DataAccess.h"
#include "image/core/ImageHandle.h"
#include "image/core/ImageTypes.h"
#include "module/common/ModuleState.h"
#include "module/common/ModuleStrings.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/kernel/Directories.h"
#include "platform/kernel/Environment.h"
#include "platform/kernel/FileSearch.h"
#include "platform/mfc/GdiClasses.h"
#include "platform/user/Cursor.h"
#include "platform/user/MessageBox.h"
#include "res/resource.h"
#include "symbols/SymbolManager.h"
#include "symbols/SymbolRecords.h"
#include "symbols/dib/SymbolPicture.h"

namespace {

bool Exists(const std::string& path) {
    _stat_record status{};
    return _stat(path.c_str(), &status) == 0;
}

// The last path element without its extension (the title of the file itself, whatever dots
// the folders hold).
std::string FileTitle(const std::string& path) {
    std::string name = path.substr(path.find_last_of("\\/") + 1);
    const std::string::size_type dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.resize(dot);
    return name;
}

std::string Environment(LPCSTR name) {
    char value[4096] = {};
    const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    return length > 0 && length < sizeof value ? std::string(value, length) : std::string();
}

// The wait cursor while a file is imported; the previous one comes back on every return.
class WaitCursor {
public:
    WaitCursor() : previous_(SetCursor(LoadCursorA(nullptr, IDC_WAIT))) {}
    ~WaitCursor() { SetCursor(previous_); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    HCURSOR previous_;
};

// One open folder search of the build's walk: its next entry, the folder it lists and the
// category its files go to (none for the top folder).
struct FolderSearch {
    HANDLE search = INVALID_HANDLE_VALUE;
    WIN32_FIND_DATAA next{};
    std::string folder;
    std::unique_ptr<GUID> category;
};

// The folder and any of its parents that are missing.
bool MakeFolders(const std::string& path) {
    if (Exists(path))
        return true;
    const std::string::size_type slash = path.find_last_of("\\/");
    if (slash != std::string::npos && slash > 0 && !MakeFolders(path.substr(0, slash)))
        return false;
    return CreateDirectoryA(path.c_str(), nullptr) != FALSE || Exists(path);
}

// Every regular file of one folder into another, overwriting; the first failure ends it.
HRESULT CopyFolderFiles(const std::string& from, const std::string& to) {
    WIN32_FIND_DATAA entry{};
    HANDLE search = FindFirstFileA((from + "\\*.*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return S_OK;
    HRESULT result = S_OK;
    do {
        if ((entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) !=
            0)
            continue;
        const std::string name = entry.cFileName;
        if (!CopyFileA((from + "\\" + name).c_str(), (to + "\\" + name).c_str(), FALSE))
            result = E_FAIL;
    } while (SUCCEEDED(result) && FindNextFileA(search, &entry));
    FindClose(search);
    return result;
}

}  // namespace

BOOL IsSupportedImageFile(LPCSTR path) {
    return path != nullptr && IsSupportedImageType(GetImageTypeFromName(path)) ? TRUE : FALSE;
}

HRESULT SymbolManager::EnsureLibrary() {
    const bool categories = Exists(IndexPath(kCategoryFile));
    if (categories)
        return S_OK;
    // One lost file must never make a default library replace the other two.
    if (Exists(IndexPath(kSymbolFile)) || Exists(IndexPath(kListFile)))
        return E_FAIL;
    CloseRecords();
    PutCategory(symbols::MakeAllSymbolsRecord());
    const std::string install = Environment("ZEL_INSTALL");
    if (install.empty())
        return E_FAIL;
    building_ = true;
    thumbnailerReported_ = false;
    const std::string source = install + "\\etc\\SymbolLibrary";
    std::vector<FolderSearch> stack;
    FolderSearch root{};
    root.search = FindFirstFileA((source + "\\*.*").c_str(), &root.next);
    root.folder = source;
    if (root.search != INVALID_HANDLE_VALUE)
        stack.push_back(std::move(root));
    while (!stack.empty()) {
        FolderSearch pair = std::move(stack.back());
        stack.pop_back();
        WIN32_FIND_DATAA entry = pair.next;
        do {
            const std::string name = entry.cFileName;
            const std::string path = pair.folder + "\\" + name;
            if ((entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
                continue;  // a link may lead back up the tree
            if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                if (name == "." || name == "..")
                    continue;
                GUID* category = nullptr;
                if (FAILED(CreateCategoryFromFolder(name.c_str(), &category)) ||
                    category == nullptr)
                    continue;
                FolderSearch inner{};
                inner.category.reset(category);
                inner.folder = path;
                inner.search = FindFirstFileA((path + "\\*.*").c_str(), &inner.next);
                if (inner.search != INVALID_HANDLE_VALUE)
                    stack.push_back(std::move(inner));
                continue;
            }
            GUID* symbol = nullptr;
            if (ImportFileAsSymbol(path.c_str(), &symbol) == S_OK && symbol != nullptr &&
                pair.category != nullptr) {
                AddToList(*symbol, *pair.category);
                if (*pair.category != kAllSymbolsCategoryId)
                    AddToList(*symbol, kAllSymbolsCategoryId);
            }
            delete symbol;
        } while (FindNextFileA(pair.search, &entry));
        FindClose(pair.search);
    }
    building_ = false;
    return SaveIndices();
}

HRESULT SymbolManager::CreateCategoryFromFolder(LPCSTR name, GUID** id) {
    if (id == nullptr)
        return E_POINTER;
    *id = nullptr;
    auto image = std::make_unique<CBitmap>();
    if (!image->LoadBitmap(IDB_DEFAULT_CATEGORY))
        return E_FAIL;
    GUID made{};
    const HRESULT result = NewId(made);
    if (FAILED(result))
        return result;
    PutCategory(
        new CategoryStruct{made, new CZELString(name != nullptr ? name : ""), image.release()});
    MarkPending(kCategoryFile);
    *id = new GUID(made);
    return S_OK;
}

HRESULT SymbolManager::NewId(GUID& id) {
    IGuidGenerator* generator = nullptr;
    HRESULT result = ZELCoCreateInstance(CLSID_GuidGenerator, nullptr, CLSCTX_INPROC_SERVER,
                                         IID_PPV_ARGS(&generator));
    if (FAILED(result))
        return result;
    if (generator == nullptr)
        return E_FAIL;
    result = generator->CreateGuid(&id);
    generator->Release();
    return result;
}

HRESULT SymbolManager::ImportFileAsSymbol(LPCSTR path, GUID** id) {
    if (id == nullptr)
        return E_POINTER;
    *id = nullptr;
    if (path == nullptr)
        return E_INVALIDARG;
    if (libraryPath_.IsEmpty())
        return E_FAIL;
    WaitCursor wait;
    IZELDataMoniker* moniker = nullptr;
    HRESULT result = MkCreateMoniker(path, &moniker);
    if (FAILED(result))
        return result;
    IQASClient* client = nullptr;
    if (FAILED(MkGetService(moniker, UuidOf<IQASClient>(), reinterpret_cast<void**>(&client),
                            nullptr)) ||
        client == nullptr) {
        ZAfxMessageBox(static_cast<UINT>(IDS_NO_QAS_SERVICE), 0);
        moniker->Release();
        return E_FAIL;
    }
    result = client->MakeAvailable(moniker, 1, 0);
    if (FAILED(result)) {
        ZAfxMessageBox(MkGetServiceErrorMessage(client), 0);
        client->Release();
        moniker->Release();
        return E_FAIL;
    }
    client->Release();
    const std::string local = static_cast<LPCSTR>(MkGetLocalCopyPath(moniker));
    if (local.empty() || !IsSupportedImageFile(local.c_str())) {
        // Files that are not pictures need the installation's thumbnailer, which this
        // platform cannot start: no symbol, and the message once per build.
        if (!local.empty() && !(building_ && thumbnailerReported_))
            ZAfxMessageBox(static_cast<UINT>(IDS_THUMBNAILER_NOT_STARTED), MB_TASKMODAL);
        thumbnailerReported_ = building_;
        moniker->Release();
        return S_FALSE;
    }
    GUID made{};
    result = NewId(made);
    if (FAILED(result)) {
        moniker->Release();
        return result;
    }
    auto bitmap = std::make_unique<CBitmap>();
    HDC screen = CreateCompatibleDC(nullptr);
    CDC* dc = CDC::FromHandle(screen);
    if (!symbols::LoadImageAsBitmap(bitmap.get(), local.c_str(), dc))
        bitmap->LoadBitmap(IDB_SYMBOL_FRAME);  // a picture for lists and the index file
    CDC::ForgetTemporary(screen);
    DeleteDC(screen);
    SymbolStruct* record = new SymbolStruct{
        made, 1, moniker, nullptr, new CZELString(FileTitle(local).c_str()), bitmap.release()};
    if (!symbols_.emplace(made, record).second) {
        symbols::FreeSymbolRecord(record);
        return E_FAIL;
    }
    MarkPending(kSymbolFile);
    *id = new GUID(made);
    return S_OK;
}

HRESULT SymbolManager::MoveLibrary(IZELDataMoniker* pOldLocation, IZELDataMoniker* pNewLocation) {
    ANNOVEX_MODULE_STATE();
    if (pOldLocation == nullptr || pNewLocation == nullptr)
        return E_POINTER;
    // What is in memory belongs to the old folder: saved there when it was open, then let go.
    CloseRecords();
    const std::string target = static_cast<LPCSTR>(MkGetLocalCopyPath(pNewLocation));
    if (target.empty())
        return E_INVALIDARG;
    const std::string old = static_cast<LPCSTR>(libraryPath_);
    HRESULT result = MakeFolders(target) ? S_OK : E_FAIL;
    const std::string at = target + "\\";
    const bool holdsLibrary =
        Exists(at +
               static_cast<LPCSTR>(module_common::LoadModuleString(IDS_CATEGORY_INDEX_FILE))) ||
        Exists(at + static_cast<LPCSTR>(module_common::LoadModuleString(IDS_SYMBOL_INDEX_FILE))) ||
        Exists(at +
               static_cast<LPCSTR>(module_common::LoadModuleString(IDS_CATTOSYMBOL_INDEX_FILE)));
    // A folder without a library gets a copy of the old one (none when there was no old one).
    if (SUCCEEDED(result) && !holdsLibrary && !old.empty()) {
        result = CopyFolderFiles(old, target);
        if (SUCCEEDED(result) && Exists(old + "\\Images")) {
            result = MakeFolders(target + "\\Images") ? S_OK : E_FAIL;
            if (SUCCEEDED(result))
                result = CopyFolderFiles(old + "\\Images", target + "\\Images");
        }
    }
    if (SUCCEEDED(result)) {
        moved_ = 1;
        libraryPath_ = target.c_str();
        result = Open();
        if (SUCCEEDED(result))
            return result;
    }
    // The library stays where it was.
    FreeAllRecords();
    open_ = 0;
    moved_ = 0;
    libraryPath_ = old.c_str();
    if (!old.empty())
        Open();
    return result;
}
