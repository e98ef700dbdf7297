// The stand-in view layer manager: layers and items with their two-call lists, the echo of an
// added item to the view's clients, what the host's own layer list tells the clients, and the
// permissions it answers.
#include "host/LayerManager.h"

#include <functional>

#include "hostapi/ZELComCreate.h"
#include "hostapi/host/HostClassIds.h"
#include "platform/atl/ComPtr.h"
#include "tests/host/support/HostTestSupport.h"

namespace host::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each test works on the layer manager of one open view with the module's client double attached,
// so calls made to clients can be read back from the host's log.
class LayerManagerTests : public HostTest {
protected:
    void SetUp() override {
        view_ = host_.OpenView();
        // Points into the host's own object for the view; the fixture does not own it, and the
        // view stays open throughout the test.
        layers_ = &host_.Layers().ManagerOf(view_);
        // Held before any layer exists, so that the client hears everything the test does.
        layers_->HoldClient(module_.LayerClient());
    }
    void TearDown() override {
        // Clients are let go before the base class takes its part of the fixture down, so the view
        // no longer holds them at that point.
        layers_->DropClients();
        HostTest::TearDown();
    }
    // A new layer item of the host's class holding `object`, with the test's reference.
    CComPtr<ILayerItem> MakeItem(IUnknown* object, LONG state = 1) {
        CComPtr<ILayerItem> item;
        // Created through the class id as a module would do it; the smart pointer takes over the
        // reference that comes with creation.
        EXPECT_EQ(ZELCoCreateInstance(hostapi::CLSID_LayerItem, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_PPV_ARGS(&item.p)),
                  S_OK);
        item->SetObject(object);
        item->SetState(state);
        return item;
    }
    // Picks the client's lines out of the log, where they stand among the lines of the host's
    // other objects.
    std::vector<std::string> Heard() { return host_.Log().LinesOf("LayerClientDouble."); }

    ULONG view_ = 0;
    LayerManager* layers_ = nullptr;
    // Stands for a markup's object; the items only keep its address.
    LayerClientDouble object_{host_.Context()};
};

// Layer id 0 on input means no particular layer; the manager then opens one named "Markups", makes
// it current and writes its id back.
TEST_F(LayerManagerTests, AnItemForNoLayerOpensTheDefaultLayerAndIsEchoed) {
    CComPtr<ILayerItem> item = MakeItem(object_.Identity());
    ULONG layerId = 0;
    ULONG itemId = 0;
    // Both ids are written by the call: the layer the item went to and the number it got there.
    ASSERT_EQ(layers_->AddItem(&layerId, item, &itemId), S_OK);
    ASSERT_EQ(layers_->Layers().size(), 1u);
    EXPECT_EQ(layers_->FindByName("Markups")->id, layerId);
    EXPECT_EQ(layers_->CurrentLayer(), layerId);
    EXPECT_NE(itemId, 0u);
    // The adding side hears of its own item too, with the same ids that AddItem returned.
    EXPECT_THAT(Heard(),
                ElementsAre("LayerClientDouble.OnLayerItemAdded(" + std::to_string(layerId) + ", " +
                            std::to_string(itemId) + ", ptr, 0)"));
    // The item can be found again by the identity of the object it holds.
    EXPECT_EQ(layers_->ItemOf(object_.Identity()), std::make_pair(layerId, itemId));

    // An item for an unknown layer is refused.
    ULONG unknown = layerId + 7;
    // Only 0 asks for a default layer; another id that does not exist is an error and opens
    // nothing in its place.
    EXPECT_EQ(layers_->AddItem(&unknown, MakeItem(object_.Identity()), &itemId), E_INVALIDARG);
}

// The lists share one pattern: a call without a buffer gives the count, and a call with one needs
// at least that much room in the count passed in.
TEST_F(LayerManagerTests, ListsAnswerTheCountFirstAndRefuseTooLittleRoom) {
    const ULONG first = layers_->NewLayer("First");
    const ULONG second = layers_->NewLayer("Second");
    EXPECT_EQ(layers_->CurrentLayer(), second);  // a new layer becomes the current one
    ULONG count = 0;
    ASSERT_EQ(layers_->GetLayerIds(&count, nullptr), S_OK);
    EXPECT_EQ(count, 2u);
    ULONG ids[2] = {};
    // Room for one id where there are two: the call is refused rather than filling in part of the
    // list.
    count = 1;
    EXPECT_EQ(layers_->GetLayerIds(&count, ids), E_INVALIDARG);
    count = 2;
    ASSERT_EQ(layers_->GetLayerIds(&count, ids), S_OK);
    EXPECT_THAT(ids, ElementsAre(first, second));
    // The count is needed in both kinds of call, so a null count is an error even without a
    // buffer.
    EXPECT_EQ(layers_->GetLayerIds(nullptr, nullptr), E_POINTER);

    CComPtr<ILayerItem> item = MakeItem(object_.Identity());
    // Names the first layer although the second is current, so the check after the call shows that
    // a given id wins over the current layer.
    ULONG layerId = first;
    ULONG itemId = 0;
    ASSERT_EQ(layers_->AddItem(&layerId, item, &itemId), S_OK);
    EXPECT_EQ(layerId, first);
    ASSERT_EQ(layers_->GetItemIds(first, &count, nullptr), S_OK);
    EXPECT_EQ(count, 1u);
    ASSERT_EQ(layers_->GetItemIds(second, &count, nullptr), S_OK);
    // An empty layer succeeds with 0, while the unknown layer on the next line is refused.
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(layers_->GetItemIds(second + 1, &count, nullptr), E_INVALIDARG);

    // The layer's name through its two-call getter.
    CComPtr<ILayer> layer;
    ASSERT_EQ(layers_->GetLayer(second, &layer.p), S_OK);
    ULONG length = 0;
    ASSERT_EQ(layer->GetName(&length, nullptr), S_OK);
    // The length leaves out the terminator: "Second" has 6 characters.
    EXPECT_EQ(length, 6u);
    WCHAR name[7] = {};
    // Passing the reported length back unchanged is too little, as the terminator needs a place as
    // well; a caller has to add 1, which gives the 7 used next.
    ULONG room = 6;
    EXPECT_EQ(layer->GetName(&room, name), E_INVALIDARG);
    room = 7;
    ASSERT_EQ(layer->GetName(&room, name), S_OK);
    EXPECT_EQ(std::u16string(name), u"Second");

    // Identities differ per layer and are refused for a layer that is not there.
    BYTE identity[16] = {};
    CComPtr<ILayerManagerExt> ext;
    ASSERT_EQ(layers_->QueryInterface(IID_PPV_ARGS(&ext.p)), S_OK);
    // Reached through the extended interface, which the same manager answers.
    ASSERT_EQ(ext->GetLayerIdentity(first, identity), S_OK);
    EXPECT_NE(layers_->IdentityOf(first), layers_->IdentityOf(second));
    EXPECT_EQ(ext->GetLayerIdentity(second + 1, identity), E_INVALIDARG);
}

// What the host's own layer list does, as its clients hear it and as the host keeps it.
TEST_F(LayerManagerTests, TheHostsLayerListTellsItsClients) {
    const ULONG layer = layers_->NewLayer("Parts");
    CComPtr<ILayerItem> item = MakeItem(object_.Identity());
    // AddItem both reads and writes this id, so it works on a copy and the layer's own id stays
    // constant.
    ULONG layerId = layer;
    ULONG itemId = 0;
    ASSERT_EQ(layers_->AddItem(&layerId, item, &itemId), S_OK);
    // The ids as they appear in the log, built once because most of the expected lines begin with
    // them.
    const std::string ids = std::to_string(layer) + ", " + std::to_string(itemId);
    const std::string layerText = std::to_string(layer);

    // One action of the layer list: what to do, the single line the client must hear, and a check
    // on the state the host keeps afterwards.
    struct Case {
        const char* what;
        std::function<HRESULT()> act;
        std::string heard;
        std::function<bool()> kept;
    };
    // Looks the layer up anew at each use, so the checks see its present state and hold no pointer
    // across the actions.
    auto entry = [&] { return layers_->Find(layer); };
    // The order matters, because all cases act on the same layer and item: hiding comes before
    // showing and unloading before loading, so each has something to change. Unloading keeps the
    // item, and removing it comes last since the earlier cases need it.
    const Case cases[] = {
        {"hide", [&] { return layers_->ShowLayer(layer, false); },
         "OnLayerItemVisibility(" + ids + ", 0)", [&] { return entry()->items[0]->State() == 0; }},
        {"show", [&] { return layers_->ShowLayer(layer, true); },
         "OnLayerItemVisibility(" + ids + ", 1)", [&] { return entry()->items[0]->State() == 1; }},
        {"select", [&] { return layers_->SelectItem(layer, itemId, true); },
         "OnLayerItemState(" + ids + ", 1)", [&] { return entry()->items[0]->Selected(); }},
        {"lock", [&] { return layers_->SetLayerEditable(layer, false); },
         "OnLayerPropertyChanged(" + layerText + ", 1, 0)", [&] { return !entry()->editable; }},
        {"unload", [&] { return layers_->UnloadLayer(layer); },
         "OnLayerUnloaded(" + layerText + ", 0)",
         [&] { return !entry()->loaded && entry()->items.size() == 1; }},
        {"load", [&] { return layers_->LoadLayer(layer); },
         "OnLayerLoaded(" + layerText + ", 0, 0)", [&] { return entry()->loaded; }},
        {"remove item", [&] { return layers_->RemoveItemByHost(layer, itemId); },
         "OnLayerItemRemoved(" + ids + ", ptr)", [&] { return entry()->items.empty(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so that the list heard below holds this action's calls alone.
        host_.Log().Clear();
        EXPECT_EQ(c.act(), S_OK);
        EXPECT_THAT(Heard(), ElementsAre("LayerClientDouble." + c.heard));
        EXPECT_TRUE(c.kept());
    }
    // A client's failure comes back to the host's caller.
    ASSERT_EQ(layers_->AddItem(&layerId, item, &itemId), S_OK);
    // The item was added again because the last case removed it; a layer without items would give
    // the client nothing to refuse.
    module_.LayerClientObject().answer = E_FAIL;
    EXPECT_EQ(layers_->ShowLayer(layer, false), E_FAIL);
    // Back to success, so that the refusal of the unknown item below is the manager's own and not
    // the client's.
    module_.LayerClientObject().answer = S_OK;
    EXPECT_EQ(layers_->SelectItem(layer, itemId + 1, true), E_INVALIDARG);
}

// Clients hear a removed layer as an unload, so they need no separate notice to let go of its
// contents.
TEST_F(LayerManagerTests, RemovingALayerUnloadsItFirstAndMovesTheCurrentLayer) {
    const ULONG first = layers_->NewLayer("First");
    const ULONG second = layers_->NewLayer("Second");
    // Drops whatever was logged while the layers were set up, leaving the removal as the only
    // source of client calls.
    host_.Log().Clear();
    ASSERT_EQ(layers_->RemoveLayer(second), S_OK);
    EXPECT_THAT(Heard(), ElementsAre("LayerClientDouble.OnLayerUnloaded(" + std::to_string(second) +
                                     ", 0)"));
    // The second layer was current as the newest one, and its removal hands that place to the
    // layer that remains.
    EXPECT_EQ(layers_->CurrentLayer(), first);
    EXPECT_EQ(layers_->RemoveLayer(second), E_INVALIDARG);
    ASSERT_EQ(layers_->RemoveLayer(first), S_OK);
    // With no layers left the current id is 0, the same value that asks AddItem for a default
    // layer.
    EXPECT_EQ(layers_->CurrentLayer(), 0u);
    EXPECT_THAT(layers_->Layers(), IsEmpty());
}

// Two interfaces of the manager answer under the same method name: one takes a layer and tells
// about editing it, the other takes no layer and tells about creating in the view.
TEST_F(LayerManagerTests, PermissionsArePerLayerForEditingAndPerViewForCreating) {
    const ULONG open = layers_->NewLayer("Open");
    const ULONG locked = layers_->NewLayer("Locked");
    // Locks just one of the two layers, so the answers below must differ between them.
    layers_->SetLayerEditable(locked, false);
    CComPtr<ILayerPermissionQuery> query;
    CComPtr<ILayerPermissions> view;
    ASSERT_EQ(layers_->QueryInterface(IID_PPV_ARGS(&query.p)), S_OK);
    ASSERT_EQ(layers_->QueryInterface(IID_PPV_ARGS(&view.p)), S_OK);
    BOOL allowed = FALSE;
    ASSERT_EQ(query->QueryPermission(open, 1, &allowed), S_OK);
    EXPECT_TRUE(allowed);
    ASSERT_EQ(query->QueryPermission(locked, 1, &allowed), S_OK);
    EXPECT_FALSE(allowed);
    ASSERT_EQ(query->QueryPermission(0, 1, &allowed), S_OK);  // no layer: nothing to protect
    EXPECT_TRUE(allowed);
    // Layer 0 is allowed, but an id that belongs to no layer is refused and not treated as
    // unprotected.
    EXPECT_EQ(query->QueryPermission(locked + 1, 1, &allowed), E_INVALIDARG);

    ASSERT_EQ(view->QueryPermission(1, &allowed), S_OK);
    EXPECT_TRUE(allowed);
    // The permission to create is a switch for the whole view, apart from the lock of a single
    // layer.
    layers_->SetCreateAllowed(false);
    ASSERT_EQ(view->QueryPermission(1, &allowed), S_OK);
    EXPECT_FALSE(allowed);
    // Both notices are accepted and counted apart: one for editing and two for creating gives the
    // counts 1 and 2.
    EXPECT_EQ(view->NotifyEditDenied(), S_OK);
    EXPECT_EQ(view->NotifyCreateDenied(), S_OK);
    EXPECT_EQ(view->NotifyCreateDenied(), S_OK);
    EXPECT_EQ(layers_->EditDeniedNotices(), 1);
    EXPECT_EQ(layers_->CreateDeniedNotices(), 2);
}

}  // namespace
}  // namespace host::testing
