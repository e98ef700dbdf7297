// The markup manager's own side of its layers: the layer manager bound and let go, the layer
// items of attached markups, stored layers made again, the current layer following the markup
// being changed, the author attributes of the current layer, and the two-call reads of the
// layer manager's id lists that every layer operation starts from.
#include "hostapi/ZELComCreate.h"
#include "hostapi/host/HostClassIds.h"
#include "hostapi/host/MarkupObjects.h"
#include "markup/AnnovexManager.h"
#include "markup/HostMarkupClasses.h"
#include "module/common/InterfaceQuery.h"
#include "module/common/ModuleState.h"
#include "module/common/TwoCall.h"
#include "module/common/WideText.h"
#include "platform/com/PersistMemory.h"

using module_common::QueryFor;

namespace {

// What the host may claim of a view's layers or a layer's items before we allocate.
constexpr ULONG kMaxListedIds = 1 << 20;

}  // namespace

// No result tells the caller whether the class was known, so AddMarkupToLayer gives the type a
// starting value before it calls. A null type is ignored.
void AnnovexManager::GetMarkupTypeFromClass(REFCLSID classId, annotationType* type) {
    if (type != nullptr) {
        markup_classes::ShapeTypeOfClass(classId, *type);
    }
}

// Without a layer manager the list comes back empty along with E_FAIL, so old ids in the caller's
// vector cannot be taken for current ones.
HRESULT AnnovexManager::ReadLayerIds(std::vector<ULONG>& ids) {
    if (!layerManager_) {
        ids.clear();
        return E_FAIL;
    }
    // The getter serves both steps of the read, first for the count and then for the ids. A
    // claimed count is held against kMaxListedIds, 1048576, so a wrong count cannot cause a huge
    // allocation.
    return module_common::ReadValueList(
        [&](ULONG* count, ULONG* out) { return layerManager_->GetLayerIds(count, out); }, ids,
        kMaxListedIds);
}

HRESULT AnnovexManager::ReadItemIds(ULONG layerId, std::vector<ULONG>& ids) {
    if (!layerManager_) {
        ids.clear();
        return E_FAIL;
    }
    return module_common::ReadValueList(
        [&](ULONG* count, ULONG* out) { return layerManager_->GetItemIds(layerId, count, out); },
        ids, kMaxListedIds);
}

// Turns a position in the layer manager's list into a layer id. With ids 7, 3 and 9, index 1 gives
// 3, while -1 and 3 give E_FAIL. The list is read anew on each call, so a position holds only
// until the list changes. Any read error is also reported as E_FAIL. Success implies that a layer
// manager was bound, which callers rely on when they use it next.
HRESULT AnnovexManager::LayerIdAt(LONG index, ULONG* layerId) {
    std::vector<ULONG> ids;
    const HRESULT result = ReadLayerIds(ids);
    if (FAILED(result)) {
        return E_FAIL;
    }
    if (index < 0 || static_cast<size_t>(index) >= ids.size()) {
        return E_FAIL;
    }
    *layerId = ids[static_cast<size_t>(index)];
    return S_OK;
}

HRESULT AnnovexManager::MakeLayerObject(CComPtr<ILayer>& layer) {
    // The creating call writes straight into the raw pointer, so a reference already held must be
    // released first or it would leak.
    layer.Release();
    const HRESULT result = ZELCoCreateInstance(hostapi::CLSID_Layer, nullptr, CLSCTX_INPROC_SERVER,
                                               IID_PPV_ARGS(&layer.p));
    if (FAILED(result)) {
        return result;
    }
    // Success with a null object is turned into an error, so after S_OK callers may use the layer
    // without testing it.
    return layer ? S_OK : CO_E_NOT_SUPPORTED;
}

// Keeps the same promise as MakeLayerObject: the old reference is dropped first, and S_OK means a
// layer that is not null.
HRESULT AnnovexManager::LayerById(ULONG layerId, CComPtr<ILayer>& layer) {
    layer.Release();
    if (!layerManager_) {
        return E_FAIL;
    }
    const HRESULT result = layerManager_->GetLayer(layerId, &layer.p);
    if (FAILED(result)) {
        return result;
    }
    return layer ? S_OK : CO_E_NOT_SUPPORTED;
}

// The caller receives a reference of its own and must release it. A null item is an error here,
// which spares the handlers that pass on the host's item a test of their own.
HRESULT AnnovexManager::ItemMarkup(ILayerItem* item, IAnnotationObject3D** markup) {
    *markup = nullptr;
    if (item == nullptr) {
        return CO_E_NOT_SUPPORTED;
    }
    CComPtr<IUnknown> object;
    const HRESULT result = item->GetObject(&object.p);
    if (FAILED(result)) {
        return result;
    }
    return QueryFor(object.p, markup);
}

// The layer manager is used without a test, so the caller must have checked it, as
// OnLayerItemVisibility and OnLayerItemState do.
HRESULT AnnovexManager::ItemMarkup(ULONG layerId, ULONG itemId, IAnnotationObject3D** markup) {
    *markup = nullptr;
    CComPtr<ILayerItem> item;
    const HRESULT result = layerManager_->GetItem(layerId, itemId, &item.p);
    if (FAILED(result)) {
        return result;
    }
    return ItemMarkup(item, markup);
}

// The result of CanEdit is not looked at: if it leaves the value unwritten, the layer counts as
// editable.
BOOL AnnovexManager::LayerEditable(ULONG layerId) {
    BOOL allowed = TRUE;
    CanEdit(layerId, kMarkupPermissionKind, &allowed);
    return allowed;
}

// layerId works both ways: it names the wanted layer on entry and receives the one that AddItem
// reports. Without a layer manager the call succeeds with item id 0, the mark by which
// AddMissingLayerItems later finds the markup.
HRESULT AnnovexManager::AddMarkupToLayer(IAnnotationObject3D* markup, LONG itemState,
                                         ULONG* layerId, ULONG* itemId) {
    if (markup == nullptr || layerId == nullptr || itemId == nullptr) {
        return E_POINTER;
    }
    CComPtr<ILayerItem> item;
    HRESULT result = ZELCoCreateInstance(hostapi::CLSID_LayerItem, nullptr, CLSCTX_INPROC_SERVER,
                                         IID_PPV_ARGS(&item.p));
    if (FAILED(result)) {
        return result;
    }
    if (!item) {
        return CO_E_NOT_SUPPORTED;
    }
    // The persistence interface serves twice: it yields the class id from which the item's type is
    // worked out, and it is the object stored in the item.
    CComPtr<IPersistMemory> persist;
    if (FAILED(result = QueryFor(markup, &persist.p))) {
        return result;
    }
    CLSID classId{};
    if (FAILED(result = persist->GetClassID(&classId))) {
        return result;
    }
    annotationType type = ANNOVEX_SELECT;
    GetMarkupTypeFromClass(classId, &type);
    if (FAILED(result = item->SetType(type)) || FAILED(result = item->SetState(itemState)) ||
        FAILED(result = item->SetObject(persist))) {
        return result;
    }
    // AddItem works on local copies, so a failure leaves the caller's two ids as they were.
    ULONG layer = *layerId;
    ULONG newItem = 0;
    if (layerManager_) {
        if (FAILED(result = layerManager_->AddItem(&layer, item, &newItem))) {
            return result;
        }
    }
    *layerId = layer;
    *itemId = newItem;
    return S_OK;
}

// The setup callback runs before the layer is added, so the layer manager receives a layer that
// already has its name or options. If setup fails, nothing is added. Without a layer manager the
// result is S_OK and layerId is not written, so callers that report the id must give it a value
// first.
HRESULT AnnovexManager::AddNewLayer(const std::function<HRESULT(ILayer*)>& setup, LONG flag,
                                    ULONG* layerId) {
    if (!layerManager_) {
        return S_OK;
    }
    CComPtr<ILayer> layer;
    HRESULT result = MakeLayerObject(layer);
    if (FAILED(result) || FAILED(result = setup(layer))) {
        return result;
    }
    return layerManager_->AddLayer(layer, flag, layerId);
}

// The flag is the inverse of the display setting: a layerDisplay_ of 0 gives 1, and any other
// value gives 0.
LONG AnnovexManager::NewLayerFlag() const {
    return layerDisplay_ == 0 ? 1 : 0;
}

// Unlike NewLayer and AddLayer, this passes a fixed flag of 1, whatever the display setting. A
// layerId still 0 after success means that no layer manager was bound.
HRESULT AnnovexManager::CreateLayer(LPCSTR name, LPCSTR description, ULONG* layerId) {
    if (layerId == nullptr) {
        return E_POINTER;
    }
    *layerId = 0;
    return AddNewLayer(
        [&](ILayer* layer) {
            const std::u16string wideName = module_common::WideFromAnsi(name);
            // A null name is passed on as null and not as an empty text. The wide copy is a named
            // variable, so its characters stay valid throughout the call.
            HRESULT result = layer->SetName(name != nullptr ? wideName.c_str() : nullptr);
            if (SUCCEEDED(result) && description != nullptr) {
                const std::u16string wideDescription = module_common::WideFromAnsi(description);
                result = layer->SetDescription(wideDescription.c_str());
            }
            return result;
        },
        1, layerId);
}

HRESULT AnnovexManager::AddMissingLayerItems() {
    // A markup attached while no layer manager was bound has no item, and the session writer
    // walks items only: each gets its item now, in its own layer or the current one, shown as
    // the markup is, with no undo event and no change of the selection.
    for (MarkupModeContext* context : {markupContext_.get(), calloutContext_.get()}) {
        // The markups are gathered first and given their items afterwards, because adding an item
        // can call back into the manager and change the list being walked. The references held
        // here keep each markup alive even if its entry goes meanwhile.
        std::vector<CComPtr<IAnnotationObject3D>> missing;
        for (int index = 0; index < context->markups.GetCount(); ++index) {
            const MarkupEntry& entry = context->markups[index];
            if (entry.itemId == 0 && entry.markup != nullptr) {
                missing.emplace_back(static_cast<IAnnotationObject3D*>(entry.markup));
            }
        }
        for (const CComPtr<IAnnotationObject3D>& markup : missing) {
            MarkupFound found;
            // A callback during an earlier round may have removed this markup or given it an item.
            // Without this second look it could end up with two items.
            if (FAILED(FindMarkupEntry(markup, found)) || found.itemId != 0) {
                continue;
            }
            // A markup whose visibility cannot be read counts as shown.
            LONG visible = 1;
            CComPtr<IAnnotationAttributes> attributes;
            if (SUCCEEDED(QueryFor(markup.p, &attributes.p))) {
                attributes->GetVisibility(&visible);
            }
            ULONG layerId = found.layerId;
            ULONG itemId = 0;
            if (FAILED(AddMarkupToLayer(markup, visible, &layerId, &itemId))) {
                continue;  // the markup stays without an item, as before
            }
            // The layer manager may have called back meanwhile: find the entry again.
            if (SUCCEEDED(FindMarkupEntry(markup, found))) {
                MarkupEntry& entry = found.context->markups[found.index];
                entry.layerId = layerId;
                entry.itemId = itemId;
            }
        }
    }
    return S_OK;
}

// A null argument unbinds the layer manager. Binding one also supplies items for the markups
// attached in the meantime; a markup that fails there does not make the binding fail.
HRESULT AnnovexManager::SetLayerManager(ILayerManager* layerManager) {
    ANNOVEX_MODULE_STATE();
    layerManager_ = layerManager;
    if (layerManager_) {
        AddMissingLayerItems();
    }
    return S_OK;
}

HRESULT AnnovexManager::NotifyLayerChanged(ULONG layerId) {
    ANNOVEX_MODULE_STATE();
    // While a layer loads, LayerNotifyPause holds layerNotify at FALSE, so attaching its markups
    // does not move the current layer. A call held back in this way still returns S_OK.
    if (layerManager_ && CurrentContext().layerNotify) {
        const HRESULT result = layerManager_->SetCurrentLayer(layerId);
        if (FAILED(result)) {
            return result;
        }
    }
    return S_OK;
}

// The way leads from the current layer's id to its 16-byte identity, from there to the authored
// identity, and from that to the attributes. S_FALSE with a null result means that there is
// nothing to give, for instance because a service is not bound or no layer is current.
HRESULT AnnovexManager::GetLayerAuthorAttributes(IUnknown** attributes) {
    if (attributes == nullptr) {
        return E_POINTER;
    }
    *attributes = nullptr;
    if (!authoringService_ || !layerManager_) {
        return S_FALSE;
    }
    ULONG current = 0;
    HRESULT result = layerManager_->GetCurrentLayer(&current);
    if (FAILED(result)) {
        return result;
    }
    if (current == 0) {
        return S_FALSE;
    }
    CComPtr<ILayerManagerExt> layers;
    BYTE identity[16] = {};
    if (FAILED(result = QueryFor(layerManager_.p, &layers.p)) ||
        FAILED(result = layers->GetLayerIdentity(current, identity))) {
        return result;
    }
    BYTE authored[16] = {};
    // Any result but S_OK counts as a layer without an author record, errors included, so a failed
    // search also ends in S_FALSE.
    if (authoringService_->FindAuthoredLayer(identity, authored) != S_OK) {
        return S_FALSE;
    }
    CComPtr<IUnknown> found;
    // The attributes are held locally until the call has succeeded; Detach then passes the
    // reference to the caller, who must release it.
    if (FAILED(result = authoringService_->GetAuthorAttributes(authored, &found.p))) {
        return result;
    }
    *attributes = found.Detach();
    return S_OK;
}

// Works like AddNewLayer but registers through the extended interface, which takes the additional
// value. The name is set before registration, and the new layer's id is not reported.
HRESULT AnnovexManager::AddRegisteredLayer(WCHAR* name, LONG value) {
    if (!layerManager_) {
        return S_OK;
    }
    CComPtr<ILayer> layer;
    CComPtr<ILayerManagerExt> layers;
    HRESULT result = MakeLayerObject(layer);
    if (FAILED(result) || FAILED(result = layer->SetName(name)) ||
        FAILED(result = QueryFor(layerManager_.p, &layers.p))) {
        return result;
    }
    ULONG layerId = 0;
    return layers->RegisterLayer(layer, NewLayerFlag(), value, &layerId);
}
