// The stand-in view layer manager: logged calls, no layers yet.
#include "host/LayerManager.h"

namespace host {

LayerManager::LayerManager(HostContext& context, ULONG viewHandle)
    : HostObject(context, "LayerManager@" + std::to_string(viewHandle)) {}

HRESULT LayerManager::AddLayer(ILayer* layer, LONG flag, ULONG*) {
    return Unmodelled("AddLayer", layer, flag);
}
HRESULT LayerManager::AddItem(ULONG* layerId, ILayerItem* item, ULONG*) {
    return Unmodelled("AddItem", layerId ? *layerId : 0u, item);
}
HRESULT LayerManager::RemoveLayer(ULONG layerId) {
    return Unmodelled("RemoveLayer", layerId);
}
HRESULT LayerManager::RemoveItem(ULONG layerId, ULONG itemId) {
    return Unmodelled("RemoveItem", layerId, itemId);
}
HRESULT LayerManager::GetItemIds(ULONG layerId, ULONG* count, ULONG*) {
    if (count != nullptr) {
        *count = 0;
    }
    return Unmodelled("GetItemIds", layerId);
}
HRESULT LayerManager::GetLayerIds(ULONG* count, ULONG*) {
    if (count != nullptr) {
        *count = 0;
    }
    return Unmodelled("GetLayerIds");
}
HRESULT LayerManager::GetLayer(ULONG layerId, ILayer** layer) {
    if (layer != nullptr) {
        *layer = nullptr;
    }
    return Unmodelled("GetLayer", layerId);
}
HRESULT LayerManager::GetItem(ULONG layerId, ULONG itemId, ILayerItem** item) {
    if (item != nullptr) {
        *item = nullptr;
    }
    return Unmodelled("GetItem", layerId, itemId);
}
HRESULT LayerManager::SetItemSelected(ULONG layerId, ULONG itemId, LONG selected) {
    return Unmodelled("SetItemSelected", layerId, itemId, selected);
}
HRESULT LayerManager::SetCurrentLayer(ULONG layerId) {
    return Unmodelled("SetCurrentLayer", layerId);
}
HRESULT LayerManager::GetCurrentLayer(ULONG* layerId) {
    return Unmodelled("GetCurrentLayer", layerId);
}
HRESULT LayerManager::SetItemState(ULONG layerId, ULONG itemId, LONG state) {
    return Unmodelled("SetItemState", layerId, itemId, state);
}

}  // namespace host
