// The host's layer service, with which a module registers as the provider of item types,
// the provider and client interfaces the service calls back, and a view's layer manager.
// Slots count from 0; unnamed slots are placeholders.
#pragma once

#include "hostapi/Com.h"
#include "hostapi/host/ChosenInterfaceIds.h"

// A layer and a layer item of the host; their methods arrive with the layers client.
struct ILayer;
struct ILayerItem;

// The markup side of a view's layers, handed to the host by BindLayer; its methods arrive
// with the layers client.
struct ILayerClient : IUnknown {
protected:
    ~ILayerClient() = default;
};
DECLARE_INTERFACE_ID(ILayerClient, "B30A55C3-1471-11D3-AB74-00105A1B03E2");

// What the layer service gives back for a registration, held by the provider until it
// unregisters.
struct ILayerRegistration : IUnknown {
protected:
    ~ILayerRegistration() = default;
};
DECLARE_INTERFACE_ID(ILayerRegistration, hostapi::chosen::kLayerRegistration);

struct ILayerManager : IUnknown {
    virtual HRESULT AddLayer(ILayer* layer, LONG flag, ULONG* layerId) = 0;  // slot 3
    virtual HRESULT AddItem(ULONG* layerId, ILayerItem* item, ULONG* itemId) = 0;
    virtual HRESULT RemoveLayer(ULONG layerId) = 0;
    virtual HRESULT RemoveItem(ULONG layerId, ULONG itemId) = 0;  // slot 6
    virtual HRESULT Reserved7() = 0;
    virtual HRESULT Reserved8() = 0;
    virtual HRESULT Reserved9() = 0;
    // Slots 10 and 11: two-call lists (count in/out, ids or null).
    virtual HRESULT GetItemIds(ULONG layerId, ULONG* count, ULONG* itemIds) = 0;
    virtual HRESULT GetLayerIds(ULONG* count, ULONG* layerIds) = 0;
    virtual HRESULT GetLayer(ULONG layerId, ILayer** layer) = 0;  // slot 12
    virtual HRESULT GetItem(ULONG layerId, ULONG itemId, ILayerItem** item) = 0;
    virtual HRESULT Reserved14() = 0;
    virtual HRESULT SetItemSelected(ULONG layerId, ULONG itemId, LONG selected) = 0;  // slot 15
    virtual HRESULT SetCurrentLayer(ULONG layerId) = 0;
    virtual HRESULT GetCurrentLayer(ULONG* layerId) = 0;
    virtual HRESULT SetItemState(ULONG layerId, ULONG itemId, LONG state) = 0;  // slot 18

protected:
    ~ILayerManager() = default;
};
DECLARE_INTERFACE_ID(ILayerManager, hostapi::chosen::kLayerManager);

struct ILayerProvider : IUnknown {
    // Slot 3: the host binds a view's layer manager and asks for the view's client.
    virtual HRESULT BindLayer(IUnknown* unused, ILayerManager* layerManager, ULONG viewHandle,
                              ILayerClient** client) = 0;
    // Slots 4 and 5: names copied out by the wide-string copy-out rules.
    virtual HRESULT GetItemTypeName(ULONG index, ULONG* length, WCHAR* buffer) = 0;
    virtual HRESULT GetProviderName(ULONG* length, WCHAR* buffer) = 0;
    // Slot 6.
    virtual HRESULT UnbindLayer(IUnknown* unused, ULONG viewHandle) = 0;

protected:
    ~ILayerProvider() = default;
};
DECLARE_INTERFACE_ID(ILayerProvider, "B30A55C1-1471-11D3-AB74-00105A1B03E2");

struct ILayerService : IUnknown {
    // Slot 3: the service holds the provider until unregistered, and hands back a
    // registration object (new reference) and a cookie.
    virtual HRESULT RegisterProvider(ILayerProvider* provider, REFCLSID providerClass,
                                     ULONG itemTypeCount, const ULONG* itemTypes,
                                     ILayerRegistration** registration, ULONG* cookie) = 0;
    // Slot 4.
    virtual HRESULT UnregisterProvider(ULONG cookie) = 0;

protected:
    ~ILayerService() = default;
};
DECLARE_INTERFACE_ID(ILayerService, "A023683F-1393-11D3-AB73-00105A1B03E2");
