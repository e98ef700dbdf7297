// The host's layer service, with which a module registers as the provider of item types,
// the provider and client interfaces the service calls back, and a view's layer manager.
// Slots count from 0; unnamed slots are placeholders.
#pragma once

#include "hostapi/Com.h"
#include "hostapi/host/ChosenInterfaceIds.h"

// A layer of a view's layer manager (class CLSID_Layer, made by the module by class id).
struct ILayer : IUnknown {
    virtual HRESULT LayerReserved3() = 0;
    virtual HRESULT LayerReserved4() = 0;
    virtual HRESULT LayerReserved5() = 0;
    virtual HRESULT LayerReserved6() = 0;
    virtual HRESULT SetName(LPCWSTR name) = 0;  // slot 7; null counts as empty
    // Slot 8: two-call. No buffer: *length = the name's length in characters without the
    // terminator. With a buffer, *length is its room in characters: the name and its
    // terminator are copied, or E_INVALIDARG when they do not fit.
    virtual HRESULT GetName(ULONG* length, WCHAR* buffer) = 0;
    virtual HRESULT SetDescription(LPCWSTR description) = 0;  // slot 9
    // Slot 10: the description, two-call like slot 8.
    virtual HRESULT GetDescription(ULONG* length, WCHAR* buffer) = 0;
    // Slot 11: called with 0 on a layer the markup manager's new-layer command makes.
    virtual HRESULT SetCommandOption(LONG value) = 0;

protected:
    ~ILayer() = default;
};
DECLARE_INTERFACE_ID(ILayer, hostapi::chosen::kLayer);

// One item of a layer (class CLSID_LayerItem): an object of a provider's item type, with the
// state the layer manager keeps for it (1 shown, 0 hidden).
struct ILayerItem : IUnknown {
    virtual HRESULT ItemReserved3() = 0;
    virtual HRESULT GetItemId(ULONG* itemId) = 0;     // slot 4; 0 until it is added
    virtual HRESULT SetObject(IUnknown* object) = 0;  // slot 5
    // Slot 6: the object with a new reference (null when there is none).
    virtual HRESULT GetObject(IUnknown** object) = 0;
    virtual HRESULT SetType(LONG type) = 0;  // slot 7: the provider's item type
    virtual HRESULT ItemReserved8() = 0;
    virtual HRESULT ItemReserved9() = 0;
    virtual HRESULT ItemReserved10() = 0;
    virtual HRESULT ItemReserved11() = 0;
    virtual HRESULT ItemReserved12() = 0;
    virtual HRESULT SetState(LONG state) = 0;   // slot 13
    virtual HRESULT GetState(LONG* state) = 0;  // slot 14

protected:
    ~ILayerItem() = default;
};
DECLARE_INTERFACE_ID(ILayerItem, hostapi::chosen::kLayerItem);

// The markup side of a view's layers, handed to the host by BindLayer: the layer manager's
// notifications. Slots 3 to 11; the host names the unnamed ones only by number.
struct ILayerClient : IUnknown {
    virtual HRESULT ClientReserved3() = 0;
    virtual HRESULT ClientReserved4(LONG first, LONG second) = 0;
    virtual HRESULT OnLayerUnloaded(ULONG layerId, LONG unused) = 0;  // slot 5
    virtual HRESULT ClientReserved6(LONG first, LONG second) = 0;
    virtual HRESULT OnLayerItemVisibility(ULONG layerId, ULONG itemId, LONG visible) = 0;
    virtual HRESULT OnLayerItemRemoved(ULONG layerId, ULONG itemId, ILayerItem* item) = 0;
    virtual HRESULT OnLayerItemState(ULONG layerId, ULONG itemId, LONG selected) = 0;  // slot 9
    virtual HRESULT OnLayerLoaded(ULONG layerId, LONG unused1, LONG unused2) = 0;
    virtual HRESULT OnLayerItemAdded(ULONG layerId, ULONG itemId, ILayerItem* item,
                                     LONG unused) = 0;  // slot 11

protected:
    ~ILayerClient() = default;
};
DECLARE_INTERFACE_ID(ILayerClient, "B30A55C3-1471-11D3-AB74-00105A1B03E2");

// The later host's client: the same table with the property notification after it.
struct ILayerClient2 : ILayerClient {
    // Slot 12: kind 1 carries a layer's edit permission as the value.
    virtual HRESULT OnLayerPropertyChanged(ULONG layerId, LONG kind, LONG value) = 0;

protected:
    ~ILayerClient2() = default;
};
DECLARE_INTERFACE_ID(ILayerClient2, "C1666923-6687-4D27-8D01-9458A9D831F2");

// The layer property kind whose value is the layer's edit permission.
inline constexpr LONG kLayerPropertyEditable = 1;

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

// A view's layers by id, queried from its layer manager. Named by this project; the host names
// these slots only by number.
struct ILayerManagerItems : IUnknown {
    virtual HRESULT SetLayerFlagA(ULONG layerId, LONG value) = 0;  // slot 3
    virtual HRESULT QueryLayerFlagA(ULONG layerId) = 0;            // S_OK means set
    virtual HRESULT AddLayerByName(LPCSTR name, LONG flag, ULONG* layerId) = 0;
    virtual HRESULT ApplyLayerOperation(ULONG layerId) = 0;  // slot 6
    virtual HRESULT QueryLayerFlagB(ULONG layerId) = 0;      // S_OK means set
    virtual HRESULT ItemsReserved8() = 0;
    virtual HRESULT ItemsReserved9() = 0;
    virtual HRESULT ItemsReserved10() = 0;
    virtual HRESULT RenameLayer(ULONG layerId, LPCSTR name) = 0;  // slot 11
    virtual HRESULT ItemsReserved12() = 0;
    virtual HRESULT SetLayerDisplay(LONG value) = 0;  // slot 13

protected:
    ~ILayerManagerItems() = default;
};
DECLARE_INTERFACE_ID(ILayerManagerItems, hostapi::chosen::kLayerManagerItems);

// Layer registration and identities, queried from a view's layer manager.
struct ILayerManagerExt : IUnknown {
    virtual HRESULT ExtReserved3() = 0;
    virtual HRESULT ExtReserved4() = 0;
    virtual HRESULT ExtReserved5() = 0;
    virtual HRESULT ExtReserved6() = 0;
    virtual HRESULT ExtReserved7() = 0;
    virtual HRESULT ExtReserved8() = 0;
    virtual HRESULT ExtReserved9() = 0;
    virtual HRESULT ExtReserved10() = 0;
    virtual HRESULT ExtReserved11() = 0;
    virtual HRESULT ExtReserved12() = 0;
    virtual HRESULT ExtReserved13() = 0;
    virtual HRESULT ExtReserved14() = 0;
    virtual HRESULT ExtReserved15() = 0;
    virtual HRESULT ExtReserved16() = 0;
    virtual HRESULT ExtReserved17() = 0;
    virtual HRESULT ExtReserved18() = 0;
    virtual HRESULT ExtReserved19() = 0;
    virtual HRESULT ExtReserved20() = 0;
    virtual HRESULT ExtReserved21() = 0;
    virtual HRESULT ExtReserved22() = 0;
    virtual HRESULT ExtReserved23() = 0;
    // Slot 24: registers a layer and gives its id.
    virtual HRESULT RegisterLayer(ILayer* layer, LONG flag, LONG value, ULONG* layerId) = 0;
    // Slot 25: the 16-byte identity of a layer id.
    virtual HRESULT GetLayerIdentity(ULONG layerId, BYTE* identity) = 0;

protected:
    ~ILayerManagerExt() = default;
};
DECLARE_INTERFACE_ID(ILayerManagerExt, hostapi::chosen::kLayerManagerExt);

// The layer service's extension, through which its legends are reached.
struct ILayerServiceExt : IUnknown {
protected:
    ~ILayerServiceExt() = default;
};
DECLARE_INTERFACE_ID(ILayerServiceExt, hostapi::chosen::kLayerServiceExt);

// Legends of layers, queried from the layer service's extension.
struct ILayerLegend : IUnknown {
    virtual HRESULT LegendReserved3() = 0;
    virtual HRESULT LegendReserved4() = 0;
    virtual HRESULT LegendReserved5() = 0;
    virtual HRESULT LegendReserved6() = 0;
    virtual HRESULT LegendReserved7() = 0;
    virtual HRESULT LegendReserved8() = 0;
    virtual HRESULT LegendReserved9() = 0;
    virtual HRESULT LegendReserved10() = 0;
    virtual HRESULT LegendReserved11() = 0;
    virtual HRESULT LegendReserved12() = 0;
    // Slot 13: the 16-byte identity of the layer id pointed to.
    virtual HRESULT GetLayerIdentity(const ULONG* layerId, BYTE* identity) = 0;
    virtual HRESULT LegendReserved14() = 0;
    // Slot 15: applies a legend value to the layer of an identity.
    virtual HRESULT ApplyLegend(const BYTE* identity, LONG value) = 0;

protected:
    ~ILayerLegend() = default;
};
DECLARE_INTERFACE_ID(ILayerLegend, hostapi::chosen::kLayerLegend);

// Permissions of one layer, queried from a view's layer manager.
struct ILayerPermissionQuery : IUnknown {
    // Slot 3: whether a permission of a kind holds for a layer.
    virtual HRESULT QueryPermission(ULONG layerId, LONG kind, BOOL* allowed) = 0;

protected:
    ~ILayerPermissionQuery() = default;
};
DECLARE_INTERFACE_ID(ILayerPermissionQuery, hostapi::chosen::kLayerPermissionQuery);

// Permissions of the view, queried from a view's layer manager.
struct ILayerPermissions : IUnknown {
    virtual HRESULT PermissionsReserved3() = 0;
    // Slot 4: whether a permission of a kind holds.
    virtual HRESULT QueryPermission(LONG kind, BOOL* allowed) = 0;
    virtual HRESULT PermissionsReserved5() = 0;
    // Slots 6 and 7: the host tells the user that editing or creating is not allowed.
    virtual HRESULT NotifyEditDenied() = 0;
    virtual HRESULT NotifyCreateDenied() = 0;

protected:
    ~ILayerPermissions() = default;
};
DECLARE_INTERFACE_ID(ILayerPermissions, hostapi::chosen::kLayerPermissions);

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
