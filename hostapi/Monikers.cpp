// File monikers (with their saved form) and the table of offered services.
#include "hostapi/Monikers.h"

#include <atomic>
#include <cstring>
#include <map>
#include <new>
#include <string>

#include "hostapi/HostDataClasses.h"
#include "platform/com/PersistMemory.h"

namespace {

// Makes reference-counted monikers that hold one file path each, and keeps a table of services by
// id. A moniker starts either in MkCreateMoniker with its path, or in NewEmptyDataMoniker without
// one, to be filled by Load. Both routes turn forward slashes into backslashes, which
// MkGetFilename relies on to split off the name. MkOfferService stores a service with a reference,
// and MkGetService queries the stored object; the moniker passed there plays no part in which
// service is found.
class FileMoniker final : public IZELDataMoniker, public IPersistMemory {
public:
    explicit FileMoniker(std::string path) : path_(std::move(path)) {}

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr)
            return E_POINTER;
        // Both bases derive from IUnknown, so the cast picks one; IUnknown must give the same
        // pointer on every query, as COM compares identity by it.
        if (IsEqualGUID(iid, IID_IUnknown) || IsEqualGUID(iid, IID_IZELDataMoniker)) {
            *object = static_cast<IZELDataMoniker*>(this);
        } else if (IsEqualGUID(iid, UuidOf<IPersistMemory>()) ||
                   IsEqualGUID(iid, UuidOf<IPersist>())) {
            *object = static_cast<IPersistMemory*>(this);
        } else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }
    STDMETHODIMP_(ULONG) Release() override {
        // The count is kept in a local because the object may be gone by the time it is returned.
        const ULONG left = --references_;
        if (left == 0)
            delete this;
        return left;
    }
    // The pointer leads into path_, so a later Load or InitNew can invalidate it.
    STDMETHODIMP_(LPCSTR) GetPath() override { return path_.c_str(); }

    // IPersistMemory: the saved form is the path, 8-bit, with its terminator.
    STDMETHODIMP GetClassID(CLSID* classId) override {
        if (classId == nullptr)
            return E_POINTER;
        *classId = CLSID_DataMoniker;
        return S_OK;
    }
    STDMETHODIMP IsDirty() override { return dirty_ ? S_OK : S_FALSE; }
    // The bytes are the caller's: the path is taken up to its terminator, which must lie
    // inside them; an empty path names no file.
    STDMETHODIMP Load(LPVOID memory, ULONG size) override {
        if (memory == nullptr)
            return E_POINTER;
        const char* text = static_cast<const char*>(memory);
        // The search stops at `size`, so an unterminated block is refused rather than read past; a
        // size of 0 finds nothing and fails too. path_ keeps its old value on either failure.
        const void* end = std::memchr(text, '\0', size);
        if (end == nullptr || end == text)
            return E_FAIL;
        path_.assign(text, static_cast<const char*>(end));
        for (char& c : path_) {
            if (c == '/')
                c = '\\';
        }
        dirty_ = false;
        return S_OK;
    }
    STDMETHODIMP Save(LPVOID memory, BOOL clearDirty, ULONG size) override {
        if (memory == nullptr)
            return E_POINTER;
        // The terminator needs its own byte: `C:\a.txt` has 8 characters, so a size of 8 is
        // refused and 9 is enough.
        if (size < path_.size() + 1)
            return E_INVALIDARG;
        std::memcpy(memory, path_.c_str(), path_.size() + 1);
        if (clearDirty)
            dirty_ = false;
        return S_OK;
    }
    STDMETHODIMP GetSizeMax(ULONG* size) override {
        if (size == nullptr)
            return E_POINTER;
        *size = static_cast<ULONG>(path_.size() + 1);
        return S_OK;
    }
    STDMETHODIMP InitNew() override {
        path_.clear();
        dirty_ = false;
        return S_OK;
    }

private:
    // Private, so that outside code can end a moniker's life only through Release.
    ~FileMoniker() = default;
    // Starts at one, the creator's reference, so a new moniker needs no AddRef.
    std::atomic<ULONG> references_{1};
    std::string path_;
    bool dirty_ = false;
};

// Orders ids by their raw bytes, which serves lookup only; the order has no meaning for a reader.
struct GuidLess {
    bool operator()(const GUID& a, const GUID& b) const {
        return std::memcmp(&a, &b, sizeof(GUID)) < 0;
    }
};

std::map<GUID, IUnknown*, GuidLess>& Services() {
    // Built on first use, so a service can be offered even while other static objects are still
    // being constructed.
    static std::map<GUID, IUnknown*, GuidLess> services;
    return services;
}

}  // namespace

HRESULT MkCreateMoniker(LPCSTR path, IZELDataMoniker** moniker) {
    if (moniker == nullptr)
        return E_POINTER;
    *moniker = nullptr;
    if (path == nullptr || *path == '\0')
        return E_INVALIDARG;
    std::string windows = path;
    for (char& c : windows) {
        if (c == '/')
            c = '\\';
    }
    *moniker = new (std::nothrow) FileMoniker(std::move(windows));
    return *moniker != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT NewEmptyDataMoniker(REFIID iid, void** object) {
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    FileMoniker* moniker = new (std::nothrow) FileMoniker(std::string());
    if (moniker == nullptr)
        return E_OUTOFMEMORY;
    // On success the count goes from 1 to 2 and the Release below leaves the caller's one. On
    // failure that Release takes it from 1 to 0 and frees the moniker, with *object null.
    const HRESULT result = moniker->QueryInterface(iid, object);
    moniker->Release();
    return result;
}

CZELString MkGetLocalCopyPath(IZELDataMoniker* moniker) {
    return moniker != nullptr ? CZELString(moniker->GetPath()) : CZELString();
}

CZELString MkGetFilename(IZELDataMoniker* moniker, int flag, int* kind) {
    if (kind != nullptr)
        *kind = 0;
    if (moniker == nullptr)
        return CZELString();
    CZELString path = moniker->GetPath();
    if (flag != 1)
        return path;
    // For `C:\a\b.txt` the last backslash is at index 4, so the name starts at 5: `b.txt`.
    return path.Mid(path.ReverseFind('\\') + 1);
}

CZELString MkGetDisplayName(IZELDataMoniker* moniker) {
    return MkGetLocalCopyPath(moniker);
}

HRESULT MkGetService(IZELDataMoniker* moniker, REFIID serviceId, void** service,
                     IUnknown** object) {
    if (service == nullptr)
        return E_POINTER;
    *service = nullptr;
    if (object != nullptr)
        *object = nullptr;
    if (moniker == nullptr)
        return E_INVALIDARG;
    const auto found = Services().find(serviceId);
    if (found == Services().end())
        return E_NOINTERFACE;
    const HRESULT result = found->second->QueryInterface(serviceId, service);
    // The moniker is handed out only along with a service, so a failed query leaves the caller no
    // reference to release.
    if (SUCCEEDED(result) && object != nullptr) {
        moniker->AddRef();
        *object = moniker;
    }
    return result;
}

CZELString MkGetServiceErrorMessage(IUnknown*) {
    return CZELString("The file could not be made available.");
}

void MkOfferService(REFIID serviceId, IUnknown* service) {
    auto& services = Services();
    const auto found = services.find(serviceId);
    if (found != services.end()) {
        // The table's reference to the earlier service is given back before its entry goes; with a
        // null service the work ends there.
        found->second->Release();
        services.erase(found);
    }
    if (service != nullptr) {
        service->AddRef();
        services[serviceId] = service;
    }
}
