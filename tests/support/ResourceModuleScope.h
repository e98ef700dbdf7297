// A resource module made the one resources load from while a test runs: loaded (or handed
// over), set as the resource handle, and on leaving the handle before it put back and the
// module freed.
#pragma once

#include "platform/loader/Module.h"
#include "platform/mfc/AppModule.h"

class ResourceModuleScope {
public:
    // Loads the module at `path`, with LoadLibraryExA's flags (LOAD_LIBRARY_AS_DATAFILE).
    explicit ResourceModuleScope(const char* path, DWORD flags = 0)
        : ResourceModuleScope(LoadLibraryExA(path, nullptr, flags)) {}
    // Takes a module already loaded; a null one changes nothing.
    explicit ResourceModuleScope(HMODULE module) : module_(module) {
        if (module_ == nullptr)
            return;
        previous_ = AfxGetResourceHandle();
        AfxSetResourceHandle(module_);
    }
    ~ResourceModuleScope() {
        if (module_ == nullptr)
            return;
        AfxSetResourceHandle(previous_);
        FreeLibrary(module_);
    }
    ResourceModuleScope(const ResourceModuleScope&) = delete;
    ResourceModuleScope& operator=(const ResourceModuleScope&) = delete;

    // Whether the module loaded (tests assert it before they use it).
    bool Loaded() const { return module_ != nullptr; }
    HMODULE Module() const { return module_; }

private:
    HMODULE module_ = nullptr;
    HINSTANCE previous_ = nullptr;
};
