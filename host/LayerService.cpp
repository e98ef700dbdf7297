// The stand-in layer service's provider registrations and view bindings.
#include "host/LayerService.h"

#include <algorithm>

namespace host {

// The cookie is part of the object's name, so the registrations can be told apart: cookie 7 gives
// "LayerRegistration#7".
LayerRegistration::LayerRegistration(HostContext& context, ULONG cookie)
    : HostObject(context, "LayerRegistration#" + std::to_string(cookie)) {}

LayerService::LayerService(HostContext& context)
    : HostObject(context, "LayerService"), providers_(context.ledger, Name()) {}

const LayerService::ProviderInfo* LayerService::Provider(ULONG cookie) const {
    auto found = providerInfo_.find(cookie);
    return found == providerInfo_.end() ? nullptr : &found->second;
}

// Later calls for the same handle return the same manager, so the layers and clients of a view are
// kept between binding and unbinding.
LayerManager& LayerService::ManagerOf(ULONG viewHandle) {
    auto& manager = managers_[viewHandle];
    if (!manager) {
        manager = std::make_unique<LayerManager>(context_, viewHandle);
    }
    return *manager;
}

void LayerService::ViewClosed(ULONG viewHandle) {
    // Looks the view up instead of calling ManagerOf, so closing a view that never had a manager
    // does not create one. The manager itself stays in the map; only its clients go.
    auto found = managers_.find(viewHandle);
    if (found != managers_.end()) {
        found->second->DropClients();
    }
}

size_t LayerService::ClientCount() const {
    size_t count = 0;
    for (const auto& [view, manager] : managers_) {
        count += manager->ClientCount();
    }
    return count;
}

HRESULT LayerService::BindView(ULONG viewHandle) {
    ILayerManager* layerManager = &ManagerOf(viewHandle);
    for (const auto& provider : providers_.Shared()) {
        ILayerClient* client = nullptr;
        // The first failing provider ends the loop: later ones are not asked, and clients already
        // held stay until the view is unbound or closed, or the providers are dropped.
        const HRESULT result = provider->BindLayer(nullptr, layerManager, viewHandle, &client);
        // Checked before the result, so a client handed out together with a failure is held and
        // released like any other. Holding comes before Release, or the client could lose its last
        // reference in between.
        if (client != nullptr) {
            ManagerOf(viewHandle).HoldClient(client);
            client->Release();  // the held reference replaces the one handed out
        }
        if (FAILED(result)) {
            return result;
        }
    }
    return S_OK;
}

HRESULT LayerService::UnbindView(ULONG viewHandle) {
    HRESULT result = S_OK;
    // Unlike BindView this asks every provider even after a failure and remembers the first one,
    // so one refusal does not keep the others bound.
    for (const auto& provider : providers_.Shared()) {
        const HRESULT unbound = provider->UnbindLayer(nullptr, viewHandle);
        if (SUCCEEDED(result) && FAILED(unbound)) {
            result = unbound;
        }
    }
    // The clients go last, so they are still held while the providers undo their binding.
    ManagerOf(viewHandle).DropClients();
    return result;
}

void LayerService::DropProviders() {
    // Clients are let go before the providers they came from. Managers, registration objects and
    // legends stay.
    for (auto& [view, manager] : managers_) {
        manager->DropClients();
    }
    providers_.Drop();
    providerInfo_.clear();
}

LONG LayerService::Legend(ULONG layerId) const {
    auto found = legends_.find(layerId);
    return found == legends_.end() ? 0 : found->second;
}

HRESULT LayerService::GetLayerIdentity(const ULONG* layerId, BYTE* identity) {
    if (auto failure = Enter("GetLayerIdentity", layerId != nullptr ? *layerId : 0u)) {
        return *failure;
    }
    if (layerId == nullptr || identity == nullptr) {
        return E_POINTER;
    }
    // "LG" and the layer id.
    std::fill(identity, identity + 16, BYTE{0});
    identity[0] = 'L';
    identity[1] = 'G';
    for (int byte = 0; byte < 4; ++byte) {
        identity[2 + byte] = static_cast<BYTE>(*layerId >> (8 * byte));
    }
    return S_OK;
}

HRESULT LayerService::ApplyLegend(const BYTE* identity, LONG value) {
    if (auto failure = Enter("ApplyLegend", value)) {
        return *failure;
    }
    if (identity == nullptr) {
        return E_POINTER;
    }
    // Only the two leading letters are tested; the id behind them is not checked against the
    // layers that exist.
    if (identity[0] != 'L' || identity[1] != 'G') {
        return E_INVALIDARG;
    }
    ULONG layerId = 0;
    for (int byte = 0; byte < 4; ++byte) {
        // The cast comes before the shift so that a high fourth byte is shifted as an unsigned
        // value.
        layerId |= static_cast<ULONG>(identity[2 + byte]) << (8 * byte);
    }
    legends_[layerId] = value;
    return S_OK;
}

HRESULT LayerService::RegisterProvider(ILayerProvider* provider, REFCLSID providerClass,
                                       ULONG itemTypeCount, const ULONG* itemTypes,
                                       ILayerRegistration** registration, ULONG* cookie) {
    // Cleared before the call is entered, so a planned failure also leaves the caller with null.
    if (registration != nullptr) {
        *registration = nullptr;
    }
    if (auto failure = Enter("RegisterProvider", provider, providerClass, itemTypeCount)) {
        return *failure;
    }
    // A null type array is accepted only with a count of 0, which gives the provider an empty type
    // list.
    if (registration == nullptr || cookie == nullptr ||
        (itemTypeCount != 0 && itemTypes == nullptr)) {
        return E_POINTER;
    }
    // The provider is added first because this fills in the cookie, the key for its class and
    // types and the name of its registration object.
    if (const HRESULT held = providers_.Add(provider, cookie); FAILED(held)) {
        return held;
    }
    providerInfo_[*cookie] = {providerClass,
                              std::vector<ULONG>(itemTypes, itemTypes + itemTypeCount)};
    registrations_.push_back(std::make_unique<LayerRegistration>(context_, *cookie));
    // This reference belongs to the caller, while the object stays owned by the registrations
    // list.
    registrations_.back()->AddRef();
    *registration = registrations_.back().get();
    return S_OK;
}

HRESULT LayerService::UnregisterProvider(ULONG cookie) {
    if (auto failure = Enter("UnregisterProvider", cookie)) {
        return *failure;
    }
    // The class and types go even when the cookie is unknown; the list's removal alone decides the
    // result.
    providerInfo_.erase(cookie);
    return providers_.Remove(cookie);
}

}  // namespace host
