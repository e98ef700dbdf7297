// A view's layer manager as the stand-in host hands it to a layer provider: the view's layers in
// the order they were added, each with its items, flags, legend and edit permission; the
// current layer; the view's create permission; and the clients the providers gave back, which
// hear what the host's own layer list does (show, hide, select, remove, unload, load, property
// changes) and the echo of every item the module adds. Every call is logged and can be planned
// to fail. A markup that arrives for layer 0 with no current layer opens the layer "Markups".
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "host/HeldList.h"
#include "host/HostObject.h"
#include "host/LayerObjects.h"
#include "hostapi/host/LayerService.h"

namespace host {

class LayerManager : public HostObject<ILayerManager, ILayerManagerItems, ILayerManagerExt,
                                       ILayerPermissionQuery, ILayerPermissions> {
public:
    LayerManager(HostContext& context, ULONG viewHandle);

    // What the host keeps of one layer.
    struct LayerEntry {
        ULONG id = 0;
        Layer* layer = nullptr;
        LONG flag = 0;        // the flag it was added with
        LONG registered = 0;  // the value it was registered with (ILayerManagerExt)
        LONG flagA = 0;       // the host's own meanings; the module passes them through
        bool flagB = false;
        LONG legend = 0;
        int operations = 0;  // ApplyLayerOperation calls
        bool loaded = true;
        bool editable = true;
        std::vector<LayerItem*> items;
    };

    // The view's clients (the host holds a reference on each until the view is unbound).
    void HoldClient(ILayerClient* client);
    void DropClients();
    size_t ClientCount() const { return clients_.Count(); }

    // What the host's layer list shows.
    const std::vector<LayerEntry>& Layers() const { return layers_; }
    const LayerEntry* Find(ULONG layerId) const;
    const LayerEntry* FindByName(const std::string& name) const;
    ULONG CurrentLayer() const { return currentLayer_; }
    LONG LayerDisplay() const { return layerDisplay_; }
    // The layer and item that hold a markup's object, or 0 and 0.
    std::pair<ULONG, ULONG> ItemOf(IUnknown* object) const;
    bool CreateAllowed() const { return createAllowed_; }
    int EditDeniedNotices() const { return editDenied_; }
    int CreateDeniedNotices() const { return createDenied_; }

    // The host's own layer list at work; each tells the clients and returns the first failure.
    // A new layer, made current (no client hears of it); its id.
    ULONG NewLayer(const std::string& name);
    HRESULT MakeCurrent(ULONG layerId);
    HRESULT ShowLayer(ULONG layerId, bool shown);
    HRESULT SelectItem(ULONG layerId, ULONG itemId, bool selected);
    HRESULT RemoveItemByHost(ULONG layerId, ULONG itemId);
    HRESULT UnloadLayer(ULONG layerId);
    HRESULT LoadLayer(ULONG layerId);
    // The layer's edit permission, told as property 1 to the clients that take properties.
    HRESULT SetLayerEditable(ULONG layerId, bool editable);
    // The view's permission to create markups (asked, never told).
    void SetCreateAllowed(bool allowed) { createAllowed_ = allowed; }
    void SetFlagB(ULONG layerId, bool set);

    // ILayerManager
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

    // ILayerManagerItems
    HRESULT SetLayerFlagA(ULONG layerId, LONG value) override;
    HRESULT QueryLayerFlagA(ULONG layerId) override;
    HRESULT AddLayerByName(LPCSTR name, LONG flag, ULONG* layerId) override;
    HRESULT ApplyLayerOperation(ULONG layerId) override;
    HRESULT QueryLayerFlagB(ULONG layerId) override;
    HOST_UNMODELLED(ItemsReserved8)
    HOST_UNMODELLED(ItemsReserved9)
    HOST_UNMODELLED(ItemsReserved10)
    HRESULT RenameLayer(ULONG layerId, LPCSTR name) override;
    HOST_UNMODELLED(ItemsReserved12)
    HRESULT SetLayerDisplay(LONG value) override;

    // ILayerManagerExt
    HOST_UNMODELLED(ExtReserved3)
    HOST_UNMODELLED(ExtReserved4)
    HOST_UNMODELLED(ExtReserved5)
    HOST_UNMODELLED(ExtReserved6)
    HOST_UNMODELLED(ExtReserved7)
    HOST_UNMODELLED(ExtReserved8)
    HOST_UNMODELLED(ExtReserved9)
    HOST_UNMODELLED(ExtReserved10)
    HOST_UNMODELLED(ExtReserved11)
    HOST_UNMODELLED(ExtReserved12)
    HOST_UNMODELLED(ExtReserved13)
    HOST_UNMODELLED(ExtReserved14)
    HOST_UNMODELLED(ExtReserved15)
    HOST_UNMODELLED(ExtReserved16)
    HOST_UNMODELLED(ExtReserved17)
    HOST_UNMODELLED(ExtReserved18)
    HOST_UNMODELLED(ExtReserved19)
    HOST_UNMODELLED(ExtReserved20)
    HOST_UNMODELLED(ExtReserved21)
    HOST_UNMODELLED(ExtReserved22)
    HOST_UNMODELLED(ExtReserved23)
    HRESULT RegisterLayer(ILayer* layer, LONG flag, LONG value, ULONG* layerId) override;
    HRESULT GetLayerIdentity(ULONG layerId, BYTE* identity) override;

    // ILayerPermissionQuery: the layer's edit permission, whatever the kind; layer 0 (none)
    // is editable.
    HRESULT QueryPermission(ULONG layerId, LONG kind, BOOL* allowed) override;
    // ILayerPermissions: the view's create permission, whatever the kind.
    HOST_UNMODELLED(PermissionsReserved3)
    HRESULT QueryPermission(LONG kind, BOOL* allowed) override;
    HOST_UNMODELLED(PermissionsReserved5)
    HRESULT NotifyEditDenied() override;
    HRESULT NotifyCreateDenied() override;

    // The 16-byte identity of a layer as the host gives it out.
    std::array<BYTE, 16> IdentityOf(ULONG layerId) const;

private:
    LayerEntry* Entry(ULONG layerId);
    LayerItem* ItemIn(LayerEntry& entry, ULONG itemId);
    HRESULT Add(Layer* layer, LONG flag, ULONG* layerId);
    // Calls every client in turn until one fails.
    template <class Call>
    HRESULT TellClients(Call call) {
        return clients_.CallEach(call);
    }

    ULONG viewHandle_;
    std::vector<LayerEntry> layers_;
    // Layers the host made itself (its own list, AddLayerByName).
    std::vector<std::unique_ptr<Layer>> ownLayers_;
    ULONG nextLayerId_ = 1;
    ULONG nextItemId_ = 1;
    ULONG currentLayer_ = 0;
    LONG layerDisplay_ = 1;
    bool createAllowed_ = true;
    int editDenied_ = 0;
    int createDenied_ = 0;
    HeldList<ILayerClient> clients_;
};

}  // namespace host
