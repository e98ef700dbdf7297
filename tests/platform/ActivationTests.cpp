// COM activation: class objects registered by the process answer first and are held until
// revoked; a class nobody registered is REGDB_E_CLASSNOTREG; failures hand out nothing.
#include "platform/com/Activation.h"

#include <gtest/gtest.h>

#include "platform/atl/ComModule.h"
#include "tests/support/TempHive.h"

namespace {

constexpr CLSID kThing = {0xA1B2C3D4, 0x1, 0x2, {1, 2, 3, 4, 5, 6, 7, 8}};

class Thing : public IUnknown,
              public CComObjectRootEx<CComSingleThreadModel>,
              public CComCoClass<Thing, &kThing> {
public:
    BEGIN_COM_MAP(Thing)
    COM_INTERFACE_ENTRY(IUnknown)
    END_COM_MAP()
};

TEST(ActivationTests, RegisteredClassObjectsComeFirstUntilRevoked) {
    TempHive hive;
    const LONG locksBefore = AtlModuleLockCount();
    IUnknown* factory = nullptr;
    ASSERT_EQ(Thing::CreateClassFactory(nullptr, IID_IUnknown, reinterpret_cast<void**>(&factory)),
              S_OK);
    DWORD cookie = 0;
    ASSERT_EQ(
        CoRegisterClassObject(kThing, factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie),
        S_OK);
    IUnknown* thing = nullptr;
    ASSERT_EQ(CoCreateInstance(kThing, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               reinterpret_cast<void**>(&thing)),
              S_OK);
    ASSERT_NE(thing, nullptr);
    thing->Release();
    // An interface the object doesn't have: nothing handed out, nothing left alive.
    void* none = &thing;
    EXPECT_EQ(CoCreateInstance(kThing, nullptr, CLSCTX_INPROC_SERVER, IID_IClassFactory, &none),
              E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);

    EXPECT_EQ(CoRevokeClassObject(cookie), S_OK);
    EXPECT_EQ(CoRevokeClassObject(cookie), E_INVALIDARG);
    none = &thing;
    EXPECT_EQ(CoCreateInstance(kThing, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &none),
              REGDB_E_CLASSNOTREG);
    EXPECT_EQ(none, nullptr);
    factory->Release();
    EXPECT_EQ(AtlModuleLockCount(), locksBefore);
    EXPECT_EQ(CoCreateInstance(kThing, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, nullptr),
              E_POINTER);
}

}  // namespace
