// The MFC-style application object and module state: the DLL entry runs InitInstance with
// the module's handles set and ExitInstance on detach, AFX_MANAGE_STATE switches the state
// for a scope, and AfxDllCanUnloadNow follows the OLE lock count.
#include "platform/mfc/AppModule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Both hooks append to one list, so a single comparison shows which ran, how often and in what
// order.
class RecordingApp : public CWinApp {
public:
    BOOL InitInstance() override {
        steps.push_back("init");
        // Read during the call, since a check after the DLL entry returns could not show that the
        // handle was already set here.
        resourcesAtInit = AfxGetResourceHandle();
        return answer;
    }
    int ExitInstance() override {
        steps.push_back("exit");
        return 0;
    }
    std::vector<std::string> steps;
    HINSTANCE resourcesAtInit = nullptr;
    BOOL answer = TRUE;
};

// The marker's address gives a distinct, non-null handle that is only compared; the same marker
// yields the same handle again.
HINSTANCE FakeHandle(int& marker) {
    return reinterpret_cast<HINSTANCE>(&marker);
}

TEST(AppModuleTests, DllEntryRunsTheApplicationObjectInOrder) {
    RecordingApp app;
    // Constructing the object is enough to make it the current application, before any attach.
    EXPECT_EQ(AfxGetApp(), &app);
    int module = 0;
    EXPECT_TRUE(AfxDllMain(FakeHandle(module), DLL_PROCESS_ATTACH));
    EXPECT_EQ(app.m_hInstance, FakeHandle(module));
    EXPECT_EQ(app.resourcesAtInit, FakeHandle(module));
    EXPECT_EQ(AfxGetInstanceHandle(), FakeHandle(module));
    EXPECT_TRUE(AfxDllMain(FakeHandle(module), DLL_PROCESS_DETACH));
    EXPECT_EQ(app.steps, (std::vector<std::string>{"init", "exit"}));

    // The same object is attached again, now refusing: FALSE from InitInstance must become the
    // entry's own result.
    app.answer = FALSE;
    EXPECT_FALSE(AfxDllMain(FakeHandle(module), DLL_PROCESS_ATTACH));
}

TEST(AppModuleTests, ManageStateSwitchesForAScopeOnly) {
    int module = 0, resources = 0;
    AfxGetStaticModuleState()->m_hCurrentResourceHandle = FakeHandle(module);
    AFX_MODULE_STATE other;
    {
        AFX_MANAGE_STATE(&other);
        EXPECT_EQ(AfxGetModuleState(), &other);
        // Goes to whichever state is current, here other, so the static state keeps the handle of
        // module.
        AfxSetResourceHandle(FakeHandle(resources));
        EXPECT_EQ(other.m_hCurrentResourceHandle, FakeHandle(resources));
        {
            AFX_MANAGE_STATE(AfxGetStaticModuleState());
            EXPECT_EQ(AfxGetResourceHandle(), FakeHandle(module));
        }
        // Leaving the inner scope must bring back the state that was current before it, not the
        // static default.
        EXPECT_EQ(AfxGetModuleState(), &other);
    }
    EXPECT_EQ(AfxGetModuleState(), AfxGetStaticModuleState());
    EXPECT_EQ(AfxGetResourceHandle(), FakeHandle(module));
}

TEST(AppModuleTests, CanUnloadFollowsTheOleLocks) {
    // Needs a lock count of zero on entry, so a lock left held earlier in the process fails here.
    EXPECT_EQ(AfxDllCanUnloadNow(), S_OK);
    AfxOleLockApp();
    EXPECT_EQ(AfxDllCanUnloadNow(), S_FALSE);
    AfxOleUnlockApp();
    EXPECT_EQ(AfxDllCanUnloadNow(), S_OK);
}

}  // namespace
