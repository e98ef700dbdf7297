// The stand-in view layer manager: layers, items, permissions and the notifications to the
// view's layer clients.
#include "host/LayerManager.h"

#include <algorithm>

namespace host {

namespace {

// The two-call id lists: no array gives the count; an array gets the ids when its room (the
// count passed in) holds them all.
HRESULT CopyIds(const std::vector<ULONG>& ids, ULONG* count, ULONG* out) {
    // The count is needed in both calls: it brings in the room and takes back the number of ids.
    if (count == nullptr) {
        return E_POINTER;
    }
    const auto listed = static_cast<ULONG>(ids.size());
    if (out != nullptr) {
        // With three ids and room for two, the call fails, copies nothing and leaves the count at
        // 2. With room for five, it copies three ids, sets the count to 3 and leaves the last two
        // places as they were.
        if (*count < listed) {
            return E_INVALIDARG;
        }
        std::copy(ids.begin(), ids.end(), out);
    }
    *count = listed;
    return S_OK;
}

// The name AddItem gives to the layer it makes when there is no current one.
const char kDefaultLayerName[] = "Markups";

}  // namespace

// The handle is kept as well as being part of the name, because IdentityOf puts it into the layer
// identities.
LayerManager::LayerManager(HostContext& context, ULONG viewHandle)
    : HostObject(context, "LayerManager@" + std::to_string(viewHandle)),
      viewHandle_(viewHandle),
      clients_(context.ledger, Name()) {}

void LayerManager::HoldClient(ILayerClient* client) {
    clients_.Add(client);
}

void LayerManager::DropClients() {
    clients_.Drop();
}

// Returns null for an unknown id. The pointer leads into the layers_ vector, so it can dangle once
// a layer is added or removed. Look the entry up again after a call to Add or to the clients.
LayerManager::LayerEntry* LayerManager::Entry(ULONG layerId) {
    auto found = std::find_if(layers_.begin(), layers_.end(),
                              [&](const LayerEntry& entry) { return entry.id == layerId; });
    return found == layers_.end() ? nullptr : &*found;
}

const LayerManager::LayerEntry* LayerManager::Find(ULONG layerId) const {
    // Entry only searches, so casting the const away changes nothing, and the result goes out as
    // const again.
    return const_cast<LayerManager*>(this)->Entry(layerId);
}

// Goes through the layers in list order. Names need not be unique, so with two layers of the same
// name the earlier one is found.
const LayerManager::LayerEntry* LayerManager::FindByName(const std::string& name) const {
    for (const LayerEntry& entry : layers_) {
        if (NarrowLayerText(entry.layer->LayerName()) == name) {
            return &entry;
        }
    }
    return nullptr;
}

// A binary search that relies on ascending ids. With ids 2, 5 and 9, a search for 5 stops at 5; a
// search for 6 stops at 9, which the second test rejects, so the result is null.
LayerItem* LayerManager::ItemIn(LayerEntry& entry, ULONG itemId) {
    // Items join a layer with ever larger ids, so each layer's list is in id order.
    auto found =
        std::lower_bound(entry.items.begin(), entry.items.end(), itemId,
                         [](const LayerItem* item, ULONG id) { return item->ItemId() < id; });
    return found != entry.items.end() && (*found)->ItemId() == itemId ? *found : nullptr;
}

// Finds the layer and item that hold a given object, as a pair of layer id and item id. The pair
// {0, 0} means not found and is also the answer for null.
std::pair<ULONG, ULONG> LayerManager::ItemOf(IUnknown* object) const {
    if (object == nullptr) {
        return {0, 0};
    }
    // COM promises one fixed pointer per object only for IUnknown. Other interface pointers to the
    // same object may differ, so both sides are asked for IUnknown before they are compared.
    IUnknown* identity = nullptr;
    object->QueryInterface(IID_PPV_ARGS(&identity));
    for (const LayerEntry& entry : layers_) {
        for (const LayerItem* item : entry.items) {
            IUnknown* held = nullptr;
            if (item->Object() != nullptr) {
                item->Object()->QueryInterface(IID_PPV_ARGS(&held));
            }
            // The null test matters: if both queries failed, two null pointers would otherwise
            // count as the same object.
            const bool same = held != nullptr && held == identity;
            // Each query added a reference, which is given back here whether or not the item
            // matches. The one on identity is released on both ways out of the method.
            if (held != nullptr) {
                held->Release();
            }
            if (same) {
                if (identity != nullptr) {
                    identity->Release();
                }
                return {entry.id, item->ItemId()};
            }
        }
    }
    if (identity != nullptr) {
        identity->Release();
    }
    return {0, 0};
}

// Bytes 0 and 1 are the letters, 2 to 5 the view handle, 6 to 9 the layer id, and the last six
// stay zero. Handle 0x102 and layer 3 give 'L', 'Y', 02 01 00 00, 03 00 00 00 and six zeros.
std::array<BYTE, 16> LayerManager::IdentityOf(ULONG layerId) const {
    // "LY", the view handle and the layer id: unique within the host's run.
    std::array<BYTE, 16> identity{};
    identity[0] = 'L';
    identity[1] = 'Y';
    // Shifting writes the lowest byte first, whatever the byte order of the machine.
    for (int byte = 0; byte < 4; ++byte) {
        identity[static_cast<size_t>(2 + byte)] = static_cast<BYTE>(viewHandle_ >> (8 * byte));
        identity[static_cast<size_t>(6 + byte)] = static_cast<BYTE>(layerId >> (8 * byte));
    }
    return identity;
}

// The common end of AddLayer, AddLayerByName, RegisterLayer and NewLayer. A null layer also stands
// for a failed cast in the callers. The clients are not told about a new layer.
HRESULT LayerManager::Add(Layer* layer, LONG flag, ULONG* layerId) {
    if (layer == nullptr) {
        return E_INVALIDARG;
    }
    LayerEntry entry;
    // The counter moves on with each layer, so the id of a removed layer is not given out again.
    entry.id = nextLayerId_++;
    entry.layer = layer;
    entry.flag = flag;
    layers_.push_back(entry);
    // A new layer becomes the current one, as in the viewer's own layer list.
    currentLayer_ = entry.id;
    // The id is optional here, while the interface methods insist on a place for it.
    if (layerId != nullptr) {
        *layerId = entry.id;
    }
    return S_OK;
}

ULONG LayerManager::NewLayer(const std::string& name) {
    ownLayers_.push_back(std::make_unique<Layer>(
        context_, Name() + ".Layer" + std::to_string(ownLayers_.size() + 1)));
    ownLayers_.back()->SetLayerName(WideLayerText(name.c_str()));
    ULONG layerId = 0;
    // The result can be ignored, since Add refuses only a null layer and this one has just been
    // made.
    Add(ownLayers_.back().get(), 0, &layerId);
    return layerId;
}

HRESULT LayerManager::MakeCurrent(ULONG layerId) {
    // An unknown id is refused and the current layer stays as it was.
    if (Entry(layerId) == nullptr) {
        return E_INVALIDARG;
    }
    currentLayer_ = layerId;
    return S_OK;
}

HRESULT LayerManager::ShowLayer(ULONG layerId, bool shown) {
    LayerEntry* entry = Entry(layerId);
    if (entry == nullptr) {
        return E_INVALIDARG;
    }
    // A copy, because a client may add or remove items while it is being told, which would upset a
    // loop over the entry's own list.
    const std::vector<LayerItem*> items = entry->items;
    for (LayerItem* item : items) {
        item->SetItemState(shown ? 1 : 0);
        const ULONG itemId = item->ItemId();
        const HRESULT result = TellClients([&](ILayerClient* client) {
            return client->OnLayerItemVisibility(layerId, itemId, shown ? 1 : 0);
        });
        // The first failure ends the loop. If a client fails on the second of three items, the
        // first two already have the new state and the third keeps its old one.
        if (FAILED(result)) {
            return result;
        }
    }
    return S_OK;
}

// Selection from the host's side: the item is marked first and the clients are then told.
// SetItemSelected, the interface call, marks the item without telling them.
HRESULT LayerManager::SelectItem(ULONG layerId, ULONG itemId, bool selected) {
    LayerEntry* entry = Entry(layerId);
    LayerItem* item = entry != nullptr ? ItemIn(*entry, itemId) : nullptr;
    if (item == nullptr) {
        return E_INVALIDARG;
    }
    item->SetSelected(selected);
    return TellClients([&](ILayerClient* client) {
        return client->OnLayerItemState(layerId, itemId, selected ? 1 : 0);
    });
}

// Removal from the host's side. The clients are told while the item is still in its layer, so they
// can still look it up; RemoveItem takes it out without telling them.
HRESULT LayerManager::RemoveItemByHost(ULONG layerId, ULONG itemId) {
    LayerEntry* entry = Entry(layerId);
    LayerItem* item = entry != nullptr ? ItemIn(*entry, itemId) : nullptr;
    if (item == nullptr) {
        return E_INVALIDARG;
    }
    const HRESULT result = TellClients(
        [&](ILayerClient* client) { return client->OnLayerItemRemoved(layerId, itemId, item); });
    // The client may have changed the layers meanwhile: look the item up again.
    if ((entry = Entry(layerId)) != nullptr) {
        // If a client has already removed the item, nothing matches and the erase has no effect.
        entry->items.erase(std::remove(entry->items.begin(), entry->items.end(), item),
                           entry->items.end());
    }
    // A client's failure is passed on, but the item has left the layer all the same.
    return result;
}

// The layer stays in the list with its items and is only marked as not loaded; RemoveLayer is what
// takes it out. The mark is set before the clients are told.
HRESULT LayerManager::UnloadLayer(ULONG layerId) {
    LayerEntry* entry = Entry(layerId);
    if (entry == nullptr) {
        return E_INVALIDARG;
    }
    entry->loaded = false;
    return TellClients([&](ILayerClient* client) { return client->OnLayerUnloaded(layerId, 0); });
}

HRESULT LayerManager::LoadLayer(ULONG layerId) {
    LayerEntry* entry = Entry(layerId);
    if (entry == nullptr) {
        return E_INVALIDARG;
    }
    entry->loaded = true;
    return TellClients([&](ILayerClient* client) { return client->OnLayerLoaded(layerId, 0, 0); });
}

// Changes the answer that QueryPermission gives for this layer, then tells the clients that can
// take property changes.
HRESULT LayerManager::SetLayerEditable(ULONG layerId, bool editable) {
    LayerEntry* entry = Entry(layerId);
    if (entry == nullptr) {
        return E_INVALIDARG;
    }
    entry->editable = editable;
    return TellClients([&](ILayerClient* client) {
        ILayerClient2* later = nullptr;
        if (FAILED(client->QueryInterface(IID_PPV_ARGS(&later))) || later == nullptr) {
            return S_OK;  // a client of the earlier host takes no property changes
        }
        const HRESULT told =
            later->OnLayerPropertyChanged(layerId, kLayerPropertyEditable, editable ? 1 : 0);
        // Gives back the reference from QueryInterface; the answer was saved first because the
        // pointer must not be used after this.
        later->Release();
        return told;
    });
}

// An unknown id is ignored without an error. QueryLayerFlagB reads the flag.
void LayerManager::SetFlagB(ULONG layerId, bool set) {
    if (LayerEntry* entry = Entry(layerId)) {
        entry->flagB = set;
    }
}

// ILayerManager

HRESULT LayerManager::AddLayer(ILayer* layer, LONG flag, ULONG* layerId) {
    if (auto failure = Enter("AddLayer", layer, flag)) {
        return *failure;
    }
    if (layerId == nullptr) {
        return E_POINTER;
    }
    // The cast gives null for a layer that is not the host's own Layer class, and Add turns that
    // into E_INVALIDARG.
    return Add(dynamic_cast<Layer*>(layer), flag, layerId);
}

// The layer id works both ways: 0 on entry asks for the current layer, and on return it holds the
// layer that was used.
HRESULT LayerManager::AddItem(ULONG* layerId, ILayerItem* item, ULONG* itemId) {
    // Enter runs before the pointer checks, so the id is read only when there is a pointer to read
    // it from.
    if (auto failure = Enter("AddItem", layerId != nullptr ? *layerId : 0u, item)) {
        return *failure;
    }
    if (layerId == nullptr || itemId == nullptr) {
        return E_POINTER;
    }
    auto* hostItem = dynamic_cast<LayerItem*>(item);
    if (hostItem == nullptr) {
        return E_INVALIDARG;
    }
    // With 0 passed in and no current layer, the next step makes a "Markups" layer, and the caller
    // gets its id back.
    ULONG target = *layerId != 0 ? *layerId : currentLayer_;
    if (target == 0) {
        target = NewLayer(kDefaultLayerName);
    }
    // Looked up only now, because NewLayer may have added to layers_ and moved its entries.
    LayerEntry* entry = Entry(target);
    if (entry == nullptr) {
        return E_INVALIDARG;
    }
    // Taking a growing id and appending at the end keeps the list in the order that ItemIn needs.
    hostItem->SetItemId(nextItemId_++);
    entry->items.push_back(hostItem);
    *layerId = target;
    *itemId = hostItem->ItemId();
    // The viewer tells its clients of every new item, also of one a client added itself.
    return TellClients([&](ILayerClient* client) {
        // Both out values are written and the item is in its layer by now, so a client can look it
        // up from within this call. A failing client makes AddItem return a failure although the
        // item stays.
        return client->OnLayerItemAdded(target, hostItem->ItemId(), hostItem, 0);
    });
}

HRESULT LayerManager::RemoveLayer(ULONG layerId) {
    if (auto failure = Enter("RemoveLayer", layerId)) {
        return *failure;
    }
    if (Entry(layerId) == nullptr) {
        return E_INVALIDARG;
    }
    // The layer's markups leave the view before the layer goes.
    const HRESULT result =
        TellClients([&](ILayerClient* client) { return client->OnLayerUnloaded(layerId, 0); });
    // Removal goes by id and not by a pointer found earlier, since the clients may have changed
    // the list. It happens even when a client has failed.
    layers_.erase(std::remove_if(layers_.begin(), layers_.end(),
                                 [&](const LayerEntry& entry) { return entry.id == layerId; }),
                  layers_.end());
    // The first remaining layer takes over: with layers 1, 2 and 3, removing the current layer 3
    // makes 1 current. With none left the value is 0, and the next AddItem without a layer makes a
    // new one.
    if (currentLayer_ == layerId) {
        currentLayer_ = layers_.empty() ? 0 : layers_.front().id;
    }
    return result;
}

// Takes the item out of its layer's list and does not notify the clients.
HRESULT LayerManager::RemoveItem(ULONG layerId, ULONG itemId) {
    if (auto failure = Enter("RemoveItem", layerId, itemId)) {
        return *failure;
    }
    LayerEntry* entry = Entry(layerId);
    LayerItem* item = entry != nullptr ? ItemIn(*entry, itemId) : nullptr;
    if (item == nullptr) {
        return E_INVALIDARG;
    }
    entry->items.erase(std::remove(entry->items.begin(), entry->items.end(), item),
                       entry->items.end());
    return S_OK;
}

HRESULT LayerManager::GetItemIds(ULONG layerId, ULONG* count, ULONG* itemIds) {
    if (auto failure = Enter("GetItemIds", layerId, itemIds)) {
        return *failure;
    }
    LayerEntry* entry = Entry(layerId);
    if (entry == nullptr) {
        return E_INVALIDARG;
    }
    // The ids are gathered first so that CopyIds can serve both the counting and the filling call.
    // They come out in ascending order.
    std::vector<ULONG> ids;
    for (const LayerItem* item : entry->items) {
        ids.push_back(item->ItemId());
    }
    return CopyIds(ids, count, itemIds);
}

HRESULT LayerManager::GetLayerIds(ULONG* count, ULONG* layerIds) {
    if (auto failure = Enter("GetLayerIds", layerIds)) {
        return *failure;
    }
    // The ids are listed in the order in which the layers were added.
    std::vector<ULONG> ids;
    for (const LayerEntry& entry : layers_) {
        ids.push_back(entry.id);
    }
    return CopyIds(ids, count, layerIds);
}

HRESULT LayerManager::GetLayer(ULONG layerId, ILayer** layer) {
    // Cleared ahead of all checks, so a failing call leaves null and not an old pointer.
    if (layer != nullptr) {
        *layer = nullptr;
    }
    if (auto failure = Enter("GetLayer", layerId)) {
        return *failure;
    }
    if (layer == nullptr) {
        return E_POINTER;
    }
    LayerEntry* entry = Entry(layerId);
    if (entry == nullptr || entry->layer == nullptr) {
        return E_INVALIDARG;
    }
    Layer* found = entry->layer;
    // The caller receives its own reference and has to release it.
    found->AddRef();
    *layer = found;
    return S_OK;
}

HRESULT LayerManager::GetItem(ULONG layerId, ULONG itemId, ILayerItem** item) {
    if (item != nullptr) {
        *item = nullptr;
    }
    if (auto failure = Enter("GetItem", layerId, itemId)) {
        return *failure;
    }
    if (item == nullptr) {
        return E_POINTER;
    }
    LayerEntry* entry = Entry(layerId);
    LayerItem* found = entry != nullptr ? ItemIn(*entry, itemId) : nullptr;
    // An unknown layer and an unknown item give the same error, so the caller cannot tell which id
    // was wrong.
    if (found == nullptr) {
        return E_INVALIDARG;
    }
    *item = found;
    found->AddRef();
    return S_OK;
}

HRESULT LayerManager::SetItemSelected(ULONG layerId, ULONG itemId, LONG selected) {
    if (auto failure = Enter("SetItemSelected", layerId, itemId, selected)) {
        return *failure;
    }
    LayerEntry* entry = Entry(layerId);
    LayerItem* item = entry != nullptr ? ItemIn(*entry, itemId) : nullptr;
    if (item == nullptr) {
        return E_INVALIDARG;
    }
    item->SetSelected(selected != 0);
    return S_OK;
}

HRESULT LayerManager::SetCurrentLayer(ULONG layerId) {
    if (auto failure = Enter("SetCurrentLayer", layerId)) {
        return *failure;
    }
    // The host's own code can call MakeCurrent directly and so does not pass through Enter.
    return MakeCurrent(layerId);
}

HRESULT LayerManager::GetCurrentLayer(ULONG* layerId) {
    return AnswerValue(layerId, currentLayer_, "GetCurrentLayer");
}

HRESULT LayerManager::SetItemState(ULONG layerId, ULONG itemId, LONG state) {
    if (auto failure = Enter("SetItemState", layerId, itemId, state)) {
        return *failure;
    }
    LayerEntry* entry = Entry(layerId);
    LayerItem* item = entry != nullptr ? ItemIn(*entry, itemId) : nullptr;
    if (item == nullptr) {
        return E_INVALIDARG;
    }
    // The state is stored as given, while ShowLayer uses only 0 and 1. No client is told.
    item->SetItemState(state);
    return S_OK;
}

// ILayerManagerItems

HRESULT LayerManager::SetLayerFlagA(ULONG layerId, LONG value) {
    if (auto failure = Enter("SetLayerFlagA", layerId, value)) {
        return *failure;
    }
    LayerEntry* entry = Entry(layerId);
    if (entry == nullptr) {
        return E_INVALIDARG;
    }
    entry->flagA = value;
    return S_OK;
}

HRESULT LayerManager::QueryLayerFlagA(ULONG layerId) {
    if (auto failure = Enter("QueryLayerFlagA", layerId)) {
        return *failure;
    }
    LayerEntry* entry = Entry(layerId);
    if (entry == nullptr) {
        return E_INVALIDARG;
    }
    // S_FALSE is a success code, so SUCCEEDED is true for both answers; a caller must compare with
    // S_OK to learn the flag.
    return entry->flagA != 0 ? S_OK : S_FALSE;
}

HRESULT LayerManager::AddLayerByName(LPCSTR name, LONG flag, ULONG* layerId) {
    if (auto failure = Enter("AddLayerByName", Text{name}, flag)) {
        return *failure;
    }
    // Checked before the layer is made, so a refused call leaves no unused layer in ownLayers_.
    if (layerId == nullptr) {
        return E_POINTER;
    }
    ownLayers_.push_back(std::make_unique<Layer>(
        context_, Name() + ".Layer" + std::to_string(ownLayers_.size() + 1)));
    ownLayers_.back()->SetLayerName(WideLayerText(name));
    return Add(ownLayers_.back().get(), flag, layerId);
}

HRESULT LayerManager::ApplyLayerOperation(ULONG layerId) {
    if (auto failure = Enter("ApplyLayerOperation", layerId)) {
        return *failure;
    }
    LayerEntry* entry = Entry(layerId);
    if (entry == nullptr) {
        return E_INVALIDARG;
    }
    // The operation is only counted; nothing else in the layer changes.
    ++entry->operations;
    return S_OK;
}

HRESULT LayerManager::QueryLayerFlagB(ULONG layerId) {
    if (auto failure = Enter("QueryLayerFlagB", layerId)) {
        return *failure;
    }
    LayerEntry* entry = Entry(layerId);
    if (entry == nullptr) {
        return E_INVALIDARG;
    }
    return entry->flagB ? S_OK : S_FALSE;
}

HRESULT LayerManager::RenameLayer(ULONG layerId, LPCSTR name) {
    if (auto failure = Enter("RenameLayer", layerId, Text{name})) {
        return *failure;
    }
    LayerEntry* entry = Entry(layerId);
    if (entry == nullptr) {
        return E_INVALIDARG;
    }
    // The name is kept in the layer object itself, so FindByName sees the new one at once. A name
    // already in use is not refused.
    entry->layer->SetLayerName(WideLayerText(name));
    return S_OK;
}

HRESULT LayerManager::SetLayerDisplay(LONG value) {
    return Keep("SetLayerDisplay", layerDisplay_, value);
}

// ILayerManagerExt

HRESULT LayerManager::RegisterLayer(ILayer* layer, LONG flag, LONG value, ULONG* layerId) {
    if (auto failure = Enter("RegisterLayer", layer, flag, value)) {
        return *failure;
    }
    if (layerId == nullptr) {
        return E_POINTER;
    }
    const HRESULT added = Add(dynamic_cast<Layer*>(layer), flag, layerId);
    if (SUCCEEDED(added)) {
        // The entry exists because Add has just succeeded with this id, so the pointer needs no
        // null test.
        Entry(*layerId)->registered = value;
    }
    return added;
}

// There is no size argument: the caller must provide room for 16 bytes, all of which are written.
HRESULT LayerManager::GetLayerIdentity(ULONG layerId, BYTE* identity) {
    if (auto failure = Enter("GetLayerIdentity", layerId)) {
        return *failure;
    }
    if (identity == nullptr) {
        return E_POINTER;
    }
    if (Entry(layerId) == nullptr) {
        return E_INVALIDARG;
    }
    const std::array<BYTE, 16> bytes = IdentityOf(layerId);
    std::copy(bytes.begin(), bytes.end(), identity);
    return S_OK;
}

// Permissions

HRESULT LayerManager::QueryPermission(ULONG layerId, LONG kind, BOOL* allowed) {
    if (auto failure = Enter("QueryPermission", layerId, kind)) {
        return *failure;
    }
    if (allowed == nullptr) {
        return E_POINTER;
    }
    // Layer 0 is allowed without a lookup; AddItem likewise takes 0 to mean no particular layer.
    if (layerId == 0) {
        *allowed = TRUE;
        return S_OK;
    }
    LayerEntry* entry = Entry(layerId);
    if (entry == nullptr) {
        return E_INVALIDARG;
    }
    *allowed = entry->editable ? TRUE : FALSE;
    return S_OK;
}

HRESULT LayerManager::QueryPermission(LONG kind, BOOL* allowed) {
    // This overload asks about creating and names no layer. It is recorded under a name of its
    // own, which keeps it apart from the query for one layer.
    return AnswerValue(allowed, createAllowed_ ? TRUE : FALSE, "QueryCreatePermission", kind);
}

HRESULT LayerManager::NotifyEditDenied() {
    if (auto failure = Enter("NotifyEditDenied")) {
        return *failure;
    }
    // A denied edit is only counted, separately from denied creations, and the caller gets S_OK.
    ++editDenied_;
    return S_OK;
}

HRESULT LayerManager::NotifyCreateDenied() {
    if (auto failure = Enter("NotifyCreateDenied")) {
        return *failure;
    }
    ++createDenied_;
    return S_OK;
}

}  // namespace host
