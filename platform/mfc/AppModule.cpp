// Module state, application object and the DLL entry of the MFC-style layer.
#include "platform/mfc/AppModule.h"

#include "platform/resources/Resources.h"

// Keeps the application object, handles and object count of a module, and lets a thread work on
// another module's state for a while. The accessors go through AfxGetModuleState, which prefers
// the state switched in on the thread and falls back to the static one. CWinApp registers itself
// in the static state, and AfxDllMain later finds it there, so the object must exist before the
// attach for InitInstance to run.
AFX_MODULE_STATE* AfxGetStaticModuleState() {
    static AFX_MODULE_STATE state;
    return &state;
}

namespace {

AFX_MODULE_STATE*& CurrentState() {
    thread_local AFX_MODULE_STATE* current = nullptr;
    return current;
}

}  // namespace

AFX_MODULE_STATE* AfxGetModuleState() {
    AFX_MODULE_STATE* current = CurrentState();
    return current ? current : AfxGetStaticModuleState();
}

// Remembers the state in effect before the switch, null included, so nested holders unwind to the
// right one when destroyed in reverse order.
AFX_MAINTAIN_STATE2::AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* state) : previous_(CurrentState()) {
    CurrentState() = state;
}

AFX_MAINTAIN_STATE2::~AFX_MAINTAIN_STATE2() {
    CurrentState() = previous_;
}

CWinApp::CWinApp(LPCSTR appName) : m_pszAppName(appName) {
    AfxGetStaticModuleState()->m_pCurrentWinApp = this;
}

CWinApp::~CWinApp() {
    AFX_MODULE_STATE* state = AfxGetStaticModuleState();
    // A later application object may have taken the place; its registration is left alone.
    if (state->m_pCurrentWinApp == this)
        state->m_pCurrentWinApp = nullptr;
}

CWinApp* AfxGetApp() {
    return AfxGetModuleState()->m_pCurrentWinApp;
}

HINSTANCE AfxGetInstanceHandle() {
    return AfxGetModuleState()->m_hCurrentInstanceHandle;
}

HINSTANCE AfxGetResourceHandle() {
    return AfxGetModuleState()->m_hCurrentResourceHandle;
}

void AfxSetResourceHandle(HINSTANCE resources) {
    AfxGetModuleState()->m_hCurrentResourceHandle = resources;
}

namespace {

template <typename Name, typename Find>
HINSTANCE FindResourceHandle(Name name, Name type, Find find) {
    const HINSTANCE resources = AfxGetResourceHandle();
    if (resources != nullptr && find(resources, name, type) != nullptr) {
        return resources;
    }
    const HINSTANCE own = AfxGetInstanceHandle();
    // The second search is skipped when both handles name the same module, since the first has
    // already failed there.
    if (own != nullptr && own != resources && find(own, name, type) != nullptr) {
        return own;
    }
    return resources;
}

}  // namespace

HINSTANCE AfxFindResourceHandle(LPCSTR name, LPCSTR type) {
    return FindResourceHandle(name, type, FindResourceA);
}

HINSTANCE AfxFindResourceHandle(LPCWSTR name, LPCWSTR type) {
    return FindResourceHandle(name, type, FindResourceW);
}

HINSTANCE AfxLoadLibrary(LPCSTR fileName) {
    return LoadLibraryA(fileName);
}

BOOL AfxFreeLibrary(HINSTANCE module) {
    return FreeLibrary(module);
}

// Counts in the state in effect on this thread, so the matching unlock must run under the same
// state.
void AfxOleLockApp() {
    ++AfxGetModuleState()->m_nObjectCount;
}

void AfxOleUnlockApp() {
    --AfxGetModuleState()->m_nObjectCount;
}

HRESULT AfxDllCanUnloadNow() {
    return AfxGetModuleState()->m_nObjectCount <= 0 ? S_OK : S_FALSE;
}

BOOL AfxDllMain(HINSTANCE instance, DWORD reason) {
    AFX_MODULE_STATE* state = AfxGetStaticModuleState();
    // InitInstance and ExitInstance run with the module's own state in effect, whatever the
    // calling thread had switched to.
    AFX_MANAGE_STATE(state);
    CWinApp* app = state->m_pCurrentWinApp;
    if (reason == DLL_PROCESS_ATTACH) {
        state->m_hCurrentInstanceHandle = instance;
        state->m_hCurrentResourceHandle = instance;
        if (!app)
            return TRUE;
        app->m_hInstance = instance;
        // A FALSE from here makes the loader send the detach, so ExitInstance also runs after a
        // failed InitInstance.
        return app->InitInstance();
    }
    if (reason == DLL_PROCESS_DETACH && app)
        app->ExitInstance();
    return TRUE;
}
