// A resource module made the one resources load from while a test runs: Use loads it (or takes
// one already loaded) and sets it as the resource handle; Restore, or the end of the scope, puts
// the handle before it back and frees the module.
#pragma once

#include "platform/loader/Module.h"
#include "platform/mfc/AppModule.h"

class ResourceModuleScope {
public:
    ResourceModuleScope() = default;
    ~ResourceModuleScope() { Restore(); }
    ResourceModuleScope(const ResourceModuleScope&) = delete;
    ResourceModuleScope& operator=(const ResourceModuleScope&) = delete;

    // Loads the module at `path`, with LoadLibraryExA's flags (LOAD_LIBRARY_AS_DATAFILE); false
    // when it does not load (and nothing changes).
    bool Use(const char* path, DWORD flags = 0) {
        return Use(LoadLibraryExA(path, nullptr, flags));
    }
    // Takes a module already loaded, to free at the end; false for none.
    bool Use(HMODULE module) {
        Restore();
        if (module == nullptr)
            return false;
        module_ = module;
        previous_ = AfxGetResourceHandle();
        AfxSetResourceHandle(module_);
        return true;
    }
    void Restore() {
        if (module_ == nullptr)
            return;
        AfxSetResourceHandle(previous_);
        FreeLibrary(module_);
        module_ = nullptr;
    }
    HMODULE Module() const { return module_; }

private:
    HMODULE module_ = nullptr;
    HINSTANCE previous_ = nullptr;
};
