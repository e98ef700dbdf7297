// The stand-in view layer manager: logged calls, no layers yet.
#include "host/LayerManager.h"

namespace host {

LayerManager::LayerManager(HostContext& context, ULONG viewHandle)
    : HostObject(context, "LayerManager@" + std::to_string(viewHandle)) {}

HRESULT LayerManager::AddLayer(ILayer* layer, LONG flag, ULONG*) {
    return NotYet("AddLayer", layer, flag);
}
HRESULT LayerManager::AddItem(ULONG* layerId, ILayerItem* item, ULONG*) {
    return NotYet("AddItem", layerId ? *layerId : 0u, item);
}
HRESULT LayerManager::RemoveLayer(ULONG layerId) {
    return NotYet("RemoveLayer", layerId);
}
HRESULT LayerManager::RemoveItem(ULONG layerId, ULONG itemId) {
    return NotYet("RemoveItem", layerId, itemId);
}
HRESULT LayerManager::Reserved7() {
    return NotYet("Reserved7");
}
HRESULT LayerManager::Reserved8() {
    return NotYet("Reserved8");
}
HRESULT LayerManager::Reserved9() {
    return NotYet("Reserved9");
}
HRESULT LayerManager::GetItemIds(ULONG layerId, ULONG* count, ULONG*) {
    if (count != nullptr) {
        *count = 0;
    }
    return NotYet("GetItemIds", layerId);
}
HRESULT LayerManager::GetLayerIds(ULONG* count, ULONG*) {
    if (count != nullptr) {
        *count = 0;
    }
    return NotYet("GetLayerIds");
}
HRESULT LayerManager::GetLayer(ULONG layerId, ILayer** layer) {
    if (layer != nullptr) {
        *layer = nullptr;
    }
    return NotYet("GetLayer", layerId);
}
HRESULT LayerManager::GetItem(ULONG layerId, ULONG itemId, ILayerItem** item) {
    if (item != nullptr) {
        *item = nullptr;
    }
    return NotYet("GetItem", layerId, itemId);
}
HRESULT LayerManager::Reserved14() {
    return NotYet("Reserved14");
}
HRESULT LayerManager::SetItemSelected(ULONG layerId, ULONG itemId, LONG selected) {
    return NotYet("SetItemSelected", layerId, itemId, selected);
}
HRESULT LayerManager::SetCurrentLayer(ULONG layerId) {
    return NotYet("SetCurrentLayer", layerId);
}
HRESULT LayerManager::GetCurrentLayer(ULONG* layerId) {
    return NotYet("GetCurrentLayer", layerId);
}
HRESULT LayerManager::SetItemState(ULONG layerId, ULONG itemId, LONG state) {
    return NotYet("SetItemState", layerId, itemId, state);
}

}  // namespace host
