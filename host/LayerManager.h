// A view's layer manager as the stand-in host hands it to a layer provider. Only its identity
// and its call record matter so far: every method is logged and answers E_NOTIMPL until the
// layers client needs real layers and items.
#pragma once

#include "host/HostObject.h"
#include "hostapi/host/LayerService.h"

namespace host {

class LayerManager : public HostObject<ILayerManager> {
public:
    LayerManager(HostContext& context, ULONG viewHandle);

    HRESULT AddLayer(ILayer* layer, LONG flag, ULONG* layerId) override;
    HRESULT AddItem(ULONG* layerId, ILayerItem* item, ULONG* itemId) override;
    HRESULT RemoveLayer(ULONG layerId) override;
    HRESULT RemoveItem(ULONG layerId, ULONG itemId) override;
    HOST_UNMODELLED(Reserved7)
    HOST_UNMODELLED(Reserved8)
    HOST_UNMODELLED(Reserved9)
    HRESULT GetItemIds(ULONG layerId, ULONG* count, ULONG* itemIds) override;
    HRESULT GetLayerIds(ULONG* count, ULONG* layerIds) override;
    HRESULT GetLayer(ULONG layerId, ILayer** layer) override;
    HRESULT GetItem(ULONG layerId, ULONG itemId, ILayerItem** item) override;
    HOST_UNMODELLED(Reserved14)
    HRESULT SetItemSelected(ULONG layerId, ULONG itemId, LONG selected) override;
    HRESULT SetCurrentLayer(ULONG layerId) override;
    HRESULT GetCurrentLayer(ULONG* layerId) override;
    HRESULT SetItemState(ULONG layerId, ULONG itemId, LONG state) override;
};

}  // namespace host
