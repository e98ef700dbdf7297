// The MFC-style application object and module state of a regular DLL: CWinApp with its
// InitInstance and ExitInstance, the module state that holds the instance and resource
// handles (switched with AFX_MANAGE_STATE), the DLL entry that runs the application object
// in Windows' order, and the library helpers the module calls.
#pragma once

#include "platform/base/HResult.h"
#include "platform/loader/Module.h"

class CWinApp;

struct AFX_MODULE_STATE {
    HINSTANCE m_hCurrentInstanceHandle = nullptr;
    HINSTANCE m_hCurrentResourceHandle = nullptr;
    CWinApp* m_pCurrentWinApp = nullptr;
    LONG m_nObjectCount = 0;  // AfxOleLockApp and AfxOleUnlockApp
};

// The module's own state; each module built on this layer has one.
AFX_MODULE_STATE* AfxGetStaticModuleState();
// The state in effect on this thread (the module's own unless a caller switched it).
AFX_MODULE_STATE* AfxGetModuleState();

// Switches this thread to a module state for the holder's lifetime.
class AFX_MAINTAIN_STATE2 {
public:
    explicit AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* state);
    ~AFX_MAINTAIN_STATE2();
    AFX_MAINTAIN_STATE2(const AFX_MAINTAIN_STATE2&) = delete;
    AFX_MAINTAIN_STATE2& operator=(const AFX_MAINTAIN_STATE2&) = delete;

private:
    AFX_MODULE_STATE* previous_;
};
// One holder per line, so nested scopes may each switch without shadowing the outer one.
#define AFX_STATE_JOIN2(a, b) a##b
#define AFX_STATE_JOIN(a, b) AFX_STATE_JOIN2(a, b)
#define AFX_MANAGE_STATE(state) AFX_MAINTAIN_STATE2 AFX_STATE_JOIN(afxManageState_, __LINE__)(state)

class CWinApp {
public:
    // The application object of the module whose static state is current at construction.
    explicit CWinApp(LPCSTR appName = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance() { return 0; }

    HINSTANCE m_hInstance = nullptr;
    LPCSTR m_pszAppName = nullptr;
};

CWinApp* AfxGetApp();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE resources);
// The module that holds a resource: the resource handle's first, then the module's own; the
// resource handle when neither has it.
HINSTANCE AfxFindResourceHandle(LPCSTR name, LPCSTR type);
HINSTANCE AfxFindResourceHandle(LPCWSTR name, LPCWSTR type);

HINSTANCE AfxLoadLibrary(LPCSTR fileName);
BOOL AfxFreeLibrary(HINSTANCE module);

void AfxOleLockApp();
void AfxOleUnlockApp();
// S_OK when no object of the module's MFC side holds the module, otherwise S_FALSE.
HRESULT AfxDllCanUnloadNow();

// What the DLL entry of an MFC regular DLL does: on attach the module state takes the
// instance and the application object's InitInstance runs (its result is the entry's); on
// detach ExitInstance runs.
BOOL AfxDllMain(HINSTANCE instance, DWORD reason);
