// The module manager's layers against the module's own markup manager, for both editions: the
// host binds a view's layer manager through the provider, the layer operations reach the active
// view's manager, the manager follows the host's layer list as its client, and the display value
// the host set reaches a view bound later.
#include "hostapi/ZELComCreate.h"
#include "hostapi/host/MarkupClassIds.h"
#include "hostapi/module/MarkupLayers.h"
#include "hostapi/module/MarkupPermissions.h"
#include "tests/module/support/ModuleManagerFixture.h"

namespace module_testing {
namespace {

class ModuleManagerLayerForwardingTests : public ModuleManagerTest {
protected:
    void SetUp() override {
        ModuleManagerTest::SetUp();
        UseRealManager();
        Start();
    }
    void TearDown() override {
        for (ULONG view : bound_) {
            host_->Layers().UnbindView(view);
        }
        ModuleManagerTest::TearDown();
    }
    ULONG OpenBoundView() {
        const ULONG view = OpenView();
        EXPECT_EQ(host_->Layers().BindView(view), S_OK);
        bound_.push_back(view);
        return view;
    }
    CComPtr<IAnnovexManager> ManagerOf(ULONG view) {
        CComPtr<IAnnovexManager> found;
        EXPECT_EQ(As<IAnnovexViewLookup>()->GetManagerForView(view, &found), S_OK);
        return found;
    }
    std::vector<ULONG> bound_;
};

TEST_P(ModuleManagerLayerForwardingTests, LayersOfTheActiveViewThroughTheModuleManager) {
    const ULONG view = OpenBoundView();
    host::LayerManager& layers = host_->Layers().ManagerOf(view);
    EXPECT_EQ(layers.ClientCount(), 1u);
    CComPtr<IMarkupLayers> forwarded = As<IMarkupLayers>();
    WCHAR parts[] = u"Parts";
    ASSERT_EQ(forwarded->AddLayerByName(parts), S_OK);
    LONG count = 0;
    ASSERT_EQ(forwarded->GetLayerCount(&count), S_OK);
    EXPECT_EQ(count, 1);
    LONG index = -1;
    ASSERT_EQ(forwarded->FindLayer(parts, &index), S_OK);
    EXPECT_EQ(index, 0);
    ULONG length = 0;
    ASSERT_EQ(forwarded->GetLayerName(0, &length, nullptr), S_OK);
    EXPECT_EQ(length, 5u);

    // A markup handed to the view's manager becomes an item of the current layer, and the
    // manager hears the host hide the layer.
    CComPtr<IAnnotationObject3D> line;
    ASSERT_EQ(ZELCoCreateInstance(hostapi::CLSID_LineMarkup, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_PPV_ARGS(&line.p)),
              S_OK);
    ASSERT_EQ(ManagerOf(view)->AddAnnotationMarkup(line, 1, 0, 0, 1), S_OK);
    const ULONG layerId = layers.FindByName("Parts")->id;
    EXPECT_EQ(layers.ItemOf(line).first, layerId);
    ASSERT_EQ(forwarded->GetLayerItemCount(0, &count), S_OK);
    EXPECT_EQ(count, 1);
    ASSERT_EQ(layers.ShowLayer(layerId, false), S_OK);
    EXPECT_EQ(host_->Markups().Find(line)->State().visible, 0);

    // Unbound, the manager has no layers to offer.
    ASSERT_EQ(host_->Layers().UnbindView(view), S_OK);
    bound_.clear();
    ASSERT_EQ(forwarded->GetLayerCount(&count), S_OK);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(ManagerOf(view)->RemoveAllMarkups(0), S_OK);
}

TEST_P(ModuleManagerLayerForwardingTests, TheDisplayValueReachesViewsBoundLater) {
    const ULONG first = OpenBoundView();
    ASSERT_EQ(As<IMarkupLayers>()->SetLayerDisplay(0), S_OK);
    EXPECT_EQ(host_->Layers().ManagerOf(first).LayerDisplay(), 0);
    const ULONG second = OpenBoundView();
    EXPECT_EQ(host_->Layers().ManagerOf(second).LayerDisplay(), 0);
    LONG display = 1;
    ASSERT_EQ(As<IMarkupLayers>()->GetLayerDisplay(&display), S_OK);
    EXPECT_EQ(display, 0);
}

TEST_P(ModuleManagerLayerForwardingTests, OnlyTheCurrentEditionAnswersPermissions) {
    const ULONG view = OpenBoundView();
    host::LayerManager& layers = host_->Layers().ManagerOf(view);
    const ULONG locked = layers.NewLayer("Locked");
    layers.SetLayerEditable(locked, false);
    CComPtr<IAnnovexManager> manager = ManagerOf(view);
    CComPtr<IMarkupPermissions> permissions;
    const HRESULT asked = manager->QueryInterface(IID_PPV_ARGS(&permissions.p));
    CComPtr<ILayerClient2> later;
    const HRESULT laterAsked = manager->QueryInterface(IID_PPV_ARGS(&later.p));
    CComPtr<ILayerInfo> info;
    const HRESULT infoAsked = manager->QueryInterface(IID_PPV_ARGS(&info.p));
    if (!Current()) {
        EXPECT_EQ(asked, E_NOINTERFACE);
        EXPECT_EQ(laterAsked, E_NOINTERFACE);
        EXPECT_EQ(infoAsked, E_NOINTERFACE);
        return;
    }
    ASSERT_EQ(asked, S_OK);
    EXPECT_EQ(laterAsked, S_OK);
    EXPECT_EQ(infoAsked, S_OK);
    BOOL allowed = TRUE;
    ASSERT_EQ(permissions->CanEdit(0, kMarkupPermissionKind, &allowed), S_OK);
    EXPECT_FALSE(allowed);
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Editions, ModuleManagerLayerForwardingTests,
                         ::testing::Values(&kCurrentEdition, &kEarlierEdition), EditionName);

}  // namespace module_testing
