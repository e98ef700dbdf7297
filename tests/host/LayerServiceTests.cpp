// The stand-in layer service: a provider's registration (class, item types, registration
// object and cookie), binding a view's layer manager through it, and unregistration.
#include "host/LayerService.h"

#include "hostapi/module/ModuleManager.h"
#include "module/ClassIds.h"
#include "tests/host/support/HostTestSupport.h"

namespace host::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The module manager's class id, which it registers its provider under.
constexpr const CLSID& kModuleManagerClass = CLSID_AnnovexModuleManager;

// Each test registers the fixture's module_ as a provider with the host's layer service, then
// reads back result codes, provider and client counts and the calls module_ recorded. A
// registration hands out two things that end separately: the cookie through UnregisterProvider and
// the registration object through Release.
class LayerServiceTests : public HostTest {
protected:
    // Its eleven entries match the literal 11 passed with it in each RegisterProvider call and
    // repeated in the expected log line, so they change together.
    const ULONG itemTypes_[11] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
};

TEST_F(LayerServiceTests, RegistrationKeepsProviderClassAndItemTypes) {
    ILayerRegistration* registration = nullptr;
    ULONG cookie = 0;
    ASSERT_EQ(host_.Layers().RegisterProvider(&module_, kModuleManagerClass, 11, itemTypes_,
                                              &registration, &cookie),
              S_OK);
    ASSERT_NE(registration, nullptr);
    const auto* provider = host_.Layers().Provider(cookie);
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(provider->providerClass, kModuleManagerClass);
    EXPECT_THAT(provider->itemTypes, ElementsAreArray(itemTypes_));
    EXPECT_TRUE(
        host_.Log().Contains("LayerService.RegisterProvider(ptr, CLSID_AnnovexModuleManager, 11)"));

    // A cookie that was not handed out is refused and must leave the real registration in place,
    // or the next call could not return S_OK.
    EXPECT_EQ(host_.Layers().UnregisterProvider(cookie + 5), E_INVALIDARG);
    EXPECT_EQ(host_.Layers().UnregisterProvider(cookie), S_OK);
    EXPECT_EQ(host_.Layers().ProviderCount(), 0u);
    // The registration object is still held here, so a count of zero shows that it keeps no
    // reference on the provider.
    EXPECT_EQ(module_.References(), 0u);
    registration->Release();
}

TEST_F(LayerServiceTests, RefusedRegistrationHandsOutNothing) {
    // A non-null start value shows that the refused call writes null itself instead of leaving the
    // pointer untouched.
    ILayerRegistration* registration = reinterpret_cast<ILayerRegistration*>(0x1);
    ULONG cookie = 0;
    host_.Faults().Fail("LayerService.RegisterProvider(", E_FAIL);
    EXPECT_EQ(host_.Layers().RegisterProvider(&module_, kModuleManagerClass, 11, itemTypes_,
                                              &registration, &cookie),
              E_FAIL);
    EXPECT_EQ(registration, nullptr);
    EXPECT_EQ(host_.Layers().ProviderCount(), 0u);
    EXPECT_EQ(host_.Layers().RegisterProvider(nullptr, kModuleManagerClass, 11, itemTypes_,
                                              &registration, &cookie),
              E_POINTER);
}

TEST_F(LayerServiceTests, BindingAViewAsksTheProviderForItsClientUntilUnbound) {
    ILayerRegistration* registration = nullptr;
    ULONG cookie = 0;
    ASSERT_EQ(host_.Layers().RegisterProvider(&module_, kModuleManagerClass, 11, itemTypes_,
                                              &registration, &cookie),
              S_OK);
    ASSERT_EQ(host_.Layers().BindView(0x300), S_OK);
    EXPECT_EQ(host_.Layers().ClientCount(), 1u);
    ASSERT_EQ(host_.Layers().UnbindView(0x300), S_OK);
    EXPECT_EQ(host_.Layers().ClientCount(), 0u);
    // The view id 0x300 appears in decimal: 3 * 256 = 768.
    EXPECT_THAT(module_.calls, ElementsAre("BindLayer(null, ptr, 768)", "UnbindLayer(768)"));
    EXPECT_EQ(host_.Layers().UnregisterProvider(cookie), S_OK);
    registration->Release();
}

}  // namespace
}  // namespace host::testing
