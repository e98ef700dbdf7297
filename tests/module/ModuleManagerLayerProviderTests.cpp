// The module manager as the host's provider of markup layers, for both editions: each view's
// layer manager bound to that view's manager and unbound again, a bind that fails hands out
// nothing, the layer-display value the host set reaches views bound later, and the names of
// the provider and its item types.
#include "tests/module/support/ModuleManagerFixture.h"

namespace module_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ModuleManagerLayerProviderTests : public ModuleManagerTest {
protected:
    void SetUp() override {
        ModuleManagerTest::SetUp();
        Start();
    }
};

TEST_P(ModuleManagerLayerProviderTests, BindsAndUnbindsEachViewsLayerManager) {
    const ULONG view = OpenView();
    host_->Log().Clear();
    EXPECT_EQ(host_->Layers().BindView(view), S_OK);
    EXPECT_EQ(host_->Layers().ClientCount(), 1u);
    EXPECT_EQ(host_->Layers().UnbindView(view), S_OK);
    EXPECT_EQ(host_->Layers().ClientCount(), 0u);
    EXPECT_THAT(CallsOf("Manager1."),
                ElementsAre("Manager1.SetLayerManager(ptr)", "Manager1.SetLayerManager(null)"));
}

TEST_P(ModuleManagerLayerProviderTests, BindLayerHandsOutNothingWhenItCannotBind) {
    const ULONG view = OpenView();
    CComPtr<ILayerProvider> provider = As<ILayerProvider>();
    ILayerManager* layerManager = &host_->Layers().ManagerOf(view);
    ILayerClient* const untouched = reinterpret_cast<ILayerClient*>(&layerManager);

    // A view that has no manager yet: S_OK, the pointer as it was.
    ILayerClient* client = untouched;
    EXPECT_EQ(provider->BindLayer(nullptr, layerManager, view + 100, &client), S_OK);
    EXPECT_EQ(client, untouched);
    EXPECT_EQ(provider->BindLayer(nullptr, nullptr, view, &client), E_POINTER);
    EXPECT_EQ(provider->BindLayer(nullptr, layerManager, view, nullptr), E_POINTER);

    // The manager refuses the layer manager after the client was found: no client, no
    // reference left on it.
    const ULONG before = (*managers_)[0].References();
    host_->Faults().Fail("Manager1.SetLayerManager(", E_FAIL);
    client = untouched;
    EXPECT_EQ(provider->BindLayer(nullptr, layerManager, view, &client), E_FAIL);
    EXPECT_EQ(client, nullptr);
    EXPECT_EQ((*managers_)[0].References(), before);

    (*managers_)[0].missing.insert("ILayerClient");
    client = untouched;
    EXPECT_EQ(provider->BindLayer(nullptr, layerManager, view, &client), E_NOINTERFACE);
    EXPECT_EQ(client, nullptr);
}

// The host sets display 0 while no view is active: the forwarded call fails, the value stays,
// and every view bound later follows it.
TEST_P(ModuleManagerLayerProviderTests, LayerDisplaySetBeforeAnyViewReachesViewsBoundLater) {
    EXPECT_EQ(As<IMarkupLayers>()->SetLayerDisplay(0), E_FAIL);
    const ULONG view = OpenView();
    host_->Log().Clear();
    host_->Layers().BindView(view);
    EXPECT_THAT(CallsOf("Manager1."),
                ElementsAre("Manager1.SetLayerManager(ptr)", "Manager1.SetLayerDisplay(0)"));
    host_->Layers().UnbindView(view);
}

TEST_P(ModuleManagerLayerProviderTests, NamesTheProviderAndItsItemTypes) {
    CComPtr<ILayerProvider> provider = As<ILayerProvider>();
    const ULONG last = Current() ? 10 : 8;
    struct Case {
        ULONG index;
        std::u16string name;
    };
    const Case cases[] = {
        {0, u"Select Markup"}, {4, u"FreeHand"},
        {8, u"Inset Image"},   {last, Current() ? u"Select Callout" : u"Inset Image"},
        {last + 1, u""},       {0xFFFFFFFFu, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        WCHAR buffer[64] = {u'x', u'x'};
        ULONG length = 64;
        EXPECT_EQ(provider->GetItemTypeName(c.index, &length, buffer), S_OK);
        EXPECT_EQ(std::u16string(buffer), c.name);
        EXPECT_EQ(length, c.name.size());
    }
    // Beyond the last name with no room: length 0, nothing written.
    WCHAR buffer[4] = {u'x', 0};
    ULONG length = 0;
    EXPECT_EQ(provider->GetItemTypeName(last + 1, &length, buffer), S_OK);
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(buffer[0], u'x');
    EXPECT_EQ(provider->GetItemTypeName(0, &length, nullptr), E_POINTER);
    EXPECT_EQ(provider->GetItemTypeName(0, nullptr, buffer), E_POINTER);

    ULONG nameLength = 0;
    EXPECT_EQ(provider->GetProviderName(&nameLength, nullptr), S_OK);
    EXPECT_EQ(nameLength, 13u);
    std::vector<WCHAR> name(nameLength + 1);
    nameLength = static_cast<ULONG>(name.size());
    EXPECT_EQ(provider->GetProviderName(&nameLength, name.data()), S_OK);
    EXPECT_EQ(std::u16string(name.data()), u"Markup Layers");
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Editions, ModuleManagerLayerProviderTests,
                         ::testing::Values(&kCurrentEdition, &kEarlierEdition), EditionName);

}  // namespace module_testing
