// ZELComCreate's class-id mapping in the registry, CTypeLibWrapper's forwarding, and the
// installation's name for a module's resource module.
#include <gtest/gtest.h>

#include "hostapi/ResModule.h"
#include "hostapi/TypeLibWrapper.h"
#include "hostapi/ZELComCreate.h"
#include "platform/registry/Registry.h"
#include "platform/resources/ResourceBundle.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempHive.h"

namespace {

// Checks that a class-id mapping is read back as stored and that an unreadable one counts as
// absent, then that a type library wrapper passes calls on to the library bound to it, and last
// how a resource module's path is derived from its module's. CountingTypeLib plays the wrapped
// library: its static counter tracks attribute blocks, while the module lock count shows which COM
// objects are still alive.
constexpr CLSID kRequested = {0x11111111, 0x1, 0x2, {1, 2, 3, 4, 5, 6, 7, 8}};
constexpr CLSID kMapped = {0x22222222, 0x3, 0x4, {8, 7, 6, 5, 4, 3, 2, 1}};

TEST(ZELComCreateTests, ReferenceGuidMapsOnlyWhatIsRegistered) {
    TempHive hive;
    CLSID out = GUID_NULL;
    EXPECT_EQ(ZELGetReferenceGUID(kRequested, &out), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(out, GUID_NULL);
    EXPECT_EQ(ZELGetReferenceGUID(kRequested, nullptr), E_POINTER);
    ASSERT_EQ(ZELSetReferenceGUID(kRequested, kMapped), S_OK);
    EXPECT_EQ(ZELGetReferenceGUID(kRequested, &out), S_OK);
    EXPECT_EQ(out, kMapped);

    // A damaged mapping is no mapping.
    HKEY key = nullptr;
    // The key is named after the requested id, its short fields padded with zeros: 0x1 becomes
    // 0001, and the bytes 1 to 8 become 0102-030405060708.
    ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT,
                            u"ZELReferenceGUID\\{11111111-0001-0002-0102-030405060708}", 0,
                            KEY_ALL_ACCESS, &key),
              ERROR_SUCCESS);
    const char16_t junk[] = u"{not a class id}";
    // A null value name addresses the key's default value. The size is in bytes and includes the
    // terminator: 17 units, 34 bytes.
    RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(junk), sizeof(junk));
    RegCloseKey(key);
    // Cleared because out still holds kMapped from the successful lookup.
    out = GUID_NULL;
    EXPECT_EQ(ZELGetReferenceGUID(kRequested, &out), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(out, GUID_NULL);

    int marker = 0;
    // The address of a local is enough as a handle here, since the test only compares it and never
    // loads anything from it.
    HINSTANCE module = reinterpret_cast<HINSTANCE>(&marker);
    EXPECT_EQ(ZELRegisterClass(kMapped, module), S_OK);
    EXPECT_EQ(ZELRegisteredClassModule(kMapped), module);
    EXPECT_EQ(ZELUnregisterClass(kMapped, module), S_OK);
    EXPECT_EQ(ZELRegisteredClassModule(kMapped), nullptr);
}

// A stand-in library that counts its references and attribute blocks.
class CountingTypeLib : public ITypeLib, public CComObjectRootEx<CComSingleThreadModel> {
public:
    BEGIN_COM_MAP(CountingTypeLib)
    COM_INTERFACE_ENTRY(ITypeLib)
    END_COM_MAP()
    UINT STDMETHODCALLTYPE GetTypeInfoCount() override { return 3; }
    STDMETHODIMP GetTypeInfo(UINT, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfoType(UINT, TYPEKIND*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfoOfGuid(REFGUID, ITypeInfo**) override { return E_NOTIMPL; }
    // Each call allocates a fresh block that the caller must return through ReleaseTLibAttr, which
    // deletes it and lowers the count.
    STDMETHODIMP GetLibAttr(TLIBATTR** attributes) override {
        ++liveAttributes;
        *attributes = new TLIBATTR{kMapped, 0, SYS_WIN32, 1, 0, 0};
        return S_OK;
    }
    STDMETHODIMP GetTypeComp(ITypeComp**) override { return E_NOTIMPL; }
    STDMETHODIMP GetDocumentation(INT, BSTR*, BSTR*, DWORD*, BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP IsName(LPOLESTR, ULONG, BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP FindName(LPOLESTR, ULONG, ITypeInfo**, MEMBERID*, USHORT*) override {
        return E_NOTIMPL;
    }
    void STDMETHODCALLTYPE ReleaseTLibAttr(TLIBATTR* attributes) override {
        --liveAttributes;
        delete attributes;
    }
    static int liveAttributes;
};
int CountingTypeLib::liveAttributes = 0;

// Attributes taken before completion still go back to the library that made them.
TEST(ZELComCreateTests, TypeLibWrapperForwardsAndHoldsTheLibraryToTheEnd) {
    // Taken as a baseline because other objects in the process may hold locks too; only the
    // difference matters.
    const LONG before = AtlModuleLockCount();
    CComObject<CountingTypeLib>* inner = nullptr;
    ASSERT_EQ(CComObject<CountingTypeLib>::CreateInstance(&inner), S_OK);
    // CreateInstance hands the object over with a count of zero, so the first reference has to be
    // taken by hand.
    inner->AddRef();
    CComObject<CTypeLibWrapper>* wrapper = nullptr;
    ASSERT_EQ(CComObject<CTypeLibWrapper>::CreateInstance(&wrapper), S_OK);
    wrapper->AddRef();
    TLIBATTR* attributes = nullptr;
    // Before Bind there is no library to ask, so the call fails and leaves the pointer null.
    EXPECT_EQ(wrapper->GetLibAttr(&attributes), E_UNEXPECTED);
    EXPECT_EQ(attributes, nullptr);
    ASSERT_EQ(wrapper->Bind(inner, nullptr), S_OK);
    inner->Release();  // the wrapper's reference keeps it
    EXPECT_EQ(wrapper->GetTypeInfoCount(), 3u);
    ASSERT_EQ(wrapper->GetLibAttr(&attributes), S_OK);
    EXPECT_EQ(attributes->guid, kMapped);
    wrapper->Complete();
    EXPECT_TRUE(wrapper->Completed());
    // Comes after Complete on purpose: the block must still reach the inner library, or
    // liveAttributes would stay at 1.
    wrapper->ReleaseTLibAttr(attributes);
    EXPECT_EQ(CountingTypeLib::liveAttributes, 0);
    EXPECT_EQ(AtlModuleLockCount(), before + 2);  // the wrapper and the library it holds
    // This is the wrapper's last reference. Destroying it also drops its hold on the library, so
    // the lock count falls by two.
    wrapper->Release();
    EXPECT_EQ(AtlModuleLockCount(), before);
}

}  // namespace

namespace {

TEST(ResModuleTests, NamesTheResourceModuleBesideTheModule) {
    TempFolder folder;
    // A serialized bundle with no entries is enough content for LoadLibraryA to accept the file as
    // a module.
    std::vector<BYTE> empty = resources::SerializeBundle({});
    folder.Write("Annovex.dll", std::string(empty.begin(), empty.end()));
    HMODULE module = LoadLibraryA(folder.File("Annovex.dll").c_str());
    ASSERT_NE(module, nullptr);
    char name[MAX_PATH] = {};
    DWORD length = GetResModuleFileName(module, name, MAX_PATH);
    // The suffix goes between the base name and the extension, and the folder stays the same.
    std::string expected = folder.File("Annovex_res.dll");
    // The name comes back with backslashes, so the expected path is converted before comparing.
    for (char& c : expected)
        c = c == '/' ? '\\' : c;
    // Building the string from length also checks that the returned count leaves out the
    // terminator.
    EXPECT_EQ(std::string(name, length), expected);
    char small[8] = {};
    // Eight characters cannot hold the path, and the result is 0 rather than the length of a
    // shortened name.
    EXPECT_EQ(GetResModuleFileName(module, small, 8), 0u);
    EXPECT_EQ(GetResModuleFileName(nullptr, name, MAX_PATH), 0u);
    FreeLibrary(module);
}

}  // namespace
