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
    HRESULT Reserved7() override;
    HRESULT Reserved8() override;
    HRESULT Reserved9() override;
    HRESULT GetItemIds(ULONG layerId, ULONG* count, ULONG* itemIds) override;
    HRESULT GetLayerIds(ULONG* count, ULONG* layerIds) override;
    HRESULT GetLayer(ULONG layerId, ILayer** layer) override;
    HRESULT GetItem(ULONG layerId, ULONG itemId, ILayerItem** item) override;
    HRESULT Reserved14() override;
    HRESULT SetItemSelected(ULONG layerId, ULONG itemId, LONG selected) override;
    HRESULT SetCurrentLayer(ULONG layerId) override;
    HRESULT GetCurrentLayer(ULONG* layerId) override;
    HRESULT SetItemState(ULONG layerId, ULONG itemId, LONG state) override;

private:
    template <class... Args>
    HRESULT NotYet(const char* method, const Args&... args) {
        if (auto failure = Enter(method, args...)) {
            return *failure;
        }
        return E_NOTIMPL;
    }
};

}  // namespace host
