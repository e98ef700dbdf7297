// Start and end of the module's life as the DLL entry runs them.
#include "module/ModuleApp.h"

#include <cstdlib>
#include <string>

#include "hostapi/ResModule.h"
#include "module/Edition.h"
#include "module/ObjectMap.h"
#include "module/ProductName.h"
#include "module/ServerModule.h"

CModuleApp theApp;

namespace {

// The resource module is a bundle of resources and is loaded as data: its name comes from the
// environment or the installation, and whatever other file stands there never runs.
HINSTANCE LoadResourceBundle(const char* fileName) {
    return LoadLibraryExA(fileName, nullptr, LOAD_LIBRARY_AS_DATAFILE);
}

// The resource module of this edition; null when there is none or it doesn't load.
HINSTANCE LoadResourceModule(HINSTANCE instance) {
    if (Edition().resourceModuleSource == ResourceModuleSource::ResModuleFileName) {
        char fileName[kFileNameBuffer] = {};
        if (GetResModuleFileName(instance, fileName, kFileNameBuffer) == 0)
            return nullptr;
        return LoadResourceBundle(fileName);
    }
    const char* resPath = std::getenv("ZEL_RESPATH");
    std::string fileName;
    if (!resPath || !ResourceModuleFileName(resPath, fileName))
        return nullptr;
    return LoadResourceBundle(fileName.c_str());
}

}  // namespace

BOOL CModuleApp::InitInstance() {
    _Module.Init(ModuleObjectMap(), m_hInstance, nullptr);
    // Fixed for this load: the registration writes under it and activation looks under it.
    _Module.ReadProductName();
    if (HINSTANCE resources = LoadResourceModule(m_hInstance)) {
        AfxSetResourceHandle(resources);
        // The earlier edition hands its resource module to MFC only; the current edition's
        // ATL resources (the registry scripts) come from it too.
        if (Edition().resourceModuleSource == ResourceModuleSource::ResPathVariable)
            _Module.m_hInstResource = resources;
    }
    return CWinApp::InitInstance();
}

int CModuleApp::ExitInstance() {
    _Module.Term();
    HINSTANCE resources = nullptr;
    if (_Module.m_hInstResource != _Module.m_hInst)
        resources = _Module.m_hInstResource;
    else if (AfxGetResourceHandle() != _Module.m_hInst)
        resources = AfxGetResourceHandle();
    if (resources) {
        AfxSetResourceHandle(_Module.m_hInst);
        _Module.m_hInstResource = _Module.m_hInst;
        AfxFreeLibrary(resources);
    }
    return CWinApp::ExitInstance();
}
