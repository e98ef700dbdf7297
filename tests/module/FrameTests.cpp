// The frame's parts in process: the toolkit library started once for any number of module
// managers and stopped with the last, the limits of the product name and the resource
// module's file name, and the wrapped type-library steps.
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "hostapi/TessaLib.h"
#include "module/ObjectMap.h"
#include "module/ProductName.h"
#include "module/Registration.h"
#include "module/ServerModule.h"
#include "module/Toolkit.h"
#include "module/objects/AnnovexModuleManager.h"
#include "platform/registry/Registry.h"
#include "platform/resources/ResourceBundle.h"
#include "platform/typelib/TypeLib.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempHive.h"

namespace {

TEST(FrameTests, ToolkitStartsWithTheFirstModuleManagerAndStopsWithTheLast) {
    ASSERT_EQ(TessaLib::useCount(), 0);
    CComObject<AnnovexModuleManager>* first = nullptr;
    CComObject<AnnovexModuleManager>* second = nullptr;
    ASSERT_EQ(CComObject<AnnovexModuleManager>::CreateInstance(&first), S_OK);
    first->AddRef();
    ASSERT_EQ(CComObject<AnnovexModuleManager>::CreateInstance(&second), S_OK);
    second->AddRef();
    EXPECT_EQ(ToolkitUseCount(), 2);
    EXPECT_EQ(TessaLib::useCount(), 1);  // init ran once
    first->Release();
    EXPECT_TRUE(TessaLib::isRunning());
    second->Release();
    EXPECT_EQ(ToolkitUseCount(), 0);
    EXPECT_EQ(TessaLib::useCount(), 0);  // fini ran once, with the last
}

TEST(FrameTests, ProductNameKeepsWithinItsBuffer) {
    std::string longValue(3000, 'k');
    EXPECT_EQ(DetermineProductName(longValue.c_str(), "\\nowhere\\Annovex.dll"),
              std::string(kMaxProductName, 'k'));

    TempFolder folder;
    folder.Write("DLLPROD.TXT", std::string(2000, 'p') + "\r\n");
    std::string module = folder.Path() + "/Annovex.dll";
    for (char& c : module)
        c = c == '/' ? '\\' : c;
    EXPECT_EQ(DetermineProductName(nullptr, module), std::string(kMaxProductName, 'p'));
    // A folder whose DLLPROD.TXT path would not fit a file-name buffer is not read.
    std::string deep = "\\" + std::string(300, 'd') + "\\Annovex.dll";
    EXPECT_EQ(DetermineProductName(nullptr, deep), "CLSID");
}

TEST(FrameTests, ResourceModuleNameJoinsWithoutSeparator) {
    std::string name;
    ASSERT_TRUE(ResourceModuleFileName("C:\\Res\\", name));
    EXPECT_EQ(name, "C:\\Res\\Annovex_res.dll");
    ASSERT_TRUE(ResourceModuleFileName("C:\\Res", name));
    EXPECT_EQ(name, "C:\\ResAnnovex_res.dll");
    ASSERT_TRUE(ResourceModuleFileName("", name));
    EXPECT_EQ(name, "Annovex_res.dll");
    name = "unchanged";
    EXPECT_FALSE(ResourceModuleFileName(std::string(250, 'r'), name));
    EXPECT_EQ(name, "unchanged");
}

}  // namespace

namespace {

// Makes the next nothrow allocation of this size fail, as memory running out would there.
std::size_t failingNothrowSize = 0;

}  // namespace

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (failingNothrowSize != 0 && size == failingNothrowSize) {
        failingNothrowSize = 0;
        return nullptr;
    }
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}

namespace {

// Whether the test library's version key is registered.
bool LibraryKeyPresent() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, u"TypeLib\\{2750FBC0-61EC-11D2-B6AE-00105A1B0657}\\1.0", 0,
                      KEY_READ, &key) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(key);
    return true;
}

// The wrapped type-library steps over a resource file standing in for the module: they write
// and remove the library's keys and leave no object of theirs alive, whatever the outcome.
TEST(FrameTests, WrappedTypeLibraryStepsReleaseEverything) {
    TempHive hive;
    TempFolder folder;
    const std::string description =
        "library TESTLib {2750FBC0-61EC-11D2-B6AE-00105A1B0657} 1.0 \"Test\"\n"
        "interface ITest {27839AC2-B303-11D3-A4DC-00105A1B062B}\n";
    std::vector<resources::ResourceEntry> entries = {
        {resources::ResourceId::Text(u"TYPELIB"), resources::ResourceId::Number(1),
         std::vector<BYTE>(description.begin(), description.end())}};
    std::vector<BYTE> bundle = resources::SerializeBundle(entries);
    folder.Write("WithTypeLib.dll", std::string(bundle.begin(), bundle.end()));
    std::vector<BYTE> empty = resources::SerializeBundle({});
    folder.Write("WithoutTypeLib.dll", std::string(empty.begin(), empty.end()));
    HMODULE withLibrary = LoadLibraryA(folder.File("WithTypeLib.dll").c_str());
    HMODULE withoutLibrary = LoadLibraryA(folder.File("WithoutTypeLib.dll").c_str());
    ASSERT_NE(withLibrary, nullptr);
    ASSERT_NE(withoutLibrary, nullptr);

    const LONG before = AtlModuleLockCount();
    _Module.Init(ModuleObjectMap(), withLibrary, nullptr);
    EXPECT_EQ(RegisterTypeLibWrapped(), S_OK);
    EXPECT_EQ(AtlModuleLockCount(), before);
    ASSERT_TRUE(LibraryKeyPresent());
    HKEY key = nullptr;
    EXPECT_EQ(UnregisterTypeLibWrapped(), S_OK);
    EXPECT_EQ(AtlModuleLockCount(), before);
    EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, u"TypeLib", 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, u"Interface\\{27839AC2-B303-11D3-A4DC-00105A1B062B}",
                            0, KEY_READ, &key),
              ERROR_FILE_NOT_FOUND);
    // Unregistering what is not registered: the unregistration's own result is not reported.
    EXPECT_EQ(UnregisterTypeLibWrapped(), S_OK);
    EXPECT_EQ(AtlModuleLockCount(), before);

    // The library's attributes can't be had: the unregistration stops with E_FAIL, the keys
    // stay, and the wrapper and the library are let go all the same (AddressSanitizer sees a
    // leak otherwise).
    ASSERT_EQ(RegisterTypeLibWrapped(), S_OK);
    failingNothrowSize = sizeof(TLIBATTR);
    EXPECT_EQ(UnregisterTypeLibWrapped(), E_FAIL);
    EXPECT_EQ(failingNothrowSize, 0u);
    EXPECT_EQ(AtlModuleLockCount(), before);
    ASSERT_TRUE(LibraryKeyPresent());
    EXPECT_EQ(UnregisterTypeLibWrapped(), S_OK);
    _Module.Term();

    // Without a type library both steps fail with the loader's failure, unchanged.
    _Module.Init(ModuleObjectMap(), withoutLibrary, nullptr);
    EXPECT_EQ(RegisterTypeLibWrapped(), TYPE_E_CANTLOADLIBRARY);
    EXPECT_EQ(UnregisterTypeLibWrapped(), TYPE_E_CANTLOADLIBRARY);
    EXPECT_EQ(AtlModuleLockCount(), before);
    _Module.Term();
    FreeLibrary(withLibrary);
    FreeLibrary(withoutLibrary);
}

}  // namespace
