// The markup manager as the view's layer client: the layer manager tells it of items added,
// removed, shown, hidden and selected, of layers loaded and unloaded and of layer properties,
// and the manager attaches, detaches, shows, hides and selects the markups of those items.
// Notifications can arrive while the manager itself calls the layer manager (the echo of an
// item it added), so every handler looks its entries up afresh.
#include "hostapi/host/MarkupObjects.h"
#include "markup/AnnovexManager.h"
#include "module/common/InterfaceQuery.h"
#include "module/common/ModuleState.h"
#include "module/common/TwoCall.h"

using module_common::QueryFor;

namespace {

// What the host may claim of a markup's anchors before we allocate.
constexpr LONG kMaxAnchors = 65536;

// While a layer loads, neither context passes layer changes on, and both do again when the
// load ends, however it ends.
class LayerNotifyPause {
public:
    // The contexts are held by reference, so they must outlive the pause. The former flag values
    // are not saved: the destructor sets both to TRUE whatever they were, so pauses do not nest,
    // and the end of an inner one would switch notification back on for the outer one.
    LayerNotifyPause(MarkupModeContext& first, MarkupModeContext& second)
        : first_(first), second_(second) {
        first_.layerNotify = FALSE;
        second_.layerNotify = FALSE;
    }
    ~LayerNotifyPause() {
        first_.layerNotify = TRUE;
        second_.layerNotify = TRUE;
    }
    // A copy would switch notification back on in its own destructor, while the first pause was
    // still meant to hold.
    LayerNotifyPause(const LayerNotifyPause&) = delete;
    LayerNotifyPause& operator=(const LayerNotifyPause&) = delete;

private:
    MarkupModeContext& first_;
    MarkupModeContext& second_;
};

}  // namespace

HRESULT AnnovexManager::ClientReserved3() {
    ANNOVEX_MODULE_STATE();
    return S_OK;
}

HRESULT AnnovexManager::ClientReserved4(LONG, LONG) {
    ANNOVEX_MODULE_STATE();
    return S_OK;
}

HRESULT AnnovexManager::ClientReserved6(LONG, LONG) {
    ANNOVEX_MODULE_STATE();
    return S_OK;
}

// Unloading is treated as the removal of each item in turn, so the undo bridge and the callout
// manager hear of every markup that goes. The ids are copied before the first removal. The first
// failure ends the walk and leaves the remaining items attached.
HRESULT AnnovexManager::OnLayerUnloaded(ULONG layerId, LONG) {
    ANNOVEX_MODULE_STATE();
    if (!layerManager_) {
        return S_OK;
    }
    std::vector<ULONG> itemIds;
    HRESULT result = ReadItemIds(layerId, itemIds);
    if (FAILED(result)) {
        return result;
    }
    for (ULONG itemId : itemIds) {
        // Removing an item calls out to other objects, which may unbind the layer manager, so it
        // is tested before each use. The walk then ends early and still reports success.
        if (!layerManager_) {
            break;
        }
        CComPtr<ILayerItem> item;
        if (FAILED(result = layerManager_->GetItem(layerId, itemId, &item.p)) ||
            FAILED(result = OnLayerItemRemoved(layerId, itemId, item))) {
            return result;
        }
    }
    return S_OK;
}

// The markup is taken from the layer item and not from the context lists, so this does not depend
// on the markup being attached to the view.
HRESULT AnnovexManager::OnLayerItemVisibility(ULONG layerId, ULONG itemId, LONG visible) {
    ANNOVEX_MODULE_STATE();
    if (!layerManager_) {
        return S_OK;
    }
    CComPtr<IAnnotationObject3D> markup;
    HRESULT result = ItemMarkup(layerId, itemId, &markup.p);
    if (FAILED(result)) {
        return result;
    }
    // A multi-anchored markup's anchors are shown and hidden with it.
    CComPtr<IPartAnchors> partAnchors;
    // A markup without this interface is an ordinary single-anchored one: the failed query is no
    // error and the anchor step is skipped.
    if (SUCCEEDED(markup->QueryInterface(IID_PPV_ARGS(&partAnchors.p))) && partAnchors) {
        std::vector<CComPtr<IPartAnchor>> anchors;
        // If the anchors cannot be read, the method returns before the markup's own visibility is
        // touched.
        if (FAILED(result = module_common::ReadObjectList(
                       [&](LONG* count, IPartAnchor** out) {
                           return partAnchors->GetAnchors(count, out);
                       },
                       anchors, kMaxAnchors))) {
            return result;
        }
        for (const CComPtr<IPartAnchor>& anchor : anchors) {
            if (anchor) {
                // An anchor gets strictly TRUE or FALSE, while the markup's attributes below get
                // the host's value unchanged: 5 becomes TRUE here and stays 5 there. A failing
                // anchor does not stop the others.
                anchor->SetVisibility(visible != 0 ? TRUE : FALSE);
            }
        }
    }
    CComPtr<IAnnotationAttributes> attributes;
    if (FAILED(result = QueryFor(markup.p, &attributes.p)) ||
        FAILED(result = attributes->SetVisibility(visible))) {
        return result;
    }
    RedrawView();
    return S_OK;
}

// The two ids are ignored: the markup comes from the item's object, and its layer and list
// position come from the context entry that holds it.
HRESULT AnnovexManager::OnLayerItemRemoved(ULONG, ULONG, ILayerItem* item) {
    ANNOVEX_MODULE_STATE();
    CComPtr<IAnnotationObject3D> markup;
    HRESULT result = ItemMarkup(item, &markup.p);
    if (FAILED(result)) {
        return result;
    }
    MarkupFound found;
    // A markup that is in no list, or whose entry has no layer, leaves nothing to undo or detach,
    // so this counts as success.
    if (FAILED(FindMarkupEntry(markup, found)) || found.layerId == 0) {
        return S_OK;
    }
    LONG handled = 0;
    if (undoBridge_) {
        CComPtr<IAnnotationEventSink> undoSink;
        if (FAILED(result = QueryFor(undoBridge_.p, &undoSink.p))) {
            return result;
        }
        // The undo bridge is told while the markup is still attached and its layer id is still
        // known from the entry. What the sink returns does not hold up the removal, whereas a
        // bridge without the sink interface does.
        undoSink->OnAnnotationEvent(&handled, hostapi::annotation_event::kDeleted, markup,
                                    static_cast<LONG>(found.layerId));
    }
    if (annotationService_) {
        CComPtr<ICalloutManager> callouts;
        CComPtr<IAnnotationEventSink> calloutSink;
        // The callout manager is optional: if it cannot be had or has no event sink, the removal
        // goes on without it.
        if (SUCCEEDED(annotationService_->GetCalloutManager(viewHandle_, &callouts.p)) &&
            callouts && SUCCEEDED(QueryFor(callouts.p, &calloutSink.p))) {
            calloutSink->OnAnnotationEvent(&handled, hostapi::annotation_event::kDeleted, markup,
                                           0);
        }
    }
    // The sinks may have changed the lists: find the entry again.
    if (FAILED(FindMarkupEntry(markup, found))) {
        return S_OK;
    }
    // The item stays the layer's; only the view lets go of the markup.
    if (FAILED(result = DetachMarkup(found.index, FALSE, TRUE, *found.context))) {
        return result;
    }
    RedrawView();
    return S_OK;
}

// Two records of the selection are kept in step: selectedMarkup_, set only for a markup found in
// the lists, and the markup's own selected state, set through its layer item.
HRESULT AnnovexManager::OnLayerItemState(ULONG layerId, ULONG itemId, LONG selected) {
    ANNOVEX_MODULE_STATE();
    // On a layer that may not be edited, both selecting and deselecting are ignored.
    if (!layerManager_ || !LayerEditable(layerId)) {
        return S_OK;
    }
    // Both lists: a callout layer's selection counts while the markup context is current.
    IAnnotationObject3D* listed = nullptr;
    for (MarkupModeContext* context : {markupContext_.get(), calloutContext_.get()}) {
        for (int index = 0; index < context->markups.GetCount(); ++index) {
            const MarkupEntry& entry = context->markups[index];
            if (entry.layerId == layerId && entry.itemId == itemId) {
                listed = static_cast<IAnnotationObject3D*>(entry.markup);
            }
        }
    }
    // Deselecting clears selectedMarkup_ only if it still names this markup. If A is selected,
    // then B, and the notice that A was deselected comes last, selectedMarkup_ is B and stays.
    if (listed != nullptr) {
        if (selected) {
            selectedMarkup_ = listed;
        } else if (selectedMarkup_ == listed) {
            selectedMarkup_.Release();
        }
    }
    CComPtr<IAnnotationObject3D> markup;
    HRESULT result = ItemMarkup(layerId, itemId, &markup.p);
    if (FAILED(result)) {
        return result;
    }
    CComPtr<IAnnotationSelect> select;
    if (FAILED(result = QueryFor(markup.p, &select.p)) ||
        FAILED(result = select->SetLayerSelected(selected))) {
        return result;
    }
    RedrawView();
    return S_OK;
}

// Loading runs in two passes: all items are read into arrays and attached in one call, then each
// markup's visibility and edit permission are settled.
HRESULT AnnovexManager::OnLayerLoaded(ULONG layerId, LONG, LONG) {
    ANNOVEX_MODULE_STATE();
    if (!layerManager_) {
        return S_OK;
    }
    LayerNotifyPause paused(*markupContext_, *calloutContext_);
    std::vector<ULONG> itemIds;
    HRESULT result = ReadItemIds(layerId, itemIds);
    if (FAILED(result)) {
        return result;
    }
    // The vectors run in parallel: the same index means the same item in each. AttachMarkups takes
    // an array of raw pointers, so held owns the references that keep the markups alive until the
    // method ends.
    std::vector<CComPtr<IAnnotationObject3D>> held;
    std::vector<IAnnotationObject3D*> markups;
    std::vector<ULONG> layerIds;
    std::vector<ULONG> loadedItems;
    std::vector<LONG> states;
    for (ULONG itemId : itemIds) {
        CComPtr<ILayerItem> item;
        CComPtr<IAnnotationObject3D> markup;
        LONG state = 0;
        // One unreadable item ends the load before anything is attached, so no partly read layer
        // reaches AttachMarkups.
        if (FAILED(result = layerManager_->GetItem(layerId, itemId, &item.p)) ||
            FAILED(result = ItemMarkup(item, &markup.p)) ||
            FAILED(result = item->GetState(&state))) {
            return result;
        }
        markups.push_back(markup);
        held.push_back(markup);
        layerIds.push_back(layerId);
        loadedItems.push_back(itemId);
        states.push_back(state);
    }
    LONG unresolved = 0;
    if (!markups.empty() &&
        FAILED(result = AttachMarkups(static_cast<ULONG>(markups.size()), markups.data(),
                                      layerIds.data(), loadedItems.data(), states.data(),
                                      &unresolved))) {
        return result;
    }
    // The permission is asked once, after attaching, and applies to every markup of the layer.
    const BOOL editable = LayerEditable(layerId);
    for (size_t index = 0; index < held.size() && layerManager_; ++index) {
        CComPtr<IAnnotationAttributes> attributes;
        if (FAILED(result = QueryFor(held[index].p, &attributes.p))) {
            return result;
        }
        // Here the state flows from the markup back to the layer item, the reverse of the GetState
        // read above. If the visibility cannot be read, the item's state is set to 0.
        LONG visible = 0;
        attributes->GetVisibility(&visible);
        layerManager_->SetItemState(layerId, loadedItems[index], visible);
        CComPtr<IAnnotationState> state;
        if (SUCCEEDED(QueryFor(held[index].p, &state.p))) {
            state->SetEditAllowed(editable);
        }
    }
    RedrawView();
    return S_OK;
}

// The one-item form of OnLayerLoaded: each array that AttachMarkups expects is the address of a
// single value. A null item is turned away by ItemMarkup, so item can be used after it.
HRESULT AnnovexManager::OnLayerItemAdded(ULONG layerId, ULONG itemId, ILayerItem* item, LONG) {
    ANNOVEX_MODULE_STATE();
    CComPtr<IAnnotationObject3D> markup;
    HRESULT result = ItemMarkup(item, &markup.p);
    if (FAILED(result)) {
        return result;
    }
    LONG state = 0;
    if (FAILED(result = item->GetState(&state))) {
        return result;
    }
    IAnnotationObject3D* markups[] = {markup.p};
    LONG unresolved = 0;
    return AttachMarkups(1, markups, &layerId, &itemId, &state, &unresolved);
}

// Only a change of the editable property matters here; other kinds are accepted and ignored. The
// new value is handed on as the edit permission of each markup listed for the layer.
HRESULT AnnovexManager::OnLayerPropertyChanged(ULONG layerId, LONG kind, LONG value) {
    ANNOVEX_MODULE_STATE();
    if (kind != kLayerPropertyEditable) {
        return S_OK;
    }
    // Both lists: a callout layer locked while the markup context is current locks its callouts.
    for (MarkupModeContext* context : {markupContext_.get(), calloutContext_.get()}) {
        for (int index = 0; index < context->markups.GetCount(); ++index) {
            const MarkupEntry& entry = context->markups[index];
            if (entry.layerId != layerId || entry.markup == nullptr) {
                continue;
            }
            auto* markup = static_cast<IAnnotationObject3D*>(entry.markup);
            CComPtr<IAnnotationAttributes> attributes;
            const HRESULT result = QueryFor(markup, &attributes.p);
            if (FAILED(result)) {
                return result;
            }
            CComPtr<IAnnotationState> state;
            // A markup that keeps no edit state is passed over, and the walk goes on with the next
            // entry.
            if (SUCCEEDED(QueryFor(markup, &state.p))) {
                state->SetEditAllowed(value);
            }
        }
    }
    return S_OK;
}
