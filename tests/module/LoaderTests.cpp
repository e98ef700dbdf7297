// LoadLibrary over dlopen: DllMain after the static objects are built and before they go,
// one attach and one detach however often the module is loaded, a refused attach unloads,
// Windows-form file names, and the built-in system libraries.
#include "platform/loader/Module.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "platform/atl/ComModule.h"
#include "platform/com/Activation.h"
#include "platform/kernel/LastError.h"
#include "platform/typelib/TypeLib.h"
#include "tests/support/TempFolder.h"

namespace {

class LoaderTests : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ANNOVEX_PROBE_LOG", folder_.File("log").c_str(), 1);
        unsetenv("ANNOVEX_PROBE_REFUSE");
        probe_ = folder_.Copy(ANNOVEX_LOADER_PROBE, "LoaderProbe.dll");
    }
    void TearDown() override {
        unsetenv("ANNOVEX_PROBE_LOG");
        unsetenv("ANNOVEX_PROBE_REFUSE");
    }
    TempFolder folder_;
    std::string probe_;
};

TEST_F(LoaderTests, DllMainRunsInWindowsOrderOncePerLoad) {
    HMODULE first = LoadLibraryA(probe_.c_str());
    ASSERT_NE(first, nullptr);
    // Loading again, by a Windows-form name, is the same module and no second attach.
    std::string windowsName = probe_;
    for (char& c : windowsName)
        c = c == '/' ? '\\' : c;
    HMODULE second = LoadLibraryA(windowsName.c_str());
    EXPECT_EQ(second, first);
    EXPECT_EQ(folder_.Read("log"), "construct\nattach\n");

    auto answer = ProcAs<int (*)()>(GetProcAddress(first, "ProbeAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(GetProcAddress(first, "NoSuchExport"), nullptr);

    char name[MAX_PATH] = {};
    DWORD length = GetModuleFileNameA(first, name, MAX_PATH);
    EXPECT_EQ(std::string(name, length), windowsName);
    char shortName[8] = {};
    EXPECT_EQ(GetModuleFileNameA(first, shortName, 8), 7u);
    EXPECT_EQ(std::string(shortName), windowsName.substr(0, 7));

    EXPECT_TRUE(FreeLibrary(second));
    EXPECT_EQ(folder_.Read("log"), "construct\nattach\n");
    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_EQ(folder_.Read("log"), "construct\nattach\ndetach\ndestruct\n");
    EXPECT_FALSE(FreeLibrary(first));
}

TEST_F(LoaderTests, RefusedAttachIsDetachedAndUnloaded) {
    setenv("ANNOVEX_PROBE_REFUSE", "1", 1);
    EXPECT_EQ(LoadLibraryA(probe_.c_str()), nullptr);
    EXPECT_EQ(folder_.Read("log"), "construct\nattach\ndetach\ndestruct\n");
}

constexpr CLSID kHostClass = {0x0BADF00D, 0x1, 0x2, {1, 2, 3, 4, 5, 6, 7, 8}};

class HostObject : public IUnknown,
                   public CComObjectRootEx<CComSingleThreadModel>,
                   public CComCoClass<HostObject, &kHostClass> {
public:
    BEGIN_COM_MAP(HostObject)
    COM_INTERFACE_ENTRY(IUnknown)
    END_COM_MAP()
};

// A module has its own copy of the platform, yet creates the class objects its program
// registered: LoadLibrary binds it to the program's process-wide state.
TEST_F(LoaderTests, ModulesCreateTheClassesTheirProgramRegistered) {
    HMODULE probe = LoadLibraryA(folder_.Copy(ANNOVEX_BINDING_PROBE, "BindingProbe.dll").c_str());
    ASSERT_NE(probe, nullptr);
    auto create = ProcAs<HRESULT (*)(const CLSID*)>(GetProcAddress(probe, "ProbeCreate"));
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(create(&kHostClass), REGDB_E_CLASSNOTREG);
    IUnknown* factory = nullptr;
    ASSERT_EQ(
        HostObject::CreateClassFactory(nullptr, IID_IUnknown, reinterpret_cast<void**>(&factory)),
        S_OK);
    DWORD cookie = 0;
    ASSERT_EQ(CoRegisterClassObject(kHostClass, factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                    &cookie),
              S_OK);
    EXPECT_EQ(create(&kHostClass), S_OK);
    EXPECT_EQ(CoRevokeClassObject(cookie), S_OK);
    EXPECT_EQ(create(&kHostClass), REGDB_E_CLASSNOTREG);
    factory->Release();
    FreeLibrary(probe);
}

TEST_F(LoaderTests, MissingModulesAndBuiltInLibraries) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(LoadLibraryA(folder_.File("Missing.dll").c_str()), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    // A drive letter names the one file-system root.
    HMODULE viaDrive = LoadLibraryA(("C:" + probe_).c_str());
    EXPECT_NE(viaDrive, nullptr);
    EXPECT_TRUE(FreeLibrary(viaDrive));
    EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
    HMODULE oleaut = LoadLibraryA("OLEAUT32.DLL");
    ASSERT_NE(oleaut, nullptr);
    EXPECT_EQ(GetProcAddress(oleaut, "UnRegisterTypeLib"),
              reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&UnRegisterTypeLib)));
    EXPECT_TRUE(FreeLibrary(oleaut));
}

}  // namespace
