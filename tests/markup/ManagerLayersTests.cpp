// The markup manager as a view's layers client against the stand-in layer manager: the items of
// attached markups (and the echo of each), what the host's layer list does to the markups, the
// layer operations by position and by id, the permissions, and the layer manager bound late.
#include <functional>
#include <memory>

#include "hostapi/ZELComCreate.h"
#include "hostapi/host/HostClassIds.h"
#include "hostapi/host/MarkupClassIds.h"
#include "tests/markup/support/MarkupManagerFixture.h"

namespace markup_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// SetUp only looks up the view's layer manager and does not bind it, so a test can act first
// without one and choose the moment of Bind().
class ManagerLayersTest : public ViewManagerTest {
protected:
    void SetUp() override {
        ViewManagerTest::SetUp();
        layers_ = &host_.Layers().ManagerOf(view_);
    }
    void TearDown() override {
        // Unbinding comes before the base class takes the manager down, because the layer manager
        // holds it as a client and it holds the layer manager. It also runs for tests that never
        // bound, so both steps must bear having nothing to undo.
        if (manager_) {
            Unbind();
        }
        ViewManagerTest::TearDown();
    }
    // The view's layer manager bound as the module manager binds it, the manager its client.
    void Bind() {
        // The manager gets its layer manager before it is held as a client, so items it creates
        // while being bound on a first call are made before this client is registered for notices.
        // A failed assertion leaves only Bind(), not the test that called it.
        ASSERT_EQ(As<IAnnovexManagerPrivate>()->SetLayerManager(layers_), S_OK);
        layers_->HoldClient(As<ILayerClient>());
    }
    void Unbind() {
        // The reverse order of Bind(): the client goes first, so no layer notice can reach the
        // manager once its layer manager is taken away.
        layers_->DropClients();
        As<IAnnovexManagerPrivate>()->SetLayerManager(nullptr);
    }
    CComPtr<IAnnotationObject3D> Attached(const CLSID& classId, LONG state = 1) {
        CComPtr<IAnnotationObject3D> markup = Make(classId);
        EXPECT_EQ(manager_->AddAnnotationMarkup(markup, 1, 0, 0, state), S_OK);
        return markup;
    }
    host::HostMarkup& HostOf(IAnnotationObject3D* markup) { return *host_.Markups().Find(markup); }
    // Both lookups must agree that the manager knows the markup. The layer id is not looked at, so
    // an entry whose layer is 0 still counts as listed.
    bool Listed(IAnnotationObject3D* markup) {
        LONG exists = 0;
        ULONG layer = 0;
        return SUCCEEDED(As<IAnnovexManagerPrivate>()->GetMarkupLayer(markup, &layer)) &&
               SUCCEEDED(manager_->MarkupExists(markup, &exists)) && exists != 0;
    }
    // Answers 0 when the lookup fails, so a comparison with the id of a real layer also proves
    // that the markup was found.
    ULONG LayerOf(IAnnotationObject3D* markup) {
        ULONG layer = 0;
        As<IAnnovexManagerPrivate>()->GetMarkupLayer(markup, &layer);
        return layer;
    }
    // The getter writes to the raw pointer inside the CComPtr, which then releases the reference
    // it was handed. With nothing selected the result is null.
    CComPtr<IAnnotationObject3D> Selected() {
        CComPtr<IAnnotationObject3D> selected;
        manager_->GetSelectedMarkup(&selected.p);
        return selected;
    }
    host::AnnotationManager3D& Annotations() { return host_.Annotation().ManagerOf(view_); }
    // A layer item of the host's class for `markup`, outside every layer.
    CComPtr<ILayerItem> LooseItem(IAnnotationObject3D* markup) {
        CComPtr<ILayerItem> item;
        EXPECT_EQ(ZELCoCreateInstance(hostapi::CLSID_LayerItem, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_PPV_ARGS(&item.p)),
                  S_OK);
        item->SetObject(markup);
        return item;
    }

    host::LayerManager* layers_ = nullptr;
};

// The echo of the new item reaches the manager while its attach runs: the markup is attached
// once (one annotation, one advise, one list entry).
TEST_F(ManagerLayersTest, AnAttachedMarkupGetsOneItemInTheCurrentLayerDespiteTheEcho) {
    Bind();
    CComPtr<IAnnotationObject3D> line = Attached(hostapi::CLSID_LineMarkup);
    // The pair is the layer's id and the item's id. An item id of 0 means that the layer manager
    // has no item for the markup.
    const auto [layerId, itemId] = layers_->ItemOf(line);
    ASSERT_NE(itemId, 0u);
    // The test made no layer of its own, so the attach had to create one, named "Markups", to have
    // a place for the item.
    EXPECT_EQ(layers_->FindByName("Markups")->id, layerId);
    EXPECT_EQ(LayerOf(line), layerId);
    const host::LayerItem& item = *layers_->Find(layerId)->items.at(0);
    EXPECT_EQ(item.Type(), ANNOVEX_LINE);
    EXPECT_EQ(item.State(), 1);
    EXPECT_TRUE(host_.Log().Contains("LayerManager@" + std::to_string(view_) +
                                     ".GetLayerIdentity(" + std::to_string(layerId) + ")"));
    // These counts would read 2 if the echo of the new item were taken for another markup to
    // attach.
    EXPECT_EQ(Annotations().MarkupCount(), 1u);
    EXPECT_EQ(HostOf(line).Sinks().Count(), 1u);
    EXPECT_EQ(Selected(), line);

    // A second layer made current takes the next markup; deleting it removes its item.
    const ULONG second = layers_->NewLayer("Second");
    CComPtr<IAnnotationObject3D> text = Attached(hostapi::CLSID_TextMarkup);
    EXPECT_EQ(LayerOf(text), second);
    EXPECT_EQ(layers_->Find(second)->items.at(0)->Type(), ANNOVEX_TEXT);
    ASSERT_EQ(manager_->DeleteMarkup(text), S_OK);
    // Deleting the markup through the manager takes its item out of the layer but leaves the layer
    // itself.
    EXPECT_THAT(layers_->Find(second)->items, IsEmpty());
}

TEST_F(ManagerLayersTest, AFailedItemUndoesTheAttach) {
    Bind();
    // The fault is named by the beginning of the call's text. Ending at the parenthesis makes it
    // apply whatever the arguments are.
    host_.Faults().Fail("LayerManager@" + std::to_string(view_) + ".AddItem(", E_FAIL);
    CComPtr<IAnnotationObject3D> line = Make(hostapi::CLSID_LineMarkup);
    EXPECT_EQ(manager_->AddAnnotationMarkup(line, 1, 0, 0, 1), E_FAIL);
    // The attach must leave no half-done work when the item can't be made: no list entry, no
    // annotation in the view, and no sink still advised on the markup.
    EXPECT_FALSE(Listed(line));
    EXPECT_FALSE(Annotations().Holds(line));
    EXPECT_EQ(HostOf(line).Sinks().Count(), 0u);
}

// One table: what the host's layer list does, and what becomes of the markup of the item.
TEST_F(ManagerLayersTest, TheHostsLayerListShowsHidesSelectsLocksAndUnloadsMarkups) {
    Bind();
    const ULONG layer = layers_->NewLayer("Parts");
    CComPtr<IAnnotationObject3D> line = Attached(hostapi::CLSID_LineMarkup);
    const ULONG item = layers_->ItemOf(line).second;
    // An attach leaves the new markup selected. Clearing that here lets the table begin with
    // nothing selected, as its first row expects.
    ASSERT_EQ(manager_->MarkupSelected(line, 0), S_OK);

    // What must hold after one action. The listed field stands for three things at once: the
    // manager's list, the view's annotations and the sink advised on the markup.
    struct After {
        bool listed;
        LONG visible;
        bool selected;
        LONG editAllowed;
    };
    struct Case {
        const char* what;
        std::function<HRESULT()> act;
        After after;
    };
    // The rows run in order on one markup, and each starts from what the row before left, so they
    // can't be moved or dropped singly. For example, the row that selects under a lock needs the
    // deselection and the lock before it, and the removal needs the load, since the markup must be
    // listed again before it can be taken away.
    const Case cases[] = {
        {"hide", [&] { return layers_->ShowLayer(layer, false); }, {true, 0, false, 1}},
        {"show", [&] { return layers_->ShowLayer(layer, true); }, {true, 1, false, 1}},
        {"select", [&] { return layers_->SelectItem(layer, item, true); }, {true, 1, true, 1}},
        {"deselect", [&] { return layers_->SelectItem(layer, item, false); }, {true, 1, false, 1}},
        {"lock", [&] { return layers_->SetLayerEditable(layer, false); }, {true, 1, false, 0}},
        // A locked layer's selection changes nothing.
        {"select locked",
         [&] { return layers_->SelectItem(layer, item, true); },
         {true, 1, false, 0}},
        {"unlock", [&] { return layers_->SetLayerEditable(layer, true); }, {true, 1, false, 1}},
        {"unload", [&] { return layers_->UnloadLayer(layer); }, {false, 1, false, 1}},
        {"load", [&] { return layers_->LoadLayer(layer); }, {true, 1, false, 1}},
        {"remove item",
         [&] { return layers_->RemoveItemByHost(layer, item); },
         {false, 1, false, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every action must report success, including the selection on a locked layer, which is
        // accepted and then has no effect.
        EXPECT_EQ(c.act(), S_OK);
        EXPECT_EQ(Listed(line), c.after.listed);
        EXPECT_EQ(Annotations().Holds(line), c.after.listed);
        EXPECT_EQ(HostOf(line).Sinks().Count(), c.after.listed ? 1u : 0u);
        // The host's state can still be read while the markup is unlisted, because the test holds
        // its own reference. Unloading takes the markup out of the view without marking it hidden,
        // so visible stays 1.
        EXPECT_EQ(HostOf(line).State().visible, c.after.visible);
        EXPECT_EQ(Selected() == line, c.after.selected);
        // The host's own selection mark has to follow the manager's selection in both directions.
        EXPECT_EQ(HostOf(line).State().layerSelected, c.after.selected ? 1 : 0);
        EXPECT_EQ(HostOf(line).State().editAllowed, c.after.editAllowed);
    }
    EXPECT_THAT(layers_->Find(layer)->items, IsEmpty());
}

// A multi-anchored markup's anchors are shown and hidden with its item.
TEST_F(ManagerLayersTest, HidingALayerHidesTheAnchorsOfItsMarkups) {
    Bind();
    const ULONG layer = layers_->NewLayer("Parts");
    CComPtr<IAnnotationObject3D> text = Attached(hostapi::CLSID_TextMarkup);
    CComPtr<IPartAnchor> anchor;
    ASSERT_EQ(ZELCoCreateInstance(hostapi::CLSID_PartAnchor, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_PPV_ARGS(&anchor.p)),
              S_OK);
    CComPtr<IPartAnchors> anchors;
    ASSERT_EQ(text->QueryInterface(IID_PPV_ARGS(&anchors.p)), S_OK);
    // The anchor is added after the markup was attached, so hiding must go through the anchors the
    // markup has at that moment.
    ASSERT_EQ(anchors->AddAnchor(anchor), S_OK);
    // Preset to the opposite of what the first query should give, so a call that wrote nothing
    // would fail the check.
    BOOL visible = TRUE;
    ASSERT_EQ(layers_->ShowLayer(layer, false), S_OK);
    ASSERT_EQ(anchor->GetVisibility(&visible), S_OK);
    EXPECT_FALSE(visible);
    EXPECT_EQ(HostOf(text).State().visible, 0);
    ASSERT_EQ(layers_->ShowLayer(layer, true), S_OK);
    ASSERT_EQ(anchor->GetVisibility(&visible), S_OK);
    EXPECT_TRUE(visible);
}

TEST_F(ManagerLayersTest, ALoadThatFailsHalfWayLetsLayerChangesThroughAgain) {
    Bind();
    const ULONG layer = layers_->NewLayer("Parts");
    Attached(hostapi::CLSID_LineMarkup);
    Attached(hostapi::CLSID_EllipseMarkup);
    // Unloading detaches both markups but keeps their items in the layer, which gives the load
    // below two items to go through.
    ASSERT_EQ(layers_->UnloadLayer(layer), S_OK);
    EXPECT_EQ(Annotations().MarkupCount(), 0u);
    // The fault names item 2 of this layer, so the call for item 1 is not affected and the load
    // breaks off partway.
    host_.Faults().Fail(
        "LayerManager@" + std::to_string(view_) + ".GetItem(" + std::to_string(layer) + ", 2)",
        E_FAIL);
    EXPECT_EQ(layers_->LoadLayer(layer), E_FAIL);
    // No markup stays attached after the failure, not even the one whose item could be read.
    EXPECT_EQ(Annotations().MarkupCount(), 0u);
    // Both contexts pass layer changes on again: the next change makes its layer current.
    EXPECT_TRUE(object_->CurrentContext().layerNotify);
    // A second layer is made current, so that the notice about the first has something to change.
    // Had the failed load left layer changes blocked, the current layer would stay "Other".
    layers_->NewLayer("Other");
    ASSERT_EQ(As<IAnnovexManagerPrivate>()->NotifyLayerChanged(layer), S_OK);
    EXPECT_EQ(layers_->CurrentLayer(), layer);
}

TEST_F(ManagerLayersTest, AnItemWhoseEntryHasNoLayerIsNotRemoved) {
    Bind();
    // Given with its item (not added to a layer) and no layer id.
    CComPtr<IAnnotationObject3D> line = Make(hostapi::CLSID_LineMarkup);
    // The arguments say not to add an item, then give layer 0 and item id 5. The manager therefore
    // keeps an entry with an item but no layer.
    ASSERT_EQ(manager_->AddAnnotationMarkup(line, 0, 0, 5, 1), S_OK);
    CComPtr<ILayerItem> item = LooseItem(line);
    // The notice is answered with success but has no effect, since the entry names no layer from
    // which the item could have been removed.
    EXPECT_EQ(As<ILayerClient>()->OnLayerItemRemoved(0, 5, item), S_OK);
    EXPECT_TRUE(Listed(line));
    // An item of no markup is not one of the view's.
    CComPtr<ILayerItem> empty = LooseItem(nullptr);
    EXPECT_EQ(As<ILayerClient>()->OnLayerItemRemoved(0, 6, empty), CO_E_NOT_SUPPORTED);
}

// A callout layer's lock and selection count while the markup context is current.
TEST_F(ManagerLayersTest, CalloutLayersAreFollowedWhileTheMarkupContextIsCurrent) {
    Bind();
    // Each new layer is current when the next markup is attached, so the callout and the line end
    // up on layers of their own.
    const ULONG callouts = layers_->NewLayer("Callouts");
    CComPtr<IAnnotationObject3D> callout = Attached(hostapi::CLSID_CalloutMarkup);
    layers_->NewLayer("Lines");
    CComPtr<IAnnotationObject3D> line = Attached(hostapi::CLSID_LineMarkup);
    // The line was attached last and so made the markup context current. This is the condition the
    // test depends on, hence the fatal check.
    ASSERT_FALSE(object_->CalloutContextIsCurrent());
    const ULONG calloutItem = layers_->ItemOf(callout).second;

    // The selection has to find the callout in the context that is not current; a search of the
    // current one alone would miss it.
    ASSERT_EQ(layers_->SelectItem(callouts, calloutItem, true), S_OK);
    EXPECT_EQ(Selected(), callout);
    ASSERT_EQ(layers_->SetLayerEditable(callouts, false), S_OK);
    EXPECT_EQ(HostOf(callout).State().editAllowed, 0);
    // The lock reaches only the markups of the locked layer.
    EXPECT_EQ(HostOf(line).State().editAllowed, 1);
}

// Markups attached before the layer manager came get their items when it is bound.
TEST_F(ManagerLayersTest, MarkupsAttachedWithoutLayerManagerGetItemsWhenOneIsBound) {
    // One markup for each context, so the binding has to go through both lists and not only the
    // current one.
    CComPtr<IAnnotationObject3D> shown = Attached(hostapi::CLSID_LineMarkup);
    CComPtr<IAnnotationObject3D> hidden = Attached(hostapi::CLSID_CalloutMarkup);
    // Selects the line explicitly, since the callout was attached after it. The check further down
    // can then tell whether binding moved the selection.
    ASSERT_EQ(manager_->MarkupSelected(shown, 1), S_OK);
    // Set directly on the host's markup, so the state of the new item has to be taken from the
    // markup's visibility.
    HostOf(hidden).State().visible = 0;
    host_.Log().Clear();
    Bind();
    const auto shownItem = layers_->ItemOf(shown);
    const auto hiddenItem = layers_->ItemOf(hidden);
    ASSERT_NE(shownItem.second, 0u);
    ASSERT_NE(hiddenItem.second, 0u);
    EXPECT_EQ(LayerOf(shown), shownItem.first);
    const host::LayerManager::LayerEntry& layer = *layers_->Find(hiddenItem.first);
    // Both markups share one layer: the layer found through the callout's item also holds the
    // line's.
    ASSERT_EQ(layer.items.size(), 2u);
    for (const host::LayerItem* item : layer.items) {
        // The hidden markup's item starts with state 0 and the other with 1, so the layer list
        // agrees with what the view shows from the start.
        EXPECT_EQ(item->State(), item->ItemId() == hiddenItem.second ? 0 : 1);
    }
    // No second attach, no selection change.
    EXPECT_EQ(Annotations().MarkupCount(), 2u);
    EXPECT_EQ(Selected(), shown);
    EXPECT_THAT(host_.Log().LinesOf("AnnotationManager3D"), IsEmpty());
    // Binding again adds nothing more.
    Bind();
    EXPECT_EQ(layers_->Find(hiddenItem.first)->items.size(), 2u);
    layers_->DropClients();
}

TEST_F(ManagerLayersTest, TheLegendGoesToTheAddedLayerOnlyWhenTheAdditionSucceeded) {
    Bind();
    CComPtr<IMarkupLayers> markupLayers = As<IMarkupLayers>();
    // An earlier layer is there so that the legend must go to the added one and not simply to the
    // first.
    layers_->NewLayer("Before");
    WCHAR name[] = u"Added";
    ASSERT_EQ(markupLayers->AddLayerWithLegend(name, 7), S_OK);
    const ULONG added = layers_->FindByName("Added")->id;
    EXPECT_EQ(layers_->Layers().back().id, added);
    EXPECT_EQ(host_.Layers().Legend(added), 7);

    host_.Faults().Fail("LayerManager@" + std::to_string(view_) + ".AddLayerByName(", E_FAIL);
    EXPECT_EQ(markupLayers->AddLayerWithLegend(name, 9), E_FAIL);
    // The last layer is still "Added", so setting the legend on the last layer without looking at
    // the result would change its 7 to 9.
    EXPECT_EQ(host_.Layers().Legend(added), 7);
    EXPECT_EQ(layers_->Layers().size(), 2u);
}

TEST_F(ManagerLayersTest, LayerNamesByIdCountTheTerminatorAndAlwaysEndWithOne) {
    Bind();
    CComPtr<ILayerInfo> info = As<ILayerInfo>();
    const ULONG named = layers_->NewLayer("Parts");
    const ULONG unnamed = layers_->NewLayer("");
    WCHAR buffer[8];
    // Filled with a visible character, so that a terminator found later can only have been written
    // by the call.
    std::fill(std::begin(buffer), std::end(buffer), u'x');
    ULONG length = 5;  // the name's length, without room for the terminator
    EXPECT_EQ(info->GetLayerNameById(named, &length, buffer), E_FAIL);
    // Five letters and the terminator make 6, the smallest length accepted for "Parts". With 5 the
    // call failed, although the letters alone would have fitted.
    length = 6;
    ASSERT_EQ(info->GetLayerNameById(named, &length, buffer), S_OK);
    EXPECT_EQ(length, 6u);
    EXPECT_EQ(std::u16string(buffer), u"Parts");
    // An empty name leaves a terminated text.
    std::fill(std::begin(buffer), std::end(buffer), u'x');
    // For an empty name the terminator is all there is, so a length of 1 is enough and 1 comes
    // back.
    length = 1;
    ASSERT_EQ(info->GetLayerNameById(unnamed, &length, buffer), S_OK);
    EXPECT_EQ(length, 1u);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(info->GetLayerNameById(named, nullptr, buffer), E_POINTER);
    // One past the newest id names no layer, which is reported as a bad argument, unlike the
    // E_FAIL for a buffer that is too short.
    EXPECT_EQ(info->GetLayerNameById(unnamed + 1, &length, buffer), E_INVALIDARG);
}

TEST_F(ManagerLayersTest, LayersByPosition) {
    Bind();
    CComPtr<IMarkupLayers> markupLayers = As<IMarkupLayers>();
    WCHAR parts[] = u"Parts";
    WCHAR lowerParts[] = u"parts";
    WCHAR notes[] = u"Notes";
    ASSERT_EQ(markupLayers->AddLayerByName(parts), S_OK);
    ASSERT_EQ(markupLayers->AddLayer(notes, 0), S_OK);
    LONG count = 0;
    ASSERT_EQ(markupLayers->GetLayerCount(&count), S_OK);
    EXPECT_EQ(count, 2);
    LONG index = -1;
    ASSERT_EQ(markupLayers->FindLayer(notes, &index), S_OK);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(markupLayers->FindLayer(lowerParts, &index), E_FAIL);  // names compare by case
    ULONG length = 0;
    // With a null buffer the call reports only the length, and by position that length leaves the
    // terminator out: 5 for "Parts", where the lookup by id counts 6.
    ASSERT_EQ(markupLayers->GetLayerName(0, &length, nullptr), S_OK);
    EXPECT_EQ(length, 5u);
    // Two layers make 0 and 1 the valid positions, so 2 and -1 test the first value outside at
    // each end.
    EXPECT_EQ(markupLayers->GetLayerName(2, &length, nullptr), E_FAIL);
    EXPECT_EQ(markupLayers->GetLayerName(-1, &length, nullptr), E_FAIL);
    ASSERT_EQ(markupLayers->GetCurrentLayer(&index), S_OK);
    // The layer added last is the current one, here "Notes" at position 1.
    EXPECT_EQ(index, 1);
    ASSERT_EQ(markupLayers->SetCurrentLayer(0, 0), S_OK);
    EXPECT_EQ(layers_->CurrentLayer(), layers_->FindByName("Parts")->id);
    ASSERT_EQ(markupLayers->RenameLayer(0, lowerParts), S_OK);
    EXPECT_NE(layers_->FindByName("parts"), nullptr);

    // The host's flags pass through.
    BOOL set = TRUE;
    // The variable is preset to TRUE, so the FALSE expected next must have been written by the
    // query.
    ASSERT_EQ(markupLayers->QueryLayerFlagA(1, &set), S_OK);
    EXPECT_FALSE(set);
    ASSERT_EQ(markupLayers->SetLayerFlagA(1, 3), S_OK);
    ASSERT_EQ(markupLayers->QueryLayerFlagA(1, &set), S_OK);
    EXPECT_TRUE(set);
    layers_->SetFlagB(layers_->FindByName("Notes")->id, true);
    ASSERT_EQ(markupLayers->QueryLayerFlagB(1, &set), S_OK);
    EXPECT_TRUE(set);
    ASSERT_EQ(markupLayers->ApplyLayerOperation(1), S_OK);
    EXPECT_EQ(layers_->FindByName("Notes")->operations, 1);

    // Goes to position 0, which SetCurrentLayer made current above; renaming that layer did not
    // change this.
    Attached(hostapi::CLSID_LineMarkup);
    ASSERT_EQ(markupLayers->GetLayerItemCount(0, &count), S_OK);
    EXPECT_EQ(count, 1);
    ASSERT_EQ(markupLayers->RemoveLayer(0), S_OK);
    EXPECT_EQ(Annotations().MarkupCount(), 0u);  // its markup left the view with it
    ASSERT_EQ(markupLayers->RemoveAllLayers(), S_OK);
    EXPECT_THAT(layers_->Layers(), IsEmpty());
    // With every layer gone there is no current position to give, and the call fails.
    EXPECT_EQ(markupLayers->GetCurrentLayer(&index), E_FAIL);
}

TEST_F(ManagerLayersTest, NewLayersFollowTheLayerDisplayValue) {
    CComPtr<IMarkupLayers> markupLayers = As<IMarkupLayers>();
    // Without a layer manager the value is kept all the same.
    EXPECT_EQ(markupLayers->SetLayerDisplay(0), E_FAIL);
    LONG display = 1;
    ASSERT_EQ(markupLayers->GetLayerDisplay(&display), S_OK);
    EXPECT_EQ(display, 0);
    Bind();
    ASSERT_EQ(markupLayers->SetLayerDisplay(1), S_OK);
    EXPECT_EQ(layers_->LayerDisplay(), 1);
    ASSERT_EQ(As<IAnnovexLayer>()->NewLayer(), S_OK);
    ASSERT_EQ(markupLayers->SetLayerDisplay(0), S_OK);
    ASSERT_EQ(As<IAnnovexLayer>()->NewLayer(), S_OK);
    ASSERT_EQ(layers_->Layers().size(), 2u);
    // A new layer's flag is the inverse of the display value at the time it is added: display 1
    // gave the first layer flag 0, and display 0 gave the second flag 1. Changing the display
    // afterwards does not touch the first.
    EXPECT_EQ(layers_->Layers()[0].flag, 0);
    EXPECT_EQ(layers_->Layers()[1].flag, 1);
    EXPECT_EQ(layers_->Layers()[0].layer->CommandOption(), 0);
    // Restored layers are added with flag 1, their name and description converted.
    ULONG restored = 0;
    // The name comes in as single-byte text: the byte E9 must turn into the one character U+00E9,
    // not be cut off or split in two.
    ASSERT_EQ(object_->CreateLayer("Caf\xE9", "old", &restored), S_OK);
    EXPECT_EQ(layers_->Find(restored)->layer->LayerName(), u"Caf\u00E9");
    EXPECT_EQ(layers_->Find(restored)->layer->Description(), u"old");
    EXPECT_EQ(layers_->Find(restored)->flag, 1);
}

// Without a layer manager: each operation answers as stated and calls nothing.
TEST_F(ManagerLayersTest, WithoutLayerManager) {
    CComPtr<IMarkupLayers> markupLayers = As<IMarkupLayers>();
    CComPtr<IMarkupPermissions> permissions = As<IMarkupPermissions>();
    WCHAR name[] = u"Parts";
    // This preset and the 9 in layerId must both be set to 0 by calls that succeed without a layer
    // manager, so a caller never reads a stale value.
    LONG count = 5;
    LONG index = 0;
    BOOL allowed = TRUE;
    ULONG layerId = 9;
    struct Case {
        const char* what;
        std::function<HRESULT()> call;
        HRESULT expected;
    };
    // Three kinds of answer are told apart. Some calls succeed with nothing done, some report
    // E_FAIL, and the creation question and both notices report E_POINTER. The lambdas capture the
    // locals by reference, so what they write can be checked after the loop.
    const Case cases[] = {
        {"GetLayerCount", [&] { return markupLayers->GetLayerCount(&count); }, S_OK},
        {"AddLayerByName", [&] { return markupLayers->AddLayerByName(name); }, E_FAIL},
        {"AddLayer", [&] { return markupLayers->AddLayer(name, 0); }, S_OK},
        {"NewLayer", [&] { return As<IAnnovexLayer>()->NewLayer(); }, S_OK},
        {"RemoveAllLayers", [&] { return markupLayers->RemoveAllLayers(); }, S_OK},
        {"RenameLayer", [&] { return markupLayers->RenameLayer(0, name); }, E_FAIL},
        {"FindLayer", [&] { return markupLayers->FindLayer(name, &index); }, E_FAIL},
        {"GetCurrentLayer", [&] { return markupLayers->GetCurrentLayer(&index); }, E_FAIL},
        {"CanEdit", [&] { return permissions->CanEdit(0, 1, &allowed); }, E_FAIL},
        {"CanCreate", [&] { return permissions->CanCreate(1, &allowed); }, E_POINTER},
        {"NotifyEditDenied", [&] { return permissions->NotifyEditDenied(); }, E_POINTER},
        {"NotifyCreateDenied", [&] { return permissions->NotifyCreateDenied(); }, E_POINTER},
        {"CreateLayer", [&] { return object_->CreateLayer("Parts", nullptr, &layerId); }, S_OK},
        {"GetCount null", [&] { return markupLayers->GetLayerCount(nullptr); }, E_POINTER},
    };
    // Emptied just before the calls, so any layer manager line found at the end must come from one
    // of them.
    host_.Log().Clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.call(), c.expected);
    }
    EXPECT_EQ(count, 0);
    EXPECT_EQ(layerId, 0u);
    EXPECT_TRUE(allowed);  // a refused question leaves the caller's preset
    EXPECT_THAT(host_.Log().LinesOf("LayerManager"), IsEmpty());
}

TEST_F(ManagerLayersTest, PermissionsComeFromTheLayerManager) {
    Bind();
    CComPtr<IMarkupPermissions> permissions = As<IMarkupPermissions>();
    const ULONG open = layers_->NewLayer("Open");
    const ULONG locked = layers_->NewLayer("Locked");
    // "Locked" was created last and is therefore the current layer, which is what the question
    // about layer 0 below is answered for.
    layers_->SetLayerEditable(locked, false);
    BOOL allowed = TRUE;
    // Layer 0 is the current one.
    ASSERT_EQ(permissions->CanEdit(0, 1, &allowed), S_OK);
    EXPECT_FALSE(allowed);
    ASSERT_EQ(permissions->CanEdit(open, 1, &allowed), S_OK);
    EXPECT_TRUE(allowed);
    layers_->SetCreateAllowed(false);
    ASSERT_EQ(permissions->CanCreate(1, &allowed), S_OK);
    EXPECT_FALSE(allowed);
    EXPECT_EQ(permissions->CanEdit(0, 1, nullptr), E_POINTER);
    ASSERT_EQ(permissions->NotifyEditDenied(), S_OK);
    ASSERT_EQ(permissions->NotifyCreateDenied(), S_OK);
    EXPECT_EQ(layers_->EditDeniedNotices(), 1);
    EXPECT_EQ(layers_->CreateDeniedNotices(), 1);

    // Editing switched off clears every markup's state; switched on gives it back.
    CComPtr<IAnnotationObject3D> line = Attached(hostapi::CLSID_LineMarkup);
    ASSERT_EQ(permissions->SetEditEnabled(0, 0, FALSE), S_OK);
    EXPECT_EQ(HostOf(line).State().selectState, 0);
    // Switching editing off drops the selection as well as the markup's select state.
    EXPECT_EQ(Selected(), nullptr);
    ASSERT_EQ(permissions->SetEditEnabled(0, 0, TRUE), S_OK);
    EXPECT_EQ(HostOf(line).State().selectState, 1);
}

TEST_F(ManagerLayersTest, ALayerChangeMakesTheLayerCurrentOnlyWhilePassedOn) {
    Bind();
    const ULONG first = layers_->NewLayer("First");
    // Makes another layer current, so the notices about the first have something to change.
    layers_->NewLayer("Second");
    auto lists = As<IAnnovexManagerPrivate>();
    object_->CurrentContext().layerNotify = FALSE;
    // With passing on switched off the notice still succeeds; it is simply not carried to the
    // layer manager.
    ASSERT_EQ(lists->NotifyLayerChanged(first), S_OK);
    EXPECT_NE(layers_->CurrentLayer(), first);
    object_->CurrentContext().layerNotify = TRUE;
    ASSERT_EQ(lists->NotifyLayerChanged(first), S_OK);
    EXPECT_EQ(layers_->CurrentLayer(), first);
    // An id that belongs to no layer is refused while changes are passed on.
    EXPECT_EQ(lists->NotifyLayerChanged(first + 10), E_INVALIDARG);
}

TEST_F(ManagerLayersTest, RegisteredLayersAndAuthorAttributes) {
    // A non-null value that serves only as a marker and must never be dereferenced. The call has
    // to replace it with null even when it has no attributes to give.
    IUnknown* attributes = reinterpret_cast<IUnknown*>(this);
    // No layer manager yet: nothing registered, no attributes.
    WCHAR name[] = u"Legend";
    // Without a layer manager the registration succeeds and does nothing, so the same call is
    // repeated after Bind() to see it take effect.
    EXPECT_EQ(object_->AddRegisteredLayer(name, 4), S_OK);
    EXPECT_EQ(object_->GetLayerAuthorAttributes(&attributes), S_FALSE);
    EXPECT_EQ(attributes, nullptr);
    EXPECT_EQ(object_->GetLayerAuthorAttributes(nullptr), E_POINTER);
    Bind();
    ASSERT_EQ(object_->AddRegisteredLayer(name, 4), S_OK);
    const host::LayerManager::LayerEntry* registered = layers_->FindByName("Legend");
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(registered->registered, 4);
    EXPECT_EQ(registered->flag, 0);  // the inverse of the display value 1
    // The host's authoring object knows no authored layer for the current one.
    ASSERT_EQ(As<IAuthoringBinding>()->SetAuthoringService(&host_.Authoring().Object()), S_OK);
    host_.Log().Clear();
    EXPECT_EQ(object_->GetLayerAuthorAttributes(&attributes), S_FALSE);
    EXPECT_EQ(attributes, nullptr);
    // The answer is S_FALSE as it was before binding, so the log has to show the difference: this
    // time the identity of the current layer, the registered one, was really asked for.
    EXPECT_TRUE(host_.Log().Contains("LayerManager@" + std::to_string(view_) +
                                     ".GetLayerIdentity(" + std::to_string(registered->id) + ")"));
}

TEST_F(ManagerLayersTest, TheTypeOfEachHostMarkupClass) {
    // Both text classes give the same type, so the class can't be recovered from the type.
    const std::pair<const CLSID*, annotationType> classes[] = {
        {&hostapi::CLSID_TextMarkup, ANNOVEX_TEXT},
        {&hostapi::CLSID_FloatingTextMarkup, ANNOVEX_TEXT},
        {&hostapi::CLSID_LineMarkup, ANNOVEX_LINE},
        {&hostapi::CLSID_PolylineMarkup, ANNOVEX_POLYLINE},
        {&hostapi::CLSID_FreehandMarkup, ANNOVEX_FREEHAND_LINE},
        {&hostapi::CLSID_RectangleMarkup, ANNOVEX_RECTANGLE},
        {&hostapi::CLSID_PolygonMarkup, ANNOVEX_POLYGON},
        {&hostapi::CLSID_EllipseMarkup, ANNOVEX_ELLIPSE},
        {&hostapi::CLSID_InsetImageMarkup, ANNOVEX_INSET_IMAGE},
        {&hostapi::CLSID_CalloutMarkup, PINNOTE_CALLOUT},
    };
    for (const auto& [classId, expected] : classes) {
        // Preset to a type that no row expects, so a class the function does not recognise fails
        // its row.
        annotationType type = PINNOTE_SELECT;
        AnnovexManager::GetMarkupTypeFromClass(*classId, &type);
        EXPECT_EQ(type, expected);
    }
    annotationType untouched = PINNOTE_SELECT;
    // A class that is no markup leaves the caller's value alone. Callers must therefore preset the
    // output, since the call itself reports nothing here.
    AnnovexManager::GetMarkupTypeFromClass(hostapi::CLSID_LayerItem, &untouched);
    EXPECT_EQ(untouched, PINNOTE_SELECT);
}

}  // namespace
}  // namespace markup_testing
